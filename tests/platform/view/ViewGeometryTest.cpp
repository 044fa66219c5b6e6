#include "platform/view/ViewGeometry.h"

#include <gtest/gtest.h>

using namespace platform;

struct FitCase {
    QSize content, viewport;
    double zoom;
};

class FitZoomTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitZoomTest, GivesTheLargestZoomThatFitsMinusOnePoint)
{
    const FitCase c = GetParam();
    EXPECT_NEAR(fitZoom(c.content, c.viewport), c.zoom, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitZoomTest,
                         ::testing::Values(FitCase{{1600, 1200}, {800, 600}, 49.0},
                                           FitCase{{400, 300}, {800, 600}, 100.0}, // small pictures are not enlarged
                                           FitCase{{800, 600}, {800, 600}, 100.0}, // an exact fit counts as fitting
                                           FitCase{{1000, 500}, {800, 600}, 79.0},
                                           FitCase{{800, 1200}, {800, 600}, 49.0}, // only one side too big
                                           FitCase{{801, 600}, {800, 600}, 100.0 * 800 / 801 - 1},
                                           FitCase{{100000, 10}, {800, 600}, 1.0}, // never below the lowest zoom
                                           FitCase{{0, 0}, {800, 600}, 100.0}, FitCase{{640, 480}, {0, 0}, 100.0}));

TEST(PageFitScale, FillsTheTighterAxisLessAMargin)
{
    EXPECT_NEAR(pageFitScale({1000, 500}, {800, 600}), 0.8 / 1.1, 1e-12);
    EXPECT_NEAR(pageFitScale({500, 1000}, {800, 600}), 0.6 / 1.1, 1e-12);
    EXPECT_NEAR(pageFitScale({100, 75}, {800, 600}), 8 / 1.1, 1e-12); // small pages are enlarged
    EXPECT_EQ(pageFitScale({0, 0}, {800, 600}), 0);
    EXPECT_EQ(pageFitScale({640, 480}, {0, 600}), 0);
}

TEST(WheelZoom, StepsMultiplyAndStopAtTheLimits)
{
    EXPECT_NEAR(wheelZoom(100, 1), 110, 1e-9);
    EXPECT_NEAR(wheelZoom(100, -1), 100 / 1.1, 1e-9);
    EXPECT_NEAR(wheelZoom(wheelZoom(57, 3), -3), 57, 1e-9);
    double z = 100;
    for (int i = 0; i < 200; ++i)
        z = wheelZoom(z, 1);
    EXPECT_EQ(z, kMaxZoom);
    for (int i = 0; i < 400; ++i)
        z = wheelZoom(z, -1);
    EXPECT_EQ(z, kMinZoom);
}

TEST(ClampZoom, LeavesNonPositiveValuesForTheCallerToIgnore)
{
    EXPECT_EQ(clampZoom(0), 0);
    EXPECT_EQ(clampZoom(-5), -5);
    EXPECT_EQ(clampZoom(5000), kMaxZoom);
    EXPECT_EQ(clampZoom(0.2), kMinZoom);
    EXPECT_EQ(clampZoom(49), 49);
}

TEST(ViewMapping, CentresSmallContentAndScrollsLargeContent)
{
    // 400 × 300 at 50 % in 800 × 600: 200 × 150 centred.
    const ViewMapping small = makeMapping(QRectF(0, 0, 400, 300), 0.5, QSizeF(800, 600), QPointF(30, 30));
    EXPECT_EQ(small.origin, QPointF(300, 225));
    EXPECT_EQ(small.toScreen(QPointF(400, 300)), QPointF(500, 375));

    // 2000 × 1000 at 100 % scrolled by (150, 70); content starting at (-10, -20).
    const ViewMapping big = makeMapping(QRectF(-10, -20, 2000, 1000), 1.0, QSizeF(800, 600), QPointF(150, 70));
    EXPECT_EQ(big.toScreen(QPointF(-10, -20)), QPointF(-150, -70));
    const QPointF p(321.5, 77.25);
    EXPECT_EQ(big.toPicture(big.toScreen(p)), p);
}

TEST(ScrollToShow, PutsThePicturePointUnderTheScreenPoint)
{
    const QRectF content(0, 0, 1000, 800);
    const QSizeF viewport(400, 300);
    // At 2 × the content is 2000 × 1600: picture (100, 50) lands at (200, 100)
    // unscrolled, so showing it at the viewport's middle needs a scroll of (0, -50).
    EXPECT_EQ(scrollToShow({100, 50}, {200, 150}, content, 2.0, viewport), QPoint(0, -50));
    EXPECT_EQ(scrollToShow({500, 400}, {200, 150}, content, 2.0, viewport), QPoint(800, 650));
    // Halves round away from zero.
    EXPECT_EQ(scrollToShow({0.25, 0.75}, {0, 0}, content, 2.0, viewport), QPoint(1, 2));
    // The content's own origin counts: a stack that reaches left of the photo.
    EXPECT_EQ(scrollToShow({0, 0}, {0, 0}, QRectF(-100, 0, 1000, 800), 1.0, viewport), QPoint(100, 0));
    const QPoint s = scrollToShow({321, 123}, {17, 250}, content, 1.5, viewport);
    const ViewMapping m = makeMapping(content, 1.5, viewport, QPointF(s));
    EXPECT_NEAR(m.toScreen(QPointF(321, 123)).x(), 17, 0.5);
    EXPECT_NEAR(m.toScreen(QPointF(321, 123)).y(), 250, 0.5);
}

TEST(ScrollLayout, BothBarsAreDecidedTogether)
{
    struct Case {
        QSizeF content;
        QSize range, page;
    };
    // 400 × 300 of room, bars 16 wide, at 1:1.
    const Case cases[] = {
        {{400, 300}, {0, 0}, {400, 300}},    // fits exactly: no bars
        {{800, 300}, {416, 16}, {384, 284}}, // too wide: the bar it needs makes it too high too
        {{800, 280}, {400, 0}, {400, 284}},  // too wide, low enough above the bar
        {{390, 600}, {6, 316}, {384, 284}},  // too high: the bar makes it too wide
        {{1000, 1000}, {616, 716}, {384, 284}}, {{400.5, 10}, {1, 0}, {400, 284}}, // partly covered pixels count
    };
    for (const Case &c : cases) {
        const ScrollLayout l = scrollLayout(c.content, 1.0, {400, 300}, 16);
        EXPECT_EQ(l.range, c.range) << c.content.width() << "x" << c.content.height();
        EXPECT_EQ(l.page, c.page) << c.content.width() << "x" << c.content.height();
    }
    EXPECT_EQ(scrollLayout({800, 600}, 0.5, {400, 300}, 16).range, QSize(0, 0));
    EXPECT_EQ(scrollLayout({800, 600}, 2.0, {400, 300}, 0).range, QSize(1200, 900));
}

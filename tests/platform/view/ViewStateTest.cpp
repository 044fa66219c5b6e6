// The view state both canvas styles share: zoom in either unit, scrolling,
// zoom around a point, pan, the view <-> picture mapping and the fit.
#include "platform/view/ViewState.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A photo-style view: zoom in percent, a 400 × 300 view with 16-pixel bars.
ViewState photoView(double percent = 100)
{
    ViewState v;
    v.setZoomUnit(ViewState::ZoomUnit::Percent);
    v.setViewport({400, 300}, {400, 300}, 16);
    v.setZoomPercent(percent);
    return v;
}

const QRectF kBig(0, 0, 2000, 1500);

} // namespace

TEST(ViewStateZoom, EachUnitReadsBackWhatWasSet)
{
    ViewState percent = photoView();
    ASSERT_TRUE(percent.setZoomPercent(7));
    EXPECT_EQ(percent.zoomPercent(), 7.0); // exactly, though 0.07 × 100 is not 7
    EXPECT_DOUBLE_EQ(percent.zoom(), 0.07);

    ViewState factor;
    factor.setZoom(0.07);
    EXPECT_EQ(factor.zoom(), 0.07);
    EXPECT_DOUBLE_EQ(factor.zoomPercent(), 7.0);

    // Switching the unit keeps the zoom shown; the device ratio divides the view scale only.
    factor.setZoomUnit(ViewState::ZoomUnit::Percent);
    EXPECT_DOUBLE_EQ(factor.zoomPercent(), 7.0);
    percent.setZoomPercent(200);
    percent.setDeviceRatio(2);
    EXPECT_EQ(percent.zoomPercent(), 200.0);
    EXPECT_EQ(percent.scale(), 1.0);
}

TEST(ViewStateZoom, PercentIsClampedAndNonPositiveOrUnchangedValuesAreRefused)
{
    struct Case {
        double requested;
        bool changes;
        double shown;
    };
    const Case cases[] = {{0, false, 100},        {-3, false, 100},      {100, false, 100},   {49, true, 49},
                          {5000, true, kMaxZoom}, {0.2, true, kMinZoom}, {110.5, true, 110.5}};
    for (const Case &c : cases) {
        ViewState v = photoView();
        EXPECT_EQ(v.setZoomPercent(c.requested), c.changes) << c.requested;
        EXPECT_EQ(v.zoomPercent(), c.shown) << c.requested;
    }
}

TEST(ViewStateZoom, ZoomAroundAPointKeepsThatPointUnderIt)
{
    struct Case {
        double from, to;
        QPoint scroll;  // before zooming
        QPointF anchor; // view point
    };
    const Case cases[] = {{100, 110, {0, 0}, {200, 150}},
                          {100, 50, {700, 400}, {13, 280}},
                          {37, 400, {100, 50}, {390, 10}},
                          {250, 251, {2500, 1800}, {0, 0}},
                          {800, 100, {9000, 7000}, {321, 123}}};
    for (const Case &c : cases) {
        ViewState v = photoView(c.from);
        v.setScroll(c.scroll, kBig);
        const QPointF picture = v.mapping(kBig).toPicture(c.anchor);
        ASSERT_TRUE(v.setZoomPercent(c.to));
        v.showAt(picture, c.anchor, kBig);
        const QPointF now = v.mapping(kBig).toScreen(picture);
        EXPECT_NEAR(now.x(), c.anchor.x(), 0.5) << c.from << " -> " << c.to;
        EXPECT_NEAR(now.y(), c.anchor.y(), 0.5) << c.from << " -> " << c.to;
    }

    // Where the range ends the point cannot stay: zooming out at the corner
    // stops at the scroll range, and a picture that fits is centred whatever asked.
    ViewState v = photoView(100);
    v.showAt({0, 0}, {200, 150}, kBig);
    EXPECT_EQ(v.scroll(), QPoint(0, 0));
    v.setZoomPercent(10);
    v.showAt({1000, 750}, {0, 0}, kBig);
    EXPECT_EQ(v.scroll(), QPoint(0, 0));
    EXPECT_EQ(v.mapping(kBig).origin, QPointF(100, 75));
}

TEST(ViewStateScroll, RangeComesFromTheScaledContentAndTheBarsTheyNeed)
{
    ViewState v = photoView(100);
    // 2000 × 1500 in 400 × 300 with both bars.
    EXPECT_EQ(v.scrollLayout(kBig).range, QSize(1616, 1216));
    EXPECT_EQ(v.scrollLayout(kBig).page, QSize(384, 284));
    v.setScroll({5000, -7}, kBig);
    EXPECT_EQ(v.scroll(), QPoint(1616, 0));
    // The editors' rule: the view itself is the room and bars take none of it.
    ViewState editor;
    editor.setViewport({400, 300}, {400, 300}, 0);
    editor.setZoom(0.5);
    EXPECT_EQ(editor.scrollLayout(kBig).range, QSize(600, 450));
}

TEST(ViewStatePan, TheScrollPositionFollowsTheMouseInWholePixelsWithinTheRange)
{
    struct Case {
        QPoint scroll;
        QPointF press, to;
        QPoint expected;
    };
    const Case cases[] = {
        {{500, 400}, {100, 100}, {40, 70}, {560, 430}},       // dragging left and up shows more to the right
        {{500, 400}, {100, 100}, {130.6, 100.4}, {469, 400}}, // whole pixels
        {{10, 10}, {0, 0}, {200, 200}, {0, 0}},               // stops at the start
        {{1600, 1200}, {300, 300}, {0, 0}, {1616, 1216}},     // and at the end
    };
    for (const Case &c : cases) {
        ViewState v = photoView(100);
        v.setScroll(c.scroll, kBig);
        v.panTo(c.to, kBig); // no pan yet: nothing moves
        EXPECT_EQ(v.scroll(), c.scroll);
        v.beginPan(c.press);
        EXPECT_TRUE(v.panning());
        v.panTo((c.press + c.to) / 2, kBig);
        v.panTo(c.to, kBig);
        EXPECT_EQ(v.scroll(), c.expected) << c.to.x() << "," << c.to.y();
        v.endPan();
        EXPECT_FALSE(v.panning());
    }
}

TEST(ViewStateMapping, ViewAndPictureRoundTripAtAnyZoomAndRatio)
{
    for (double ratio : {1.0, 1.5, 2.0}) {
        for (double percent : {7.0, 49.0, 100.0, 333.0}) {
            ViewState v = photoView(percent);
            v.setDeviceRatio(ratio);
            v.setScroll({123, 45}, kBig);
            const ViewMapping m = v.mapping(kBig);
            EXPECT_DOUBLE_EQ(m.scale, percent / 100 / ratio);
            for (const QPointF p : {QPointF(0, 0), QPointF(17.25, 1499.5), QPointF(1999, 3)})
                EXPECT_NEAR((m.toPicture(m.toScreen(p)) - p).manhattanLength(), 0, 1e-9);
        }
    }
}

TEST(ViewStateFit, FitsTheContentInTheRoomCountedInDevicePixels)
{
    ViewState v;
    v.setViewport({780, 580}, {800, 600}, 16); // the room, not the view with its bars, counts
    EXPECT_DOUBLE_EQ(v.fitZoomPercent({1600, 1200}), 49.0);
    v.setDeviceRatio(2);
    EXPECT_DOUBLE_EQ(v.fitZoomPercent({1600, 1200}), 100.0);
    EXPECT_DOUBLE_EQ(v.fitZoomPercent({3200, 1200}), 49.0);
}

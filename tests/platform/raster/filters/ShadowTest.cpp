#include "platform/raster/filters/SoftShadow.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;
using testsupport::filled;

struct ShadowCase {
    int radius, dx, dy;
};

class SoftShadowGeometry : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(SoftShadowGeometry, CanvasHoldsPictureAndShadowOnTheOffsetSide)
{
    const ShadowCase c = GetParam();
    const QImage photo = testsupport::samplePhoto(30, 20);
    QPoint at;
    const QImage out = softShadow(photo, {c.radius, c.dx, c.dy, 100, qRgb(0, 0, 0)}, &at);
    const int m = softShadowMargin(c.radius);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32);
    EXPECT_EQ(out.size(), QSize(30 + 2 * m + std::abs(c.dx), 20 + 2 * m + std::abs(c.dy)));
    EXPECT_EQ(at, QPoint(m + std::max(0, -c.dx), m + std::max(0, -c.dy)));
    // the picture itself is untouched and opaque
    EXPECT_EQ(
        testsupport::maxChannelDiff(out.copy(at.x(), at.y(), 30, 20).convertToFormat(QImage::Format_RGB888), photo), 0);
    // the shadow is stronger beside the picture on the side it is offset to
    const int midY = at.y() + 10, midX = at.x() + 15;
    auto alphaAt = [&](int x, int y) { return out.valid(x, y) ? qAlpha(out.pixel(x, y)) : 0; };
    const int right = alphaAt(at.x() + 30, midY), left = alphaAt(at.x() - 1, midY);
    const int below = alphaAt(midX, at.y() + 20), above = alphaAt(midX, at.y() - 1);
    if (c.dx > 0) {
        EXPECT_GT(right, left);
    } else if (c.dx < 0) {
        EXPECT_GT(left, right);
    }
    if (c.dy > 0) {
        EXPECT_GT(below, above);
    }
    if (c.dx == 0 && c.dy == 0) {
        EXPECT_EQ(right, left);
        EXPECT_EQ(below, above);
        EXPECT_GT(right, 0);
    }
    // the corners of the canvas are (almost) clear
    if (c.radius == 0)
        return;
    EXPECT_LE(qAlpha(out.pixel(0, 0)), 3);
    EXPECT_LE(qAlpha(out.pixel(out.width() - 1, out.height() - 1)), 3);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SoftShadowGeometry,
                         ::testing::Values(ShadowCase{4, 3, 3}, ShadowCase{4, -5, 2}, ShadowCase{3, 0, 0},
                                           ShadowCase{0, 6, 4}));

TEST(SoftShadow, HardShadowIntensityAndColour)
{
    const QImage photo = filled(10, 10, qRgb(255, 255, 255));
    QPoint at;
    QImage out = softShadow(photo, {0, 4, 4, 100, qRgb(0, 0, 255)}, &at);
    EXPECT_EQ(out.size(), QSize(14, 14));
    EXPECT_EQ(at, QPoint(0, 0));
    EXPECT_EQ(out.pixel(12, 12), qRgba(0, 0, 255, 255)); // shadow beyond the picture
    EXPECT_EQ(qAlpha(out.pixel(12, 1)), 0);              // outside the shadow
    EXPECT_EQ(out.pixel(5, 5), qRgb(255, 255, 255));

    out = softShadow(photo, {0, 4, 4, 50, qRgb(0, 0, 0)});
    EXPECT_NEAR(qAlpha(out.pixel(12, 12)), 128, 1);
    out = softShadow(photo, {3, 4, 4, 0, qRgb(0, 0, 0)});
    for (int y = 0; y < out.height(); ++y)
        EXPECT_EQ(qAlpha(out.pixel(out.width() - 1, y)), 0);
}

TEST(SoftShadow, FollowsTheShapeOfATransparentPicture)
{
    // only the left half is opaque: no shadow to the right of the transparent half
    QImage shape = filled(20, 10, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            shape.setPixel(x, y, qRgba(255, 0, 0, 255));
    QPoint at;
    const QImage out = softShadow(shape, {0, 2, 0, 100, qRgb(0, 0, 0)}, &at);
    EXPECT_EQ(out.pixel(at.x() + 11, at.y() + 5), qRgba(0, 0, 0, 255)); // under the transparent half, shifted
    EXPECT_EQ(qAlpha(out.pixel(at.x() + 15, at.y() + 5)), 0);
    EXPECT_EQ(out.pixel(at.x() + 5, at.y() + 5), qRgba(255, 0, 0, 255));
}

TEST(FlattenOnWhite, MergesAlphaOverWhite)
{
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 0));
    img.setPixel(1, 0, qRgba(10, 20, 30, 255));
    img.setPixel(2, 0, qRgba(0, 0, 0, 128));
    const QImage out = flattenOnWhite(img);
    ASSERT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(out.pixel(2, 0), qRgb(127, 127, 127));
}

// A shadow without offset leaves the picture round(2.5 × radius) in from the
// left and top, halves to even, which is what callers place the layer by.
TEST(SoftShadow, MarginIsTwoAndAHalfRadiiRoundedHalfToEven)
{
    EXPECT_EQ(softShadowMargin(0), 0);
    EXPECT_EQ(softShadowMargin(22), 55);
    EXPECT_EQ(softShadowMargin(3), 8);  // 7.5
    EXPECT_EQ(softShadowMargin(5), 12); // 12.5
    QPoint at;
    softShadow(testsupport::samplePhoto(8, 8), {5, 0, 0, 100, qRgb(0, 0, 0)}, &at);
    EXPECT_EQ(at, QPoint(12, 12));
}

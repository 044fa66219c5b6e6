#include "platform/raster/filters/InnerShadow.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

namespace {

int grey(const QImage &img, int x, int y)
{
    return qRed(img.pixel(x, y));
}

} // namespace

TEST(InnerShadow, RadiusZeroLeavesPictureUnchanged)
{
    const QImage photo = testsupport::samplePhoto(40, 30);
    QImage img = photo;
    innerShadow(img, {0, qRgb(0, 0, 0)});
    EXPECT_EQ(testsupport::maxChannelDiff(img, photo), 0);
}

TEST(InnerShadow, DarkensEdgesMoreThanInsideAndCornersMost)
{
    QImage img = testsupport::filled(60, 40, qRgb(200, 200, 200));
    innerShadow(img, {8, qRgb(0, 0, 0)});
    EXPECT_EQ(img.format(), QImage::Format_RGB888);
    EXPECT_EQ(img.size(), QSize(60, 40));
    // centre untouched, edge about half the shadow, corner darker still
    EXPECT_EQ(grey(img, 30, 20), 200);
    EXPECT_NEAR(grey(img, 30, 0), 200 / 2 + 10, 12); // pixel centre half a pixel in
    EXPECT_LT(grey(img, 0, 0), grey(img, 30, 0));
    EXPECT_LT(grey(img, 30, 0), grey(img, 30, 3));
    EXPECT_LT(grey(img, 30, 3), grey(img, 30, 8));
    // symmetric on all four sides
    EXPECT_EQ(grey(img, 30, 2), grey(img, 30, 37));
    EXPECT_EQ(grey(img, 2, 20), grey(img, 57, 20));
    EXPECT_EQ(grey(img, 2, 20), grey(img, 30, 2));
}

TEST(InnerShadow, UsesTheShadowColourAndKeepsAlpha)
{
    QImage img = testsupport::filled(20, 20, qRgba(0, 0, 0, 77), QImage::Format_ARGB32);
    innerShadow(img, {4, qRgb(255, 0, 0)});
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    const QRgb edge = img.pixel(10, 0);
    EXPECT_GT(qRed(edge), 100);
    EXPECT_EQ(qGreen(edge), 0);
    EXPECT_EQ(qAlpha(edge), 77);
    EXPECT_EQ(img.pixel(10, 10), qRgba(0, 0, 0, 77));
}

// The shadow fades inward over about the radius: 16 % at half the radius, under 3 % at it.
TEST(InnerShadow, FallsOffOverTheRadius)
{
    QImage img = testsupport::filled(200, 200, qRgb(255, 255, 255));
    innerShadow(img, {20, qRgb(0, 0, 0)});
    EXPECT_NEAR(grey(img, 100, 10), 255 * (1 - 0.16), 4);
    EXPECT_GE(grey(img, 100, 20), 255 * 0.97);
    EXPECT_EQ(grey(img, 100, 60), 255);
}

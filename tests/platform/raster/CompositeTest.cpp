#include "platform/raster/Composite.h"
#include "platform/raster/Paint.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;
using testsupport::filled;
using testsupport::samplePhoto;

namespace {

TEST(Composite, ApplyMaskAlphaTakesTheRedChannelOnly)
{
    QImage card = filled(3, 2, qRgb(10, 20, 30));
    QImage mask(2, 2, QImage::Format_RGB888);
    mask.setPixel(0, 0, qRgb(0, 255, 255)); // red 0: fully transparent
    mask.setPixel(1, 0, qRgb(255, 0, 0));
    mask.setPixel(0, 1, qRgb(128, 7, 7));
    mask.setPixel(1, 1, qRgb(77, 255, 0));
    ApplyMaskAlpha(card, mask);
    ASSERT_EQ(card.format(), QImage::Format_ARGB32);
    EXPECT_EQ(card.pixel(0, 0), qRgba(10, 20, 30, 0));
    EXPECT_EQ(card.pixel(1, 0), qRgba(10, 20, 30, 255));
    EXPECT_EQ(card.pixel(0, 1), qRgba(10, 20, 30, 128));
    EXPECT_EQ(card.pixel(1, 1), qRgba(10, 20, 30, 77));
    EXPECT_EQ(qAlpha(card.pixel(2, 1)), 255) << "beyond a smaller mask the card stays opaque";
}

TEST(Composite, IntensityToAlpha)
{
    QImage photo = filled(4, 1, qRgb(1, 2, 3));
    QImage mask(4, 1, QImage::Format_RGB888);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    mask.setPixel(2, 0, qRgb(255, 0, 0));    // 61·255 div 256 = 60
    mask.setPixel(3, 0, qRgb(10, 100, 200)); // (610 + 17400 + 4200) div 256 = 86
    ASSERT_TRUE(intensityToAlpha(photo, mask));
    EXPECT_EQ(qAlpha(photo.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(photo.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(photo.pixel(2, 0)), 60);
    EXPECT_EQ(qAlpha(photo.pixel(3, 0)), 86);
    EXPECT_EQ(photo.pixel(3, 0) & 0xffffff, qRgb(1, 2, 3) & 0xffffff);
    QImage other = filled(3, 1, qRgb(1, 2, 3));
    EXPECT_FALSE(intensityToAlpha(other, mask));
    EXPECT_EQ(other.format(), QImage::Format_RGB888);
}

TEST(Composite, MasterAndPixelAlphaMultiply)
{
    const QImage base = filled(4, 4, qRgb(0, 0, 0));
    const QImage white = filled(4, 4, qRgba(255, 255, 255, 255), QImage::Format_ARGB32);

    QImage out = base;
    compositeOver(out, white);
    EXPECT_EQ(out, filled(4, 4, qRgb(255, 255, 255)));

    out = base;
    compositeOver(out, white, {QRect(), Resampler::Nearest, 0});
    EXPECT_EQ(out, base) << "master alpha 0 draws nothing";

    out = base;
    compositeOver(out, white, {QRect(), Resampler::Nearest, 102});
    EXPECT_EQ(out.pixel(1, 1), qRgb(102, 102, 102));

    out = base;
    compositeOver(out, filled(4, 4, qRgba(255, 255, 255, 128), QImage::Format_ARGB32),
                  {QRect(), Resampler::Nearest, 128});
    EXPECT_EQ(out.pixel(2, 2), qRgb(64, 64, 64)); // 128·128/255 = 64
}

TEST(Composite, StretchedIntoARectangleAndClipped)
{
    QImage page = filled(6, 6, qRgb(0, 0, 0));
    compositeOver(page, filled(1, 1, qRgba(255, 0, 0, 255), QImage::Format_ARGB32),
                  {QRect(QPoint(2, 1), QSize(3, 2)), Resampler::Nearest, 255});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            ASSERT_EQ(page.pixel(x, y), inside ? qRgb(255, 0, 0) : qRgb(0, 0, 0)) << x << "," << y;
        }
    // Partly outside: clipped, no crash.
    const QImage photo = samplePhoto(8, 8).convertToFormat(QImage::Format_ARGB32);
    compositeOver(page, photo, {QRect(-3, 4, 16, 16), Resampler::Linear, 255});
    EXPECT_EQ(page.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_NE(page.pixel(0, 5), qRgb(0, 0, 0));
}

TEST(Composite, OverATransparentLayerKeepsTheSource)
{
    QImage layer = filled(2, 1, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    compositeOver(layer, filled(2, 1, qRgba(200, 100, 50, 128), QImage::Format_ARGB32));
    EXPECT_EQ(layer.pixel(0, 0), qRgba(200, 100, 50, 128));
    QImage half = filled(1, 1, qRgba(0, 0, 255, 128), QImage::Format_ARGB32);
    compositeOver(half, filled(1, 1, qRgba(255, 0, 0, 128), QImage::Format_ARGB32));
    // a = 128/255: out alpha = 128 + 128·127/255 = 191.7
    EXPECT_EQ(qAlpha(half.pixel(0, 0)), 192);
    EXPECT_GT(qRed(half.pixel(0, 0)), qBlue(half.pixel(0, 0)));
}

TEST(Paint, OutlinesAlongTheBorderPixels)
{
    QImage img = filled(8, 8, qRgb(0, 0, 0));
    drawRectOutline(img, QRect(QPoint(1, 1), QSize(5, 4)), qRgb(255, 255, 255)); // (1, 1)-(6, 5) exclusive
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(5, 4), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 3), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(6, 5), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));

    // Three nested outlines along the picture's edge make a 3-pixel line.
    QImage photo = filled(10, 10, qRgb(0, 0, 0));
    drawNestedOutlines(photo, photo.rect(), 3, qRgb(255, 255, 255));
    for (int i = 0; i < 10; ++i) {
        const bool line = i < 3 || i >= 7;
        ASSERT_EQ(photo.pixel(i, 5), line ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << i;
        ASSERT_EQ(photo.pixel(5, i), line ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << i;
    }
}

TEST(Paint, TileTextureRepeatsFromTheTopLeft)
{
    const QImage tex = samplePhoto(3, 2).convertToFormat(QImage::Format_ARGB32);
    QImage target = filled(7, 5, qRgb(0, 0, 0));
    TileTexture(tex, target);
    ASSERT_EQ(target.format(), QImage::Format_RGB888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(target.pixel(x, y), tex.pixel(x % 3, y % 2) | 0xff000000u) << x << "," << y;
}

} // namespace

#include "platform/raster/Geometry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;
using testsupport::filled;
using testsupport::samplePhoto;

namespace {

class QuarterTurns : public ::testing::TestWithParam<QImage::Format> {
protected:
    QImage picture() const
    {
        QImage img = samplePhoto(7, 5).convertToFormat(GetParam());
        return img;
    }
};

TEST_P(QuarterTurns, FourTurnsAndFourFlipsGiveTheOriginal)
{
    const QImage src = picture();
    QImage cw = src, ccw = src, any = src;
    for (int i = 0; i < 4; ++i) {
        cw = rotate90Clockwise(cw);
        ccw = rotate90CounterClockwise(ccw);
        any = rotate(any, 90, qRgb(1, 2, 3));
    }
    EXPECT_EQ(cw, src);
    EXPECT_EQ(ccw, src);
    EXPECT_EQ(any, src);
    QImage f = src;
    flipHorizontal(f);
    EXPECT_NE(f, src);
    flipHorizontal(f);
    flipVertical(f);
    EXPECT_NE(f, src);
    flipVertical(f);
    EXPECT_EQ(f, src);
    EXPECT_EQ(rotate90CounterClockwise(rotate90Clockwise(src)), src);
}

TEST_P(QuarterTurns, ClockwiseMovesTopLeftToTopRight)
{
    const QImage src = picture();
    const QImage cw = rotate90Clockwise(src);
    ASSERT_EQ(cw.size(), QSize(5, 7));
    EXPECT_EQ(cw.format(), src.format());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            ASSERT_EQ(cw.pixel(src.height() - 1 - y, x), src.pixel(x, y));
            ASSERT_EQ(rotate90CounterClockwise(src).pixel(y, src.width() - 1 - x), src.pixel(x, y));
        }
    EXPECT_EQ(rotate(src, 90, 0), cw);
    EXPECT_EQ(rotate(src, -270, 0), cw);
    EXPECT_EQ(rotate(src, -90, 0), rotate90CounterClockwise(src));
    EXPECT_EQ(rotate(src, 180, 0), rotate180(src));
    EXPECT_EQ(rotate(src, 0, 0), src);
    EXPECT_EQ(rotate(src, 360, 0), src);
    QImage h = src, v = src;
    flipHorizontal(h);
    flipVertical(v);
    EXPECT_EQ(h.pixel(0, 1), src.pixel(src.width() - 1, 1));
    EXPECT_EQ(v.pixel(2, 0), src.pixel(2, src.height() - 1));
}

INSTANTIATE_TEST_SUITE_P(Geometry, QuarterTurns,
                         ::testing::Values(QImage::Format_RGB888, QImage::Format_ARGB32, QImage::Format_Grayscale8));

TEST(Geometry, FreeAngleEnlargesCanvasAndFillsCorners)
{
    const QImage src = filled(10, 10, qRgb(200, 10, 10));
    const QImage out = rotate(src, 45, qRgb(0, 0, 255));
    EXPECT_EQ(out.size(), QSize(15, 15)); // ceil(10·√2)
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(14, 14), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(7, 7), qRgb(200, 10, 10));
    // No anti-aliasing: only the two colours appear.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_TRUE(out.pixel(x, y) == qRgb(0, 0, 255) || out.pixel(x, y) == qRgb(200, 10, 10));
    const QImage wide = rotate(filled(40, 10, qRgb(9, 9, 9)), 30, qRgb(0, 0, 0));
    EXPECT_EQ(wide.size(), QSize(40, 29)); // 40·cos30 + 10·sin30 = 39.6, 40·sin30 + 10·cos30 = 28.7
}

TEST(Geometry, PositiveAngleTurnsClockwise)
{
    // A marker right of the centre moves down when turned clockwise.
    QImage src = filled(21, 21, qRgb(255, 255, 255));
    for (int y = 10; y < 12; ++y)
        for (int x = 17; x < 19; ++x)
            src.setPixel(x, y, qRgb(255, 0, 0));
    const QImage out = rotate(src, 30, qRgb(255, 255, 255));
    int foundX = -1, foundY = -1;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) == qRgb(255, 0, 0)) {
                foundX = x;
                foundY = y;
            }
    ASSERT_GE(foundY, 0);
    const double cx = out.width() / 2.0, cy = out.height() / 2.0;
    EXPECT_GT(foundY + 0.5, cy + 2.0);
    EXPECT_GT(foundX + 0.5, cx + 5.0);
}

TEST(Geometry, CropAndCanvas)
{
    const QImage src = samplePhoto(8, 6);
    const QImage c = crop(src, QRect(QPoint(2, 1), QSize(3, 4)));
    ASSERT_EQ(c.size(), QSize(3, 4));
    EXPECT_EQ(c.pixel(0, 0), src.pixel(2, 1));
    EXPECT_EQ(c.pixel(2, 3), src.pixel(4, 4));
    EXPECT_EQ(crop(src, QRect(6, 4, 10, 10)).size(), QSize(2, 2));
    EXPECT_TRUE(crop(src, QRect(20, 20, 3, 3)).isNull());

    // Mask framing: 200 × 100 plus 2 in each direction, centred, black around.
    const QImage mask = filled(200, 100, qRgb(255, 255, 255));
    const QImage framed = resizeCanvas(mask, 202, 102, qRgb(0, 0, 0));
    ASSERT_EQ(framed.size(), QSize(202, 102));
    EXPECT_EQ(framed.pixel(0, 50), qRgb(0, 0, 0));
    EXPECT_EQ(framed.pixel(201, 101), qRgb(0, 0, 0));
    EXPECT_EQ(framed.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(framed.pixel(200, 100), qRgb(255, 255, 255));

    const QImage big = resizeCanvas(src, 12, 9, qRgb(1, 2, 3));
    EXPECT_EQ(big.pixel(2, 1), src.pixel(0, 0)); // offsets (12 - 8) / 2, (9 - 6) / 2
    EXPECT_EQ(big.pixel(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(resizeCanvas(big, 8, 6, 0), src.copy()) << "shrinking crops the centre back";
}

TEST(Geometry, FillPaintsEveryPixel)
{
    QImage img = samplePhoto(5, 4);
    fill(img, qRgb(12, 34, 56));
    EXPECT_EQ(img, filled(5, 4, qRgb(12, 34, 56)));
    QImage layer = filled(3, 3, 0, QImage::Format_ARGB32);
    fill(layer, qRgba(1, 2, 3, 4));
    EXPECT_EQ(layer.pixel(2, 2), qRgba(1, 2, 3, 4));
}

} // namespace

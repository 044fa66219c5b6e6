// The basic operations on the smallest pictures: one pixel, one row, one
// column. Quarter turns and flips must move the pixels exactly, the rest must
// hit the asked size and keep a flat colour flat.
#include "platform/raster/Color.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Paint.h"
#include "platform/raster/Reduce.h"
#include "platform/raster/Resample.h"
#include "platform/raster/Selection.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

namespace {

class TinyBasic : public ::testing::TestWithParam<std::tuple<QSize, QImage::Format>> {
protected:
    QImage picture() const
    {
        const QSize s = std::get<0>(GetParam());
        return testsupport::samplePhoto(s.width(), s.height(), 5).convertToFormat(std::get<1>(GetParam()));
    }
};

TEST_P(TinyBasic, TurnsAndFlipsMoveEveryPixelExactly)
{
    const QImage src = picture();
    const int w = src.width(), h = src.height();
    const QImage cw = rotate90Clockwise(src), ccw = rotate90CounterClockwise(src);
    ASSERT_EQ(cw.size(), QSize(h, w));
    ASSERT_EQ(ccw.size(), QSize(h, w));
    QImage fh = src, fv = src;
    flipHorizontal(fh);
    flipVertical(fv);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(cw.pixel(h - 1 - y, x), src.pixel(x, y));
            ASSERT_EQ(ccw.pixel(y, w - 1 - x), src.pixel(x, y));
            ASSERT_EQ(fh.pixel(w - 1 - x, y), src.pixel(x, y));
            ASSERT_EQ(fv.pixel(x, h - 1 - y), src.pixel(x, y));
        }
    EXPECT_EQ(rotate180(src), rotate90Clockwise(cw));
}

TEST_P(TinyBasic, SizeChangingOperationsHitTheirSize)
{
    const QImage src = picture();
    const QSize s = src.size();
    for (ResampleFilter f : kResampleFilters) {
        EXPECT_EQ(resample(src, 1, 1, f).size(), QSize(1, 1)) << filterName(f).toStdString();
        EXPECT_EQ(resample(src, 5, 3, f).size(), QSize(5, 3)) << filterName(f).toStdString();
    }
    for (Resampler r : {Resampler::Nearest, Resampler::Draft, Resampler::Linear})
        EXPECT_EQ(stretch(src, 4, 9, r).size(), QSize(4, 9)) << resamplerName(r).toStdString();
    const QImage turned = rotate(src, 30, qRgb(1, 2, 3));
    EXPECT_GE(turned.width(), s.width());
    EXPECT_GE(turned.height(), s.height());
    EXPECT_EQ(resizeCanvas(src, s.width() + 3, s.height() + 2, qRgb(0, 0, 0)).size(),
              QSize(s.width() + 3, s.height() + 2));
    EXPECT_EQ(crop(src, QRect(0, 0, 1, 1)).size(), QSize(1, 1));
    EXPECT_EQ(toRgb24(reduceColors(src, 2)).size(), s);
    EXPECT_EQ(toRgb24(thresholdMeanGrey(src)).size(), s);
    EXPECT_EQ(toRgb24(orderedDither(src)).size(), s);
}

TEST_P(TinyBasic, FlatStaysFlatThroughResampling)
{
    const QSize s = std::get<0>(GetParam());
    const QRgb c = qRgb(90, 160, 30);
    const QImage flat = testsupport::filled(s.width(), s.height(), c).convertToFormat(std::get<1>(GetParam()));
    for (ResampleFilter f : kResampleFilters) {
        const QImage out = resample(flat, 3, 4, f);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(out.pixel(x, y) & 0xffffff, c & 0xffffff) << filterName(f).toStdString();
    }
}

TEST_P(TinyBasic, SelectionPaintAndCompositeStayInside)
{
    QImage img = picture();
    const QSize s = img.size();
    Selection sel = Selection::rectangle(s, QRect(0, 0, 1, 1));
    sel.invert();
    sel.feather(20);
    EXPECT_EQ(withinSelection(img, sel, [](const QImage &i) { return negative(i); }).size(), s);
    drawNestedOutlines(img, img.rect(), 5, qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(0, 0) & 0xffffff, 0xffffffu);
    TileTexture(testsupport::filled(1, 1, qRgb(7, 8, 9)), img);
    EXPECT_EQ(img.pixel(s.width() - 1, s.height() - 1) & 0xffffff, qRgb(7, 8, 9) & 0xffffff);
    QImage over = testsupport::filled(2, 2, qRgb(200, 0, 0));
    CompositeParams cp;
    cp.target = QRect(-1, -1, 3, 3);
    cp.masterAlpha = 255;
    cp.resampler = Resampler::Linear;
    compositeOver(img, over, cp);
    EXPECT_EQ(img.pixel(0, 0) & 0xffffff, qRgb(200, 0, 0) & 0xffffff);
    QImage alpha = img;
    ApplyMaskAlpha(alpha, testsupport::filled(1, 1, qRgb(10, 250, 250)));
    EXPECT_EQ(qAlpha(alpha.pixel(0, 0)), 10);
}

INSTANTIATE_TEST_SUITE_P(Raster, TinyBasic,
                         ::testing::Combine(::testing::Values(QSize(1, 1), QSize(1, 6), QSize(6, 1), QSize(2, 3)),
                                            ::testing::Values(QImage::Format_RGB888, QImage::Format_ARGB32)));

} // namespace

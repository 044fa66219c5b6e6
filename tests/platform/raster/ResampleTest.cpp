#include "platform/raster/Resample.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

using namespace platform::raster;
using testsupport::filled;
using testsupport::samplePhoto;

namespace {

QImage toColumn(const QImage &row) // w × 1 -> 1 × w, first pixel on top
{
    QImage col(1, row.width(), row.format());
    for (int i = 0; i < row.width(); ++i)
        col.setPixel(0, i, row.pixel(i, 0));
    return col;
}

bool isFlat(const QImage &img, QRgb color)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != color)
                return false;
    return true;
}

const QSize kTargets[] = {{7, 5}, {40, 23}, {16, 10}, {1, 1}, {3, 50}, {160, 3}};

class FilterSizes : public ::testing::TestWithParam<std::tuple<ResampleFilter, QSize>> {};

TEST_P(FilterSizes, FlatStaysFlatAndSizeIsHit)
{
    const auto [filter, size] = GetParam();
    const QRgb c = qRgb(201, 37, 90);
    const QImage out = resample(filled(16, 10, c), size.width(), size.height(), filter);
    ASSERT_EQ(out.size(), size) << filterName(filter).toStdString();
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_TRUE(isFlat(out, c)) << filterName(filter).toStdString();

    const QRgb a = qRgba(10, 200, 30, 128);
    const QImage layer = resample(filled(16, 10, a, QImage::Format_ARGB32), size.width(), size.height(), filter);
    ASSERT_EQ(layer.size(), size);
    EXPECT_EQ(layer.format(), QImage::Format_ARGB32);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb p = layer.pixel(x, y);
            ASSERT_EQ(qAlpha(p), 128);
            ASSERT_LE(std::abs(qGreen(p) - 200), 2); // premultiplied on the way: within rounding
        }
}

INSTANTIATE_TEST_SUITE_P(Resample, FilterSizes,
                         ::testing::Combine(::testing::ValuesIn(kResampleFilters), ::testing::ValuesIn(kTargets)),
                         [](const auto &info) {
                             const QSize s = std::get<1>(info.param);
                             return filterName(std::get<0>(info.param)).toStdString() + "_" + std::to_string(s.width())
                                    + "x" + std::to_string(s.height());
                         });

class ResamplerSizes : public ::testing::TestWithParam<std::tuple<Resampler, QSize>> {};

TEST_P(ResamplerSizes, FlatStaysFlatAndSizeIsHit)
{
    const auto [resampler, size] = GetParam();
    const QRgb c = qRgb(3, 140, 250);
    const QImage out = stretch(filled(16, 10, c), size.width(), size.height(), resampler);
    ASSERT_EQ(out.size(), size);
    EXPECT_TRUE(isFlat(out, c)) << resamplerName(resampler).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Resample, ResamplerSizes,
                         ::testing::Combine(::testing::Values(Resampler::Nearest, Resampler::Draft, Resampler::Linear),
                                            ::testing::ValuesIn(kTargets)),
                         [](const auto &info) {
                             const QSize s = std::get<1>(info.param);
                             return resamplerName(std::get<0>(info.param)).toStdString() + "_"
                                    + std::to_string(s.width()) + "x" + std::to_string(s.height());
                         });

TEST(Resample, NearestRepeatsPixelsExactly)
{
    QImage src(2, 2, QImage::Format_RGB888);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 255, 0));
    src.setPixel(0, 1, qRgb(0, 0, 255));
    src.setPixel(1, 1, qRgb(9, 9, 9));
    for (const QImage &out : {resample(src, 4, 4, ResampleFilter::None), stretch(src, 4, 4, Resampler::Nearest)}) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(out.pixel(x, y), src.pixel(x / 2, y / 2));
    }
    // Shrinking picks the pixel under each new pixel's centre.
    const QImage photo = samplePhoto(9, 9);
    const QImage third = resample(photo, 3, 3, ResampleFilter::None);
    EXPECT_EQ(third.pixel(0, 0), photo.pixel(1, 1));
    EXPECT_EQ(third.pixel(2, 1), photo.pixel(7, 4));
}

TEST(Resample, EachFilterGivesItsOwnKnownValues)
{
    // Black | white enlarged to four pixels: new centres at -0.25, 0.25, 0.75, 1.25.
    struct Case {
        ResampleFilter filter;
        int values[4];
    };
    const Case cases[] = {
        {ResampleFilter::Bilinear, {0, 64, 191, 255}}, {ResampleFilter::Bicubic, {0, 52, 203, 255}},
        {ResampleFilter::Mitchell, {0, 62, 193, 255}}, {ResampleFilter::Hermite, {0, 40, 215, 255}},
        {ResampleFilter::Bell, {8, 72, 183, 247}},     {ResampleFilter::BSpline, {18, 81, 174, 237}},
        {ResampleFilter::None, {0, 0, 255, 255}},
    };
    QImage edge(2, 1, QImage::Format_RGB888);
    edge.setPixel(0, 0, qRgb(0, 0, 0));
    edge.setPixel(1, 0, qRgb(255, 255, 255));
    for (const Case &c : cases) {
        const QImage wide = resample(edge, 4, 1, c.filter);
        const QImage tall = resample(toColumn(edge), 1, 4, c.filter);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(qGreen(wide.pixel(i, 0)), c.values[i]) << filterName(c.filter).toStdString() << " x " << i;
            EXPECT_EQ(qGreen(tall.pixel(0, i)), c.values[i]) << filterName(c.filter).toStdString() << " y " << i;
        }
    }
}

TEST(Resample, SameSizeChangesNothingEvenForBlurringFilters)
{
    const QImage photo = samplePhoto(12, 9);
    for (ResampleFilter f : kResampleFilters)
        EXPECT_EQ(resample(photo, 12, 9, f), photo) << filterName(f).toStdString();
}

TEST(Resample, ShrinkingAveragesAndEnlargingInterpolates)
{
    // Two-pixel stripes: halving with the box (draft) gives the exact mean.
    QImage stripes(4, 1, QImage::Format_RGB888);
    stripes.setPixel(0, 0, qRgb(0, 0, 0));
    stripes.setPixel(1, 0, qRgb(200, 100, 50));
    stripes.setPixel(2, 0, qRgb(0, 0, 0));
    stripes.setPixel(3, 0, qRgb(200, 100, 50));
    EXPECT_TRUE(isFlat(stretch(stripes, 2, 1, Resampler::Draft), qRgb(100, 50, 25)));

    // Enlarging black | white linearly gives a monotone ramp between them.
    QImage edge(2, 1, QImage::Format_RGB888);
    edge.setPixel(0, 0, qRgb(0, 0, 0));
    edge.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage ramp = stretch(edge, 8, 1, Resampler::Linear);
    EXPECT_EQ(qRed(ramp.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(ramp.pixel(7, 0)), 255);
    for (int x = 1; x < 8; ++x)
        EXPECT_GE(qRed(ramp.pixel(x, 0)), qRed(ramp.pixel(x - 1, 0)));
    EXPECT_EQ(stretch(edge, 8, 1, Resampler::Draft), ramp) << "draft is linear when enlarging";
}

TEST(Resample, TransparentPixelsDoNotBleedColour)
{
    QImage src(8, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            src.setPixel(x, y, x < 4 ? qRgba(255, 0, 0, 0) : qRgba(0, 0, 255, 255));
    for (ResampleFilter f : kResampleFilters) {
        const QImage out = resample(src, 3, 5, f);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                if (qAlpha(out.pixel(x, y)) > 0) {
                    ASSERT_EQ(qRed(out.pixel(x, y)), 0) << filterName(f).toStdString();
                }
            }
    }
}

TEST(Resample, NamesRoundTrip)
{
    for (ResampleFilter f : kResampleFilters) {
        ResampleFilter back = ResampleFilter::None;
        ASSERT_TRUE(parseFilter(filterName(f), &back));
        EXPECT_EQ(back, f);
    }
    ResampleFilter f;
    EXPECT_FALSE(parseFilter(QStringLiteral("lanczos"), &f));
    Resampler r;
    EXPECT_TRUE(parseResampler(QStringLiteral("draft"), &r));
    EXPECT_EQ(r, Resampler::Draft);
    EXPECT_FALSE(parseResampler(QString(), &r));
    EXPECT_TRUE(resample(QImage(), 4, 4, ResampleFilter::Bicubic).isNull());
    EXPECT_TRUE(resample(samplePhoto(4, 4), 0, 4, ResampleFilter::Bicubic).isNull());
}

} // namespace

TEST(Resample, EveryPixelLayoutGivesTheSameBytes)
{
    // One grey picture in 8, 24 and 32 bits: each layout has its own inner loop
    // (vector and plain, and the plain one at the right edge), and all must agree
    // with the 8-bit one to the byte, including overshoot clamped at 0 and 255.
    QImage grey(203, 97, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.scanLine(y)[x] = std::uint8_t(((x / 3 + y / 5) % 2) ? 255 : (x * 13 + y * 7) % 40);
    const QImage rgb = grey.convertToFormat(QImage::Format_RGB888);
    const QImage rgb32 = grey.convertToFormat(QImage::Format_RGB32);
    const QSize targets[] = {{101, 48}, {67, 97}, {203, 31}, {420, 150}, {29, 211}};
    for (const ResampleFilter f : {ResampleFilter::Bilinear, ResampleFilter::Bicubic, ResampleFilter::Mitchell,
                                   ResampleFilter::Hermite, ResampleFilter::Bell, ResampleFilter::BSpline}) {
        for (const QSize &s : targets) {
            const QImage g = resample(grey, s.width(), s.height(), f);
            const QImage c = resample(rgb, s.width(), s.height(), f);
            const QImage c32 = resample(rgb32, s.width(), s.height(), f);
            ASSERT_EQ(g.size(), s);
            int bad = 0;
            for (int y = 0; y < s.height(); ++y) {
                const uchar *gl = g.constScanLine(y), *cl = c.constScanLine(y), *dl = c32.constScanLine(y);
                for (int x = 0; x < s.width(); ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        bad += cl[3 * x + ch] != gl[x] || dl[4 * x + ch] != gl[x];
            }
            EXPECT_EQ(bad, 0) << filterName(f).toStdString() << " " << s.width() << "x" << s.height();
        }
    }
}

TEST(Resample, RowByRowGivesTheWholePicturesBytes)
{
    const QImage photo = samplePhoto(203, 151, 5).convertToFormat(QImage::Format_RGB888);
    const QSize targets[] = {{101, 75}, {203, 60}, {90, 151}, {203, 151}, {407, 300}, {50, 13}};
    // The filters, then stretch()'s resamplers (nearest, draft, linear).
    for (int f = 0; f < 7; ++f) {
        const ResampleFilter filter = f < 4 ? std::array{ResampleFilter::Bilinear, ResampleFilter::Bicubic,
                                                         ResampleFilter::Mitchell, ResampleFilter::None}[f]
                                            : ResampleFilter::Bilinear;
        const Resampler resampler = f == 4 ? Resampler::Nearest : f == 5 ? Resampler::Draft : Resampler::Linear;
        for (const QSize &s : targets) {
            auto stream =
                f < 4 ? StreamResampler::create(photo.width(), photo.height(), s.width(), s.height(), filter)
                      : StreamResampler::create(photo.width(), photo.height(), s.width(), s.height(), resampler);
            if (!stream) // resample() goes columns first here: nothing to compare
                continue;
            QImage out(s, QImage::Format_RGB888);
            int y = 0;
            auto take = [&](const uchar *row) {
                ASSERT_LT(y, s.height());
                std::memcpy(out.scanLine(y++), row, size_t(s.width()) * 3);
            };
            // Uneven pieces, as bands of a decoder arrive.
            for (int r = 0, n = 1; r < photo.height(); r += n, n = n * 3 % 97 + 1) {
                const int count = std::min(n, photo.height() - r);
                stream->push(photo.constScanLine(r), photo.bytesPerLine(), count, take);
            }
            EXPECT_EQ(y, s.height());
            const QImage whole = f < 4 ? resample(photo, s.width(), s.height(), filter)
                                       : stretch(photo, s.width(), s.height(), resampler);
            EXPECT_TRUE(out == whole) << f << " " << s.width() << "x" << s.height();
        }
    }
    EXPECT_FALSE(StreamResampler::create(0, 10, 5, 5, ResampleFilter::Bilinear));
}

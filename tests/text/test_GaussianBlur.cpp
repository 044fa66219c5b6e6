#include "text/GaussianBlur.h"

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using text::GaussianBlur;
using text::GaussianKernel;
using text::MakeGaussianKernel;

namespace {

// The plain form of the blur: one pixel at a time, a line copied out, blurred
// and copied back, rows first. The fast passes must give exactly this.
void blurLine(std::vector<QRgb> &p, const GaussianKernel &k)
{
    const int n = int(p.size());
    std::vector<QRgb> out(n);
    for (int i = 0; i < n; ++i) {
        double r = 0, g = 0, b = 0;
        for (int j = -k.Size; j <= k.Size; ++j) {
            const double w = k.weight(j);
            const QRgb q = p[std::clamp(i - j, 0, n - 1)];
            r += w * qRed(q);
            g += w * qGreen(q);
            b += w * qBlue(q);
        }
        const auto cut = [](double s) { return s < 0 ? 0 : s >= 255 ? 255 : int(s); };
        out[i] = qRgba(cut(r), cut(g), cut(b), 255);
    }
    p = out;
}

QImage referenceBlur(QImage img, double radius)
{
    img.convertTo(QImage::Format_ARGB32);
    GaussianKernel k;
    MakeGaussianKernel(k, radius, 255, 1);
    std::vector<QRgb> line;
    for (int y = 0; y < img.height(); ++y) {
        line.assign(img.width(), 0);
        for (int x = 0; x < img.width(); ++x)
            line[x] = img.pixel(x, y);
        blurLine(line, k);
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, line[x]);
    }
    for (int x = 0; x < img.width(); ++x) {
        line.assign(img.height(), 0);
        for (int y = 0; y < img.height(); ++y)
            line[y] = img.pixel(x, y);
        blurLine(line, k);
        for (int y = 0; y < img.height(); ++y)
            img.setPixel(x, y, line[y]);
    }
    return img;
}

QImage noise(int w, int h, unsigned seed)
{
    QImage img(w, h, QImage::Format_ARGB32);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, rng()); // alpha random too: it must not matter
    return img;
}

bool identical(const QImage &a, const QImage &b)
{
    return testsupport::maxChannelDiff(a, b) == 0;
}

} // namespace

TEST(GaussianKernel, SizesForRadiiAndWeightsSumToOne)
{
    const struct {
        double radius;
        int size;
    } cases[] = {{0.5, 1}, {1, 2}, {1.5, 4}, {2, 5}, {3, 8}, {5, 14}, {10, 30}, {25, 76}, {50, 99}, {1e9, 99}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.radius);
        GaussianKernel k;
        MakeGaussianKernel(k, c.radius, 255, 1);
        EXPECT_EQ(k.Size, c.size);
        double sum = 0;
        for (int j = -k.Size; j <= k.Size; ++j) {
            sum += k.weight(j);
            EXPECT_EQ(k.weight(j), k.weight(-j));
            if (j > 0) {
                EXPECT_LE(k.weight(j), k.weight(j - 1));
            }
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }
}

TEST(GaussianKernel, TrimmingDropsTheTailsThatStayBelowHalfAStep)
{
    // What is dropped weighs at least 1/510 of the untrimmed kernel, and keeping
    // one pair more would have dropped less than that.
    for (const double radius : {1.0, 2.0, 3.3, 7.0, 20.0}) {
        SCOPED_TRACE(radius);
        GaussianKernel k;
        MakeGaussianKernel(k, radius, 255, 1);
        double total = 0;
        std::vector<double> w(201);
        for (int j = -100; j <= 100; ++j)
            total += w[j + 100] = std::exp(-(j / radius) * (j / radius) / 2);
        double beyond = 0, beyondNext = 0;
        for (int j = k.Size + 1; j <= 100; ++j) {
            beyond += 2 * w[j + 100] / total;
            if (j > k.Size + 1)
                beyondNext += 2 * w[j + 100] / total;
        }
        EXPECT_GE(beyond, 1.0 / 510 * (1 - 1e-6));
        EXPECT_LT(beyondNext, 1.0 / 510);
    }
}

TEST(GaussianKernel, NonPositiveRadiusIsTheIdentity)
{
    for (const double radius : {0.0, -3.0, std::nan("")}) {
        GaussianKernel k;
        MakeGaussianKernel(k, radius, 255, 1);
        EXPECT_EQ(k.Size, 1);
        EXPECT_EQ(k.weight(0), 1.0f);
        EXPECT_EQ(k.weight(1), 0.0f);
        EXPECT_EQ(k.weight(-1), 0.0f);
    }
    QImage img = noise(9, 7, 3);
    QImage expected = img;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            expected.setPixel(x, y, img.pixel(x, y) | 0xFF000000u);
    GaussianBlur(img, 0);
    EXPECT_TRUE(identical(img, expected));
}

struct BlurCase {
    int w, h;
    double radius;
};

class BlurMatchesPlainForm : public ::testing::TestWithParam<BlurCase> {};

TEST_P(BlurMatchesPlainForm, BitForBit)
{
    const BlurCase c = GetParam();
    const QImage input = noise(c.w, c.h, unsigned(c.w * 131 + c.h));
    const QImage expected = referenceBlur(input, c.radius);
    QImage actual = input;
    GaussianBlur(actual, c.radius);
    EXPECT_EQ(actual.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(testsupport::compareImages(actual, expected, 0,
                                           QStringLiteral("blur-%1x%2-r%3").arg(c.w).arg(c.h).arg(c.radius)));
    // A photo in three bytes a pixel is blurred in place to the same values.
    QImage photo = input.convertToFormat(QImage::Format_RGB888);
    GaussianBlur(photo, c.radius);
    EXPECT_EQ(photo.format(), QImage::Format_RGB888);
    EXPECT_TRUE(testsupport::compareImages(photo, expected.convertToFormat(QImage::Format_RGB888), 0,
                                           QStringLiteral("blur888-%1x%2-r%3").arg(c.w).arg(c.h).arg(c.radius)));
}

// Widths around the 16-column blocks, single rows and columns, kernels longer
// than the picture, and pictures big enough to be split over threads; rows long
// enough to be blurred a piece at a time, and radii so small that their outer
// taps are tiny and the sums round (added strictly in tap order then).
INSTANTIATE_TEST_SUITE_P(Shapes, BlurMatchesPlainForm,
                         ::testing::Values(BlurCase{1, 1, 1}, BlurCase{1, 37, 2}, BlurCase{37, 1, 2},
                                           BlurCase{15, 9, 0.7}, BlurCase{16, 16, 1.5}, BlurCase{17, 5, 3},
                                           BlurCase{33, 40, 5}, BlurCase{5, 5, 300}, BlurCase{300, 7, 100},
                                           BlurCase{509, 131, 4.5}, BlurCase{70, 600, 12.5}, BlurCase{1030, 9, 20},
                                           BlurCase{263, 6, 0.12}, BlurCase{4, 3, 0.15}, BlurCase{29, 13, 0.1}));

TEST(GaussianBlur, OtherFormatsAreBlurredAsTheirColours)
{
    const QImage photo = testsupport::samplePhoto(41, 23);
    const QImage expected = referenceBlur(photo, 2.5);
    for (const QImage::Format f : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        QImage img = photo.convertToFormat(f);
        GaussianBlur(img, 2.5);
        EXPECT_TRUE(identical(img.convertToFormat(QImage::Format_ARGB32), expected)) << int(f);
    }
}

TEST(GaussianBlur, UniformColourStaysWithinTruncationAndBecomesOpaque)
{
    for (const QRgb c : {0x00000000u, 0x80FFFFFFu, 0x1234567Fu, 0xFFC80A64u}) {
        QImage img = testsupport::filled(23, 19, c, QImage::Format_ARGB32);
        GaussianBlur(img, 3);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                ASSERT_EQ(qAlpha(p), 255);
                // Truncation may lose one unit per pass; corners and edges included.
                ASSERT_LE(qRed(c) - qRed(p), 2) << x << "," << y;
                ASSERT_GE(qRed(c) - qRed(p), 0);
                ASSERT_LE(qGreen(c) - qGreen(p), 2);
                ASSERT_GE(qGreen(c) - qGreen(p), 0);
                ASSERT_LE(qBlue(c) - qBlue(p), 2);
                ASSERT_GE(qBlue(c) - qBlue(p), 0);
            }
    }
}

TEST(GaussianBlur, SingleWhitePixelSpreadsSymmetrically)
{
    const int n = 31, c = 15;
    QImage img = testsupport::filled(n, n, 0xFF000000u, QImage::Format_ARGB32);
    img.setPixel(c, c, 0xFFFFFFFFu);
    GaussianBlur(img, 1.5);
    EXPECT_GT(qRed(img.pixel(c, c)), qRed(img.pixel(c + 1, c)));
    EXPECT_GT(qRed(img.pixel(c + 1, c)), qRed(img.pixel(c + 2, c)));
    EXPECT_GT(qRed(img.pixel(c + 3, c)), 0);
    EXPECT_EQ(img.pixel(0, 0), 0xFF000000u);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const QRgb p = img.pixel(x, y);
            ASSERT_EQ(p, img.pixel(n - 1 - x, y)) << x << "," << y;
            ASSERT_EQ(p, img.pixel(x, n - 1 - y)) << x << "," << y;
            ASSERT_EQ(p, img.pixel(y, x)) << x << "," << y;
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            if (x > c) {
                ASSERT_LE(qRed(p), qRed(img.pixel(x - 1, y)));
            }
        }
}

TEST(GaussianBlur, BorderPixelsAreRepeatedBeyondTheEdges)
{
    // A bright band along the left and top edges: with the edge repeated it keeps
    // its value right up to the border instead of darkening there.
    QImage img = testsupport::filled(40, 40, 0xFF000000u, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 12 || y < 12)
                img.setPixel(x, y, 0xFFC8C8C8u);
    GaussianBlur(img, 2); // 5 taps each side
    for (int i = 0; i < 40; ++i) {
        EXPECT_GE(qRed(img.pixel(0, i)), 0xC8 - 2) << i;
        EXPECT_GE(qRed(img.pixel(i, 0)), 0xC8 - 2) << i;
    }
    EXPECT_LT(qRed(img.pixel(39, 39)), 2);
}

TEST(GaussianBlur, EmptyPictureIsLeftAlone)
{
    QImage none;
    GaussianBlur(none, 5);
    EXPECT_TRUE(none.isNull());
}

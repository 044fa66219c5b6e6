#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/Sharpen.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform::raster;
using testsupport::filled;
using testsupport::maxChannelDiff;
using testsupport::samplePhoto;

namespace {

// Red channel of row y as doubles.
std::vector<double> redRow(const QImage &img, int y)
{
    std::vector<double> v;
    for (int x = 0; x < img.width(); ++x)
        v.push_back(qRed(img.pixel(x, y)));
    return v;
}

} // namespace

class BlurRadius : public ::testing::TestWithParam<double> {};

TEST_P(BlurRadius, KeepsAFlatPictureFlat)
{
    for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_ARGB32}) {
        const QImage flat = filled(37, 23, qRgba(200, 31, 97, 255), f);
        QImage img = flat;
        blur(img, {GetParam()});
        EXPECT_EQ(img.format(), f);
        EXPECT_EQ(maxChannelDiff(img, flat), 0) << "radius " << GetParam();
    }
}

// An impulse spreads symmetrically, keeps its total, and its spread matches sigma:
// both the exact kernel (small radii) and the box cascade (larger) must be Gaussian-sized.
TEST_P(BlurRadius, ImpulseSpreadsSymmetricallyWithSigmaOfTheRadius)
{
    const double sigma = GetParam();
    const int n = 121, c = 60;
    QImage img = filled(n, 1, qRgb(0, 0, 0));
    img.setPixel(c, 0, qRgb(255, 255, 255));
    blur(img, {sigma});
    const std::vector<double> v = redRow(img, 0);
    double total = 0, var = 0;
    for (int x = 0; x < n; ++x) {
        EXPECT_NEAR(v[x], v[2 * c - x], 1.0) << x;
        total += v[x];
        var += v[x] * (x - c) * (x - c);
    }
    EXPECT_NEAR(total, 255, 255 * 0.05);
    // 8-bit rounding of the tails loses some variance for small radii
    EXPECT_NEAR(std::sqrt(var / total), sigma, std::max(0.35, sigma * 0.08));
    EXPECT_LT(v[c], 255);
}

INSTANTIATE_TEST_SUITE_P(SmallAndLarge, BlurRadius, ::testing::Values(0.7, 1.5, 2.5, 4.0, 9.0));

TEST(Blur, RadiusZeroLeavesThePictureUnchanged)
{
    const QImage photo = samplePhoto(40, 30);
    QImage img = photo;
    blur(img, {0});
    EXPECT_EQ(maxChannelDiff(img, photo), 0);
}

TEST(Blur, StepEdgeMeetsHalfwayAndBordersDoNotDarken)
{
    QImage img = filled(40, 10, qRgb(0, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x)
            img.setPixel(x, y, qRgb(250, 250, 250));
    blur(img, {5});
    // the two pixels astride the edge are symmetric around the middle
    EXPECT_NEAR(qRed(img.pixel(19, 0)) + qRed(img.pixel(20, 0)), 250, 2);
    EXPECT_EQ(qRed(img.pixel(39, 0)), 250);
    EXPECT_EQ(qRed(img.pixel(0, 9)), 0);
}

TEST(Sharpen, ZeroIntensityAndFlatPicturesAreUnchanged)
{
    const QImage photo = samplePhoto(30, 20);
    QImage img = photo;
    sharpen(img, {0, 4});
    EXPECT_EQ(maxChannelDiff(img, photo), 0);

    const QImage flat = filled(30, 20, qRgb(90, 140, 220));
    img = flat;
    sharpen(img, {100, 6});
    EXPECT_EQ(maxChannelDiff(img, flat), 0);
}

// out = in + intensity / 25 × (in − blur(in, neighbourhood / 2)); a swapped pair
// of parameters or another amount gives other values.
TEST(Sharpen, FollowsTheUnsharpFormula)
{
    QImage in = filled(31, 31, qRgb(100, 100, 100));
    for (int y = 12; y < 19; ++y)
        for (int x = 12; x < 19; ++x)
            in.setPixel(x, y, qRgb(140, 140, 140));
    QImage blurred = in;
    blur(blurred, {2.0});
    QImage img = in;
    sharpen(img, {10, 4});
    for (int y = 0; y < 31; y += 3)
        for (int x = 0; x < 31; ++x) {
            const int v = qRed(in.pixel(x, y)), b = qRed(blurred.pixel(x, y));
            const int expected = std::clamp(static_cast<int>(std::lround(v + 0.4 * (v - b))), 0, 255);
            EXPECT_NEAR(qRed(img.pixel(x, y)), expected, 1) << x << "," << y;
        }
    // an edge gets an overshoot on both sides
    EXPECT_GT(qRed(img.pixel(12, 15)), 140);
    EXPECT_LT(qRed(img.pixel(11, 15)), 100);
}

#include "platform/raster/filters/AutoLevels.h"
#include "platform/raster/filters/Wallis.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::raster;
using testsupport::filled;
using testsupport::maxChannelDiff;
using testsupport::samplePhoto;

namespace {

double meanOf(const QImage &img, int (*channel)(QRgb))
{
    double s = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            s += channel(img.pixel(x, y));
    return s / (img.width() * img.height());
}

// Grey ramp from lo to hi along x.
QImage greyRamp(int w, int h, int lo, int hi)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = lo + (hi - lo) * x / (w - 1);
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

} // namespace

TEST(Equalize, TwoLevelsSpreadToBlackAndWhite)
{
    QImage img = filled(10, 4, qRgb(50, 60, 70));
    for (int y = 0; y < 4; ++y)
        for (int x = 5; x < 10; ++x)
            img.setPixel(x, y, qRgb(200, 190, 80));
    const QImage out = equalizeHistogram(img);
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(9, 3), qRgb(255, 255, 255));
    // one value per channel: nothing to spread
    const QImage flat = filled(6, 6, qRgb(50, 60, 70));
    EXPECT_EQ(maxChannelDiff(equalizeHistogram(flat), flat), 0);
}

TEST(WhiteBalance, TheBrightestPixelsBecomeNeutral)
{
    const QImage neutral = greyRamp(40, 4, 30, 220);
    EXPECT_LE(maxChannelDiff(autoWhiteBalance(neutral), neutral), 1);

    // a bluish white patch (a tenth of the picture) over warm content
    QImage cast = filled(20, 20, qRgb(150, 110, 90));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 20; ++x)
            cast.setPixel(x, y, qRgb(200, 215, 245));
    QImage out = autoWhiteBalance(cast);
    const QRgb white = out.pixel(5, 0);
    EXPECT_LE(std::abs(qRed(white) - qBlue(white)), 3);
    EXPECT_LE(std::abs(qGreen(white) - qBlue(white)), 3);
    EXPECT_GT(qRed(out.pixel(5, 10)), 150); // the same gains everywhere
    EXPECT_LT(qBlue(out.pixel(5, 10)), 90);

    // a photo dominated by one colour, with neutral whites, keeps its colour
    QImage red = filled(20, 20, qRgb(200, 30, 40));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 20; ++x)
            red.setPixel(x, y, qRgb(240, 240, 240));
    EXPECT_LE(maxChannelDiff(autoWhiteBalance(red), red), 1);
}

TEST(AutoEnhance, StrengthZeroLeavesThePictureUnchanged)
{
    const QImage photo = samplePhoto(30, 20);
    EXPECT_EQ(maxChannelDiff(autoEnhance(photo, {0, 20, 25, 2}), photo), 0);
}

TEST(AutoEnhance, EachValueDoesItsOwnPart)
{
    // clip 0, full strength, no midtones or saturation: a pure levels stretch
    const QImage ramp = greyRamp(51, 2, 100, 150);
    QImage out = autoEnhance(ramp, {100, 0, 0, 0});
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(50, 0), qRgb(255, 255, 255));
    EXPECT_NEAR(qRed(out.pixel(25, 0)), 128, 1);
    // half strength goes half way
    out = autoEnhance(ramp, {50, 0, 0, 0});
    EXPECT_NEAR(qRed(out.pixel(0, 0)), 50, 1);

    // midtones brighten a dark picture whose levels already span the range
    QImage dark = greyRamp(64, 2, 0, 255);
    for (int x = 0; x < 64; ++x) {
        const int v = int(255 * std::pow(x / 63.0, 2.5));
        for (int y = 0; y < 2; ++y)
            dark.setPixel(x, y, qRgb(v, v, v));
    }
    EXPECT_GT(meanOf(autoEnhance(dark, {100, 0, 100, 0}), qRed), meanOf(dark, qRed) + 20);
    EXPECT_NEAR(meanOf(autoEnhance(dark, {100, 0, 0, 0}), qRed), meanOf(dark, qRed), 1);

    // saturation touches colour, not greys
    const QImage colour = filled(8, 8, qRgb(150, 100, 100));
    QImage mixed = colour;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 8; ++y)
            mixed.setPixel(x, y, qRgb(0, 0, 0));
    for (int x = 4; x < 8; ++x)
        mixed.setPixel(x, 0, qRgb(255, 255, 255));
    const QImage sat = autoEnhance(mixed, {100, 100, 0, 0});
    const QImage plain = autoEnhance(mixed, {100, 0, 0, 0});
    EXPECT_GT(qRed(sat.pixel(6, 6)) - qGreen(sat.pixel(6, 6)), qRed(plain.pixel(6, 6)) - qGreen(plain.pixel(6, 6)));
    EXPECT_EQ(sat.pixel(6, 0), plain.pixel(6, 0));

    // the order of the four values matters
    const QImage photo = samplePhoto(40, 30);
    EXPECT_GT(maxChannelDiff(autoEnhance(photo, {60, 20, 25, 2}), autoEnhance(photo, {20, 60, 2, 25})), 5);
}

TEST(Wallis, NothingToDoLeavesThePictureUnchanged)
{
    const QImage photo = samplePhoto(30, 20);
    EXPECT_EQ(maxChannelDiff(wallis(photo, {2, 2, 50, 50, 0, 10, 50, 0}), photo), 0);   // contrast and brightness 0
    EXPECT_EQ(maxChannelDiff(wallis(photo, {2, 2, 50, 50, 50, 10, 0, 100}), photo), 0); // mix 0
    const QImage flat = filled(20, 20, qRgb(100, 120, 140));
    EXPECT_EQ(maxChannelDiff(wallis(flat, {2, 2, 50, 50, 100, 10, 100, 0}), flat), 0);
}

TEST(Wallis, KnownPixelsFollowTheFormula)
{
    // A bump of 9 in a flat field, 3 × 3 window: m = 101, s² = 8,
    // gain = 10·50 / (10·√8 + 50) = 6.387, g' = 101 + 6.387 × 8 = 152.1.
    QImage img = filled(9, 9, qRgb(100, 100, 100));
    img.setPixel(4, 4, qRgb(109, 109, 109));
    QImage out = wallis(img, {1, 1, 50, 50, 100, 10, 100, 0});
    EXPECT_EQ(out.pixel(4, 4), qRgb(152, 152, 152));
    // half contrast and half mix: g' = 101 + (1 + 0.5 × 5.387) × 8 = 130.5; + 0.5 × (130.5 − 109)
    out = wallis(img, {1, 1, 50, 50, 50, 10, 50, 0});
    EXPECT_EQ(out.pixel(4, 4), qRgb(120, 120, 120));
    // the change of grey goes to every channel
    img.setPixel(4, 4, qRgb(120, 100, 109)); // grey 107; red stays 20 above green
    out = wallis(img, {1, 1, 50, 50, 100, 10, 100, 0});
    const QRgb p = out.pixel(4, 4);
    EXPECT_EQ(qRed(p) - qGreen(p), 20);

    // brightness 100 moves a flat field to the target mean: 80 % of white
    const QImage flat = filled(10, 10, qRgb(100, 100, 100));
    EXPECT_EQ(wallis(flat, {2, 2, 80, 50, 0, 10, 100, 100}).pixel(5, 5), qRgb(204, 204, 204));
    // the target mean and deviation are not interchangeable
    const QImage photo = samplePhoto(40, 30);
    EXPECT_GT(
        maxChannelDiff(wallis(photo, {2, 2, 50, 20, 50, 10, 50, 50}), wallis(photo, {2, 2, 20, 50, 50, 10, 50, 50})),
        5);
    // a wider window sees more
    EXPECT_GT(
        maxChannelDiff(wallis(photo, {2, 2, 50, 50, 50, 10, 50, 0}), wallis(photo, {6, 1, 50, 50, 50, 10, 50, 0})), 3);
}

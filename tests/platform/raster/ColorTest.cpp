#include "platform/raster/Color.h"
#include "platform/raster/Selection.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace platform::raster;
using testsupport::filled;
using testsupport::samplePhoto;

namespace {

QRgb px(const QImage &img, int x = 0, int y = 0)
{
    return img.pixel(x, y) & 0x00ffffffu;
}

QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0x00ffffffu;
}

QImage onePixel(int r, int g, int b)
{
    return filled(1, 1, qRgb(r, g, b));
}

struct ZeroCase {
    const char *name;
    std::function<QImage(const QImage &)> op;
};

class ZeroLeavesUnchanged : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroLeavesUnchanged, OnPhotoAndOnAlphaPicture)
{
    const QImage photo = samplePhoto(23, 17);
    const QImage out = GetParam().op(photo);
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(out, photo);

    QImage layer = photo.convertToFormat(QImage::Format_ARGB32);
    layer.setPixel(3, 4, qRgba(10, 20, 30, 77));
    EXPECT_EQ(GetParam().op(layer), layer);
}

INSTANTIATE_TEST_SUITE_P(
    Color, ZeroLeavesUnchanged,
    ::testing::Values(ZeroCase{"bcs", [](const QImage &i) { return brightnessContrastSaturation(i, {}); }},
                      ZeroCase{"contrast", [](const QImage &i) { return contrast(i, 0); }},
                      ZeroCase{"hsl", [](const QImage &i) { return hslShift(i, {}); }},
                      ZeroCase{"hslFullTurn",
                               [](const QImage &i) {
                                   return hslShift(i, {360, 0, 0});
                               }},
                      ZeroCase{"channels", [](const QImage &i) { return addChannels(i, {}); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Color, BrightnessGoesAtMostHalfwayAndKeepsOrder)
{
    EXPECT_EQ(px(brightnessContrastSaturation(onePixel(0, 100, 255), {100, 0, 0})), rgb(128, 178, 255));
    EXPECT_EQ(px(brightnessContrastSaturation(onePixel(200, 100, 0), {-100, 0, 0})), rgb(100, 50, 0));
    EXPECT_EQ(px(brightnessContrastSaturation(onePixel(200, 100, 0), {-50, 0, 0})), rgb(150, 75, 0));
}

TEST(Color, ContrastPivotsOnMidGrey)
{
    // Slope tan(67.5°) = 2.414 at +100, tan(22.5°) = 0.414 at -100.
    EXPECT_EQ(px(contrast(onePixel(128, 178, 78), 100)), rgb(128, 249, 7));
    EXPECT_EQ(px(contrast(onePixel(128, 178, 78), -100)), rgb(128, 149, 107));
    // The three-way adjustment uses the same contrast.
    EXPECT_EQ(brightnessContrastSaturation(samplePhoto(9, 7), {0, 70, 0}), contrast(samplePhoto(9, 7), 70));
}

TEST(Color, ParameterOrderOfTheThreeWayAdjustment)
{
    // Saturation does not move a grey pixel; brightness and contrast do.
    const QImage greyPixel = onePixel(178, 178, 178);
    EXPECT_EQ(px(brightnessContrastSaturation(greyPixel, {0, 0, 100})), rgb(178, 178, 178));
    EXPECT_NE(px(brightnessContrastSaturation(greyPixel, {100, 0, 0})), rgb(178, 178, 178));
    EXPECT_NE(px(brightnessContrastSaturation(greyPixel, {0, 100, 0})), rgb(178, 178, 178));
}

TEST(Color, SaturationScalesDistanceFromGrey)
{
    // grey of (200, 100, 100) = (77·200 + 150·100 + 29·100) / 256 = 130.1 -> 130
    EXPECT_EQ(px(brightnessContrastSaturation(onePixel(200, 100, 100), {0, 0, -100})), rgb(130, 130, 130));
    EXPECT_EQ(px(brightnessContrastSaturation(onePixel(200, 100, 100), {0, 0, 100})), rgb(255, 70, 70));
    // 130 + 70 · 1.449 = 231.4 and 130 − 30 · 1.449 = 86.5: both rounded to nearest
    EXPECT_EQ(px(brightnessContrastSaturation(onePixel(200, 100, 100), {0, 0, 45})), rgb(231, 87, 87));
}

TEST(Color, SaturationHasNoRoundingBias)
{
    // Over a grid of colours the rounded result may differ from the exact
    // grey + (c − grey)·(1 + s/100) by at most a level, and on average by
    // almost nothing: a floored fixed-point product would darken by half a level.
    QImage grid(16, 16, QImage::Format_RGB888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            grid.setPixel(x, y, qRgb(40 + 11 * x, 60 + 9 * y, 200 - 7 * x - 5 * y));
    for (int s : {-60, -20, 25, 45}) {
        const QImage out = brightnessContrastSaturation(grid, {0, 0, s});
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb in = grid.pixel(x, y), o = out.pixel(x, y);
                const int grey = (77 * qRed(in) + 150 * qGreen(in) + 29 * qBlue(in) + 128) >> 8;
                const int ci[3] = {qRed(in), qGreen(in), qBlue(in)}, co[3] = {qRed(o), qGreen(o), qBlue(o)};
                for (int c = 0; c < 3; ++c) {
                    const double exact = grey + (ci[c] - grey) * (1 + s / 100.0);
                    if (exact < 0.5 || exact > 254.5)
                        continue; // clamped
                    ASSERT_LE(std::abs(co[c] - exact), 1.0) << s;
                    sum += co[c] - exact;
                    ++n;
                }
            }
        EXPECT_LT(std::abs(sum / n), 0.15) << "saturation " << s;
    }
}

TEST(Color, HslShiftKnownColours)
{
    EXPECT_EQ(px(hslShift(onePixel(255, 0, 0), {120, 0, 0})), rgb(0, 255, 0));
    EXPECT_EQ(px(hslShift(onePixel(255, 0, 0), {-120, 0, 0})), rgb(0, 0, 255));
    EXPECT_EQ(px(hslShift(onePixel(255, 0, 0), {180, 0, 0})), rgb(0, 255, 255));
    // Lightness: -50 halves L, +50 goes halfway to white, greys stay grey.
    EXPECT_EQ(px(hslShift(onePixel(200, 200, 200), {0, 0, -50})), rgb(100, 100, 100));
    EXPECT_EQ(px(hslShift(onePixel(101, 101, 101), {0, 0, 50})), rgb(178, 178, 178));
    EXPECT_EQ(px(hslShift(onePixel(100, 100, 100), {0, 100, 0})), rgb(100, 100, 100));
    // Saturation -100: grey at the pixel's HSL lightness (max + min) / 2.
    EXPECT_EQ(px(hslShift(onePixel(200, 100, 100), {0, -100, 0})), rgb(150, 150, 150));
    // Parameter order: a hue shift alone keeps lightness, lightness alone keeps hue.
    const QImage dark = hslShift(onePixel(255, 0, 0), {0, 0, -50});
    EXPECT_EQ(px(dark), rgb(128, 0, 0));
}

TEST(Color, HslShiftWithoutHueAgreesWithTheFullConversion)
{
    // Hue 0 takes a shortcut; a hue of a millionth of a degree goes through H.
    const QImage photo = samplePhoto(40, 30);
    for (const auto &[s, l] : {std::pair{0, -50}, {0, 30}, {-40, 0}, {50, 0}, {-50, -30}, {35, 45}, {-100, 100}}) {
        const int d = testsupport::maxChannelDiff(hslShift(photo, {0, s, l}), hslShift(photo, {1e-6, s, l}));
        EXPECT_LE(d, 1) << s << " " << l;
    }
}

TEST(Color, ChannelAddClampsPerChannel)
{
    EXPECT_EQ(px(addChannels(onePixel(250, 5, 100), {10, -10, 35})), rgb(255, 0, 135));
    EXPECT_EQ(px(addChannels(onePixel(250, 5, 100), {-35, 0, 0})), rgb(215, 5, 100));
}

TEST(Color, GreyAndNegative)
{
    // (77·100 + 150·150 + 29·200) / 256 = 140.6, rounded to nearest
    EXPECT_EQ(px(grey(onePixel(100, 150, 200))), rgb(141, 141, 141));
    // pure colours: 76.7, 149.4, 28.9; greys and white stay exact
    EXPECT_EQ(px(grey(onePixel(255, 0, 0))), rgb(77, 77, 77));
    EXPECT_EQ(px(grey(onePixel(0, 255, 0))), rgb(149, 149, 149));
    EXPECT_EQ(px(grey(onePixel(0, 0, 255))), rgb(29, 29, 29));
    EXPECT_EQ(px(grey(onePixel(255, 255, 255))), rgb(255, 255, 255));
    EXPECT_EQ(px(grey(onePixel(37, 37, 37))), rgb(37, 37, 37));
    EXPECT_EQ(px(negative(onePixel(10, 20, 30))), rgb(245, 235, 225));
    QImage layer = filled(2, 1, qRgba(10, 20, 30, 40), QImage::Format_ARGB32);
    const QImage inv = negative(layer);
    EXPECT_EQ(inv.format(), QImage::Format_ARGB32);
    EXPECT_EQ(inv.pixel(1, 0), qRgba(245, 235, 225, 40));
    EXPECT_EQ(negative(negative(samplePhoto(8, 8))), samplePhoto(8, 8));
}

TEST(Color, ColorizeGivesHueAndKeepsLightness)
{
    // Hue 0, saturation 50 %, grey 102 (L = 0.4): q = L·1.5 = 0.6, p = 0.2.
    EXPECT_EQ(px(colorize(onePixel(102, 102, 102), {0, 50, 1.0})), rgb(153, 51, 51));
    EXPECT_EQ(px(colorize(onePixel(102, 102, 102), {120, 50, 1.0})), rgb(51, 153, 51));
    EXPECT_EQ(px(colorize(onePixel(102, 102, 102), {240, 50, 1.0})), rgb(51, 51, 153));
    // Saturation 0 leaves the grey level (times the factor).
    EXPECT_EQ(px(colorize(onePixel(100, 100, 100), {40, 0, 1.0})), rgb(100, 100, 100));
    EXPECT_EQ(px(colorize(onePixel(100, 100, 100), {40, 0, 2.0})), rgb(200, 200, 200));
    EXPECT_EQ(px(colorize(onePixel(200, 200, 200), {40, 0, 2.0})), rgb(255, 255, 255));
    // Only the grey level of the input counts.
    EXPECT_EQ(px(colorize(onePixel(141, 141, 141), {40, 50, 1.1})),
              px(colorize(onePixel(100, 150, 200), {40, 50, 1.1})));
}

TEST(Color, ColorizeHue255ScaleIsAFullTurnAt255)
{
    const QImage g = onePixel(128, 128, 128);
    EXPECT_EQ(px(colorizeHue255(g, 85, 50, 1.0)), px(colorize(g, {120, 50, 1.0})));
    EXPECT_EQ(px(colorizeHue255(g, 255, 50, 1.0)), px(colorize(g, {0, 50, 1.0})));
    EXPECT_EQ(px(colorizeHue255(g, 170, 50, 1.0)), px(colorize(g, {240, 50, 1.0})));
}

TEST(Color, NegativeInsideSelectedBandOnly)
{
    // RGB32 comes back as RGB888: the blend must still work.
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        const QImage photo = samplePhoto(20, 12).convertToFormat(format);
        Selection band = Selection::rectangle(photo.size(), QRect(QPoint(4, 4), QSize(12, 4)));
        band.invert();
        const QImage out = withinSelection(photo, band, [](const QImage &i) { return negative(i); });
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) {
                const bool middle = x >= 4 && x < 16 && y >= 4 && y < 8;
                const QRgb o = photo.pixel(x, y);
                const QRgb expected = middle ? o : qRgb(255 - qRed(o), 255 - qGreen(o), 255 - qBlue(o));
                ASSERT_EQ(out.pixel(x, y), expected) << x << "," << y;
            }
    }
}

} // namespace

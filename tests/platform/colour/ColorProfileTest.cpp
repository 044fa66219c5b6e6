// Colour profiles: which ones need no conversion, their names, and the pixel layouts
// converting alike.
#include "platform/colour/ColorProfile.h"
#include "tests/support/ColourFiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

using namespace platform::colour;

namespace {

// The curve is light = level ^ gamma, with D50 as the white point. The result is the serialized
// profile, so the caller has no Little CMS handle to release.
QByteArray greyProfile(double gamma)
{
    cmsToneCurve *curve = cmsBuildGamma(nullptr, gamma);
    cmsHPROFILE h = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    // The bytes are taken while the profile is open. The profile holds its own copy of the curve,
    // which is why the curve is freed separately.
    const QByteArray b = testsupport::savedProfile(h);
    cmsCloseProfile(h);
    cmsFreeToneCurve(curve);
    return b;
}

} // namespace

TEST(ColorProfile, TellsSrgbFromOtherSpacesAndNamesThem)
{
    // 200 bytes are more than the 128 of an ICC header, so this one has to be refused for its
    // content and not for being too short.
    const QByteArray garbage = QByteArray(200, 'x');
    QByteArray truncated = testsupport::adobeRgbProfile();
    truncated.truncate(truncated.size() / 2);
    // The two flags are not opposites: sRGB needs no conversion, other usable spaces convert, and
    // CMYK or broken data gives false for both. The two profiles built on sRGB's primaries differ
    // only in gamma, so the curve has to be examined as well. An empty name means that no
    // description is expected.
    struct Case {
        const char *what;
        QByteArray icc;
        bool srgb, converts; // for RGB rows
        QString name;
    } cases[] = {
        {"ours", srgbProfile(), true, false, QStringLiteral("sRGB")},
        {"Little CMS's", testsupport::lcmsSrgbProfile(), true, false, QStringLiteral("sRGB built-in")},
        {"built from sRGB's primaries", buildRgbProfile({}, 0), true, false, QString()},
        {"sRGB primaries, gamma 2.2", buildRgbProfile({}, 2.2), false, true, QString()},
        {"Adobe RGB", testsupport::adobeRgbProfile(), false, true, QStringLiteral("Adobe RGB (1998)")},
        {"Display P3", testsupport::displayP3Profile(), false, true, QStringLiteral("Display P3")},
        {"grey, gamma 1.8", greyProfile(1.8), false, true, QStringLiteral("gray built-in")},
        {"CMYK", testsupport::cmykProfile(), false, false, QStringLiteral("Test CMYK")},
        {"garbage", garbage, false, false, QString()},
        {"truncated", truncated, false, false, QString()},
        {"none", QByteArray(), false, false, QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isSrgbLike(c.icc), c.srgb) << c.what;
        EXPECT_EQ(profileDescription(c.icc), c.name) << c.what;
        // A null conversion means either that nothing needs doing or that the profile can't serve
        // RGB rows; isSrgbLike above tells the two apart.
        EXPECT_EQ(!SrgbConversion(c.icc, PixelLayout::Rgb24).isNull(), c.converts) << c.what;
    }
    EXPECT_LT(srgbProfile().size(), 1024); // a small marker in every JPEG we write
    EXPECT_TRUE(describesCmyk(testsupport::cmykProfile()));
    EXPECT_FALSE(describesCmyk(srgbProfile()));
}

TEST(ColorProfile, LayoutsConvertAlikeAndKeepAlpha)
{
    const QByteArray p3 = testsupport::displayP3Profile();
    QImage rgb(64, 16, QImage::Format_RGB888);
    QImage argb(64, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // Red runs from 0 to 252 and green from 0 to 240, while blue wraps at 256. The alpha
            // below, x · 37 modulo 256, differs in all 64 columns: x = 7 gives 259 - 256 = 3.
            const int r = x * 4, g = y * 16, b = (x * y) % 256;
            rgb.setPixel(x, y, qRgb(r, g, b));
            argb.setPixel(x, y, qRgba(r, g, b, (x * 37) % 256));
        }
    // Shares its pixels with `rgb` until that is written to, then keeps the unconverted ones for
    // the comparisons below.
    const QImage before = rgb;
    QImage separate(rgb.size(), QImage::Format_RGB888);
    const SrgbConversion conversion(p3, PixelLayout::Rgb24);
    ASSERT_FALSE(conversion.isNull());
    // Must run before convertToSrgb overwrites `rgb`, as these rows are its source. The last
    // argument counts pixels, not bytes: 64 here for 192 bytes.
    for (int y = 0; y < 16; ++y)
        conversion.convertRow(rgb.constScanLine(y), separate.scanLine(y), 64);
    ASSERT_TRUE(convertToSrgb(rgb, p3));
    ASSERT_TRUE(convertToSrgb(argb, p3));
    EXPECT_EQ(rgb, separate); // in place as from another buffer
    EXPECT_NE(rgb, before);
    int changed = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = argb.pixel(x, y), c = rgb.pixel(x, y);
            ASSERT_EQ(qAlpha(a), (x * 37) % 256) << x << "," << y;
            // The sum over the three channels may be 1, so the layouts may differ by one level in
            // one channel. Alpha, checked just above, has no such leeway.
            ASSERT_LE(std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) + std::abs(qBlue(a) - qBlue(c)), 1)
                << x << "," << y;
            changed += c != before.pixel(x, y);
        }
    // More than 512 of the 1024 pixels must have moved; two layouts that both did nothing would
    // agree as well.
    EXPECT_GT(changed, 64 * 16 / 2);

    // Other formats are made RGB888 first; sRGB leaves the picture as it is.
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(100);
    EXPECT_TRUE(convertToSrgb(grey, p3));
    EXPECT_EQ(grey.format(), QImage::Format_RGB888);
    QImage same = before;
    // False reports that there was nothing to convert, and the picture must then be bit for bit
    // the same.
    EXPECT_FALSE(convertToSrgb(same, srgbProfile()));
    EXPECT_EQ(same, before);
}

TEST(ColorProfile, GreyProfilesServeRgbRows)
{
    // Gamma 1.8 grey: level 128 is 0.289 of full light, which sRGB writes as 147.
    const QByteArray grey = greyProfile(1.8);
    for (const QImage::Format f : {QImage::Format_RGB888, QImage::Format_ARGB32}) {
        QImage image(4, 1, f);
        const int levels[4] = {0, 64, 128, 255};
        // RGB888 has no room for the alpha of 200 and drops it, so it is checked only for ARGB32.
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, 0, qRgba(levels[x], levels[x], levels[x], 200));
        ASSERT_TRUE(convertToSrgb(image, grey));
        const QRgb mid = image.pixel(2, 0);
        // Only red is held to the expected level; green and blue are held to red, so that a colour
        // cast is caught separately from a wrong curve.
        EXPECT_NEAR(qRed(mid), 147, 2) << f;
        EXPECT_NEAR(qGreen(mid), qRed(mid), 1) << f;
        EXPECT_NEAR(qBlue(mid), qRed(mid), 1) << f;
        // Black and white are exact, without the tolerance that the middle level gets.
        EXPECT_EQ(qRed(image.pixel(0, 0)), 0) << f;
        EXPECT_EQ(qRed(image.pixel(3, 0)), 255) << f;
        if (f == QImage::Format_ARGB32)
            EXPECT_EQ(qAlpha(mid), 200);
    }
}

TEST(ColorProfile, InvertedCmykIsCmykTheOtherWayUp)
{
    const SrgbConversion plain(testsupport::cmykProfile(), PixelLayout::Cmyk32);
    const SrgbConversion inverted(testsupport::cmykProfile(), PixelLayout::InvertedCmyk32);
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(inverted.isNull());
    // Profile and layout must have the same number of channels: CMYK for RGB rows and RGB for CMYK
    // rows both give a null conversion.
    EXPECT_TRUE(SrgbConversion(testsupport::cmykProfile(), PixelLayout::Rgb24).isNull());
    EXPECT_TRUE(SrgbConversion(testsupport::adobeRgbProfile(), PixelLayout::Cmyk32).isNull());
    std::vector<uchar> cmyk, flipped;
    // 18 values of i with three of k make 54 pixels. For i = 15 and k = 0 the pixel is 15, 240, 7,
    // 0 and its flipped twin 240, 15, 248, 255.
    for (int i = 0; i < 256; i += 15)
        for (const int k : {0, 80, 255}) {
            const uchar px[4] = {uchar(i), uchar(255 - i), uchar(i / 2), uchar(k)};
            for (uchar v : px) {
                cmyk.push_back(v);
                flipped.push_back(uchar(255 - v));
            }
        }
    const int n = int(cmyk.size() / 4);
    // Four bytes go in for each pixel and three come out, so the output buffers are sized by pixel
    // count and not by input size.
    std::vector<uchar> a(size_t(n) * 3), b(size_t(n) * 3);
    plain.convertRow(cmyk.data(), a.data(), n);
    inverted.convertRow(flipped.data(), b.data(), n);
    // No tolerance: the inverted layout must give the very same bytes as the plain one.
    EXPECT_EQ(a, b);
    // No ink is white paper.
    const uchar none[4] = {0, 0, 0, 0};
    uchar white[3];
    plain.convertRow(none, white, 1);
    // 750 of a possible 765, which leaves 15 levels in all for a white that is slightly off.
    EXPECT_GE(int(white[0]) + white[1] + white[2], 3 * 250);
}

TEST(ColorProfile, MatrixShaperTablesAgreeWithLittleCms)
{
    // Steps of 17 reach both 0 and 255, giving 16 levels a channel and 4096 colours; the greys
    // bring it to 4352.
    std::vector<uchar> colours;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17)
                colours.insert(colours.end(), {uchar(r), uchar(g), uchar(b)});
    for (int v = 0; v < 256; ++v) // every grey: the dark end is where tables lose most
        colours.insert(colours.end(), {uchar(v), uchar(v), uchar(v)});
    const int n = int(colours.size() / 3);
    for (const QByteArray &icc :
         {testsupport::adobeRgbProfile(), testsupport::displayP3Profile(), buildRgbProfile({}, 1.8)}) {
        // The reference is a direct Little CMS transform. Its intent and black point compensation
        // are part of the expected values: with others the numbers would shift and the comparison
        // would mean something else.
        cmsHPROFILE in = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                             cmsFLAGS_BLACKPOINTCOMPENSATION);
        ASSERT_NE(t, nullptr);
        std::vector<uchar> expected(colours.size()), ours(colours.size());
        cmsDoTransform(t, colours.data(), expected.data(), cmsUInt32Number(n));
        cmsDeleteTransform(t);
        cmsCloseProfile(srgb);
        cmsCloseProfile(in);
        SrgbConversion(icc, PixelLayout::Rgb24).convertRow(colours.data(), ours.data(), n);
        // The message gives the colour's index: below 4096 it is 256 · r + 16 · g + b in steps of
        // 17, above that 4096 plus the grey level. For i = 4097 it says colour 1365, channel 2:
        // the blue of (85, 85, 85).
        for (size_t i = 0; i < colours.size(); ++i)
            ASSERT_LE(std::abs(int(ours[i]) - int(expected[i])), 1)
                << profileDescription(icc).toStdString() << " colour " << i / 3 << " channel " << i % 3;
    }
}

// A picture with alpha saved in a format without it looks as it is shown: over white,
// half-transparent pixels blended, opaque ones as they were.
#include "platform/codec/PictureIO.h"
#include "platform/raster/Flatten.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace {

// 32 × 32: transparent (black underneath, as most files store it), half-transparent
// black, half-transparent red, opaque dark blue, in four columns of 8.
QImage cutOut()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    const QRgb columns[] = {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 128), qRgba(255, 0, 0, 128), qRgba(0, 0, 100, 255)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            img.setPixel(x, y, columns[x / 8]);
    return img;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(Transparency, FlattenedOntoWhiteRoundedToNearest)
{
    const QImage flat = platform::flattenOntoWhite(cutOut());
    ASSERT_EQ(flat.format(), QImage::Format_RGB888);
    EXPECT_EQ(flat.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(flat.pixel(12, 4), qRgb(127, 127, 127)); // 255 · 127 / 255
    EXPECT_EQ(flat.pixel(20, 4), qRgb(255, 127, 127));
    EXPECT_EQ(flat.pixel(28, 4), qRgb(0, 0, 100));
    // Without alpha nothing is copied or changed.
    const QImage photo = testsupport::samplePhoto(8, 8);
    EXPECT_EQ(platform::flattenOntoWhite(photo).constBits(), photo.constBits());
}

TEST(Transparency, FormatsWithoutAlphaSaveItOverWhite)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("transparency"));
    const struct {
        const char *ext;
        int tolerance; // JPEG's loss; 0 for the lossless ones
        bool grey;     // written grey (or black and white)
    } formats[] = {{"jpg", 6, false}, {"bmp", 0, false}, {"pcx", 0, false},
                   {"ppm", 0, false}, {"pgm", 1, true},  {"wbmp", 0, true}};
    const QImage expected = platform::flattenOntoWhite(cutOut());
    for (const auto &f : formats) {
        const QString path = dir + QStringLiteral("/cut.") + QLatin1String(f.ext);
        ASSERT_EQ(platform::writePicture(cutOut(), path), QString()) << f.ext;
        const platform::ReadResult r = platform::readPicture(path);
        ASSERT_TRUE(r.ok()) << f.ext << ": " << r.error.toStdString();
        // Where it was transparent the file is white, never black.
        EXPECT_LE(channelDistance(r.image.pixel(4, 16), qRgb(255, 255, 255)), f.tolerance) << f.ext;
        if (QLatin1String(f.ext) == QLatin1String("wbmp"))
            continue; // one bit a pixel: only white and black
        for (const int x : {12, 20, 28}) {
            const QRgb want =
                f.grey ? qRgb(qGray(expected.pixel(x, 16)), qGray(expected.pixel(x, 16)), qGray(expected.pixel(x, 16)))
                       : expected.pixel(x, 16);
            EXPECT_LE(channelDistance(r.image.pixel(x, 16), want), f.tolerance + (f.grey ? 1 : 0))
                << f.ext << " x=" << x << " " << std::hex << r.image.pixel(x, 16);
        }
    }
    // PNG keeps the alpha itself.
    const QString png = dir + QStringLiteral("/cut.png");
    ASSERT_EQ(platform::writePicture(cutOut(), png), QString());
    EXPECT_EQ(qAlpha(platform::readPicture(png).image.pixel(4, 16)), 0);
}

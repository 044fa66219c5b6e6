// The TIFF reader on files written here with libtiff: planar and chunky, strips
// and tiles, 1..32-bit integer, signed and floating-point samples, palette, CMYK
// (plain and JPEG), YCbCr JPEG, CIE and ICC Lab, BigTIFF, alpha and orientation;
// broken files give libtiff's text and print nothing; decoding is repeatable and
// safe on several threads.
#include "CodecFixtures.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include <tiffio.h>
#include <unistd.h>

namespace {

struct TiffSpec {
    int width = 5, height = 4;
    int samples = 3;
    int bits = 8;
    int format = SAMPLEFORMAT_UINT;
    int photometric = PHOTOMETRIC_RGB;
    bool planar = false;
    int tile = 0; // tile side (multiple of 16), 0 for strips
    int rowsPerStrip = 2;
    int compression = COMPRESSION_NONE;
    bool bigTiff = false;
    std::function<void(TIFF *)> moreTags;
    // The raw value of sample c at (x, y), in the file's bits (floats as their bit pattern).
    std::function<std::uint64_t(int c, int x, int y)> sample;
};

// Packs one row (or a tile's row) of `count` pixels of the samples in `first..first+n`.
void packRow(const TiffSpec &s, int y, int x0, int count, int first, int n, std::vector<uchar> &out)
{
    const std::uint64_t bitsRow = std::uint64_t(count) * n * s.bits;
    out.assign(size_t((bitsRow + 7) / 8), 0);
    std::uint64_t bit = 0;
    for (int x = x0; x < x0 + count; ++x)
        for (int c = first; c < first + n; ++c) {
            const std::uint64_t v = x < s.width && y < s.height ? s.sample(c, x, y) : 0;
            if (s.bits % 8 == 0) {
                // Whole bytes go in the machine's order; libtiff swaps if it must.
                std::memcpy(out.data() + bit / 8, &v, size_t(s.bits / 8));
            } else {
                for (int b = s.bits - 1; b >= 0; --b, ++bit)
                    if ((v >> b) & 1)
                        out[size_t(bit / 8)] |= uchar(0x80 >> (bit % 8));
                continue;
            }
            bit += std::uint64_t(s.bits);
        }
}

QByteArray writeTiff(const TiffSpec &s)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + QStringLiteral("/t.tif")).toLocal8Bit();
    TIFF *tif = TIFFOpen(path.constData(), s.bigTiff ? "w8" : "w");
    EXPECT_NE(tif, nullptr);
    if (!tif)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(s.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(s.height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(s.samples));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, std::uint16_t(s.bits));
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, std::uint16_t(s.format));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, std::uint16_t(s.photometric));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, std::uint16_t(s.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, std::uint16_t(s.compression));
    if (s.tile) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, std::uint32_t(s.tile));
        TIFFSetField(tif, TIFFTAG_TILELENGTH, std::uint32_t(s.tile));
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, std::uint32_t(s.rowsPerStrip));
    }
    if (s.moreTags)
        s.moreTags(tif);
    const int planes = s.planar ? s.samples : 1, perPlane = s.planar ? 1 : s.samples;
    std::vector<uchar> row;
    if (!s.tile) {
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < s.height; ++y) {
                packRow(s, y, 0, s.width, p * perPlane, perPlane, row);
                EXPECT_EQ(TIFFWriteScanline(tif, row.data(), std::uint32_t(y), std::uint16_t(p)), 1);
            }
    } else {
        for (int p = 0; p < planes; ++p)
            for (int ty = 0; ty < s.height; ty += s.tile)
                for (int tx = 0; tx < s.width; tx += s.tile) {
                    std::vector<uchar> tile;
                    for (int y = ty; y < ty + s.tile; ++y) {
                        packRow(s, y, tx, s.tile, p * perPlane, perPlane, row);
                        tile.insert(tile.end(), row.begin(), row.end());
                    }
                    EXPECT_GE(
                        TIFFWriteTile(tif, tile.data(), std::uint32_t(tx), std::uint32_t(ty), 0, std::uint16_t(p)), 0);
                }
    }
    TIFFClose(tif);
    QFile f(QString::fromLocal8Bit(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

platform::ReadResult readTiff(const QByteArray &bytes)
{
    return platform::readPictureData(bytes, QStringLiteral("t.tif"));
}

QImage decodeTwice(const QByteArray &bytes)
{
    const platform::ReadResult a = readTiff(bytes), b = readTiff(bytes);
    EXPECT_TRUE(a.ok()) << a.error.toStdString();
    EXPECT_EQ(a.format, QStringLiteral("tiff"));
    EXPECT_EQ(a.image, b.image) << "two decodes of the same file differ";
    return a.image;
}

void expectClose(QRgb got, QRgb want, int tolerance, const char *what)
{
    EXPECT_NEAR(qRed(got), qRed(want), tolerance) << what;
    EXPECT_NEAR(qGreen(got), qGreen(want), tolerance) << what;
    EXPECT_NEAR(qBlue(got), qBlue(want), tolerance) << what;
}

int to8(std::uint64_t v, int bits)
{
    return int(std::lround(double(v) * 255.0 / (std::ldexp(1.0, bits) - 1)));
}

std::uint64_t floatBits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Integer RGB(A) and grey in every arrangement: each pixel must read as its samples scaled to 8 bits.
struct Arrangement {
    const char *name;
    int samples, bits, photometric;
    bool planar;
    int tile;
    int compression;
    bool bigTiff;
};

class TiffArrangements : public ::testing::TestWithParam<Arrangement> {};

TEST_P(TiffArrangements, EverySampleLandsScaledWhereItBelongs)
{
    const Arrangement &a = GetParam();
    TiffSpec s;
    s.width = 21;
    s.height = 19;
    s.samples = a.samples;
    s.bits = a.bits;
    s.photometric = a.photometric;
    s.planar = a.planar;
    s.tile = a.tile;
    s.compression = a.compression;
    s.bigTiff = a.bigTiff;
    const std::uint64_t top = (std::uint64_t(1) << a.bits) - 1;
    s.sample = [top](int c, int x, int y) {
        return (std::uint64_t(x) * 2654435761u + std::uint64_t(y) * 40503u + c * 977u) % (top + 1);
    };
    if (a.samples == 4)
        s.moreTags = [](TIFF *t) {
            const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
        };
    if (a.samples == 2)
        s.moreTags = [](TIFF *t) {
            const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
        };
    const QImage img = decodeTwice(writeTiff(s));
    ASSERT_EQ(img.size(), QSize(s.width, s.height)) << a.name;
    const bool alpha = a.samples == 4 || a.samples == 2;
    EXPECT_EQ(img.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888) << a.name;
    const bool grey = a.photometric == PHOTOMETRIC_MINISBLACK;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const int r = to8(s.sample(0, x, y), a.bits);
            const int g = grey ? r : to8(s.sample(1, x, y), a.bits);
            const int b = grey ? r : to8(s.sample(2, x, y), a.bits);
            const int al = alpha ? to8(s.sample(grey ? 1 : 3, x, y), a.bits) : 255;
            ASSERT_EQ(img.pixel(x, y), qRgba(r, g, b, al)) << a.name << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Tiff, TiffArrangements,
    ::testing::Values(Arrangement{"planar16rgb", 3, 16, PHOTOMETRIC_RGB, true, 0, COMPRESSION_NONE, false},
                      Arrangement{"planar16rgba", 4, 16, PHOTOMETRIC_RGB, true, 0, COMPRESSION_LZW, false},
                      Arrangement{"chunky16rgb", 3, 16, PHOTOMETRIC_RGB, false, 0, COMPRESSION_ADOBE_DEFLATE, false},
                      Arrangement{"tiled16rgb", 3, 16, PHOTOMETRIC_RGB, false, 16, COMPRESSION_NONE, false},
                      Arrangement{"tiledPlanar16rgba", 4, 16, PHOTOMETRIC_RGB, true, 16, COMPRESSION_LZW, false},
                      Arrangement{"grey12", 1, 12, PHOTOMETRIC_MINISBLACK, false, 0, COMPRESSION_NONE, false},
                      Arrangement{"grey4", 1, 4, PHOTOMETRIC_MINISBLACK, false, 0, COMPRESSION_PACKBITS, false},
                      Arrangement{"greyAlpha8", 2, 8, PHOTOMETRIC_MINISBLACK, false, 0, COMPRESSION_NONE, false},
                      Arrangement{"rgb32", 3, 32, PHOTOMETRIC_RGB, false, 0, COMPRESSION_NONE, false},
                      Arrangement{"rgb10", 3, 10, PHOTOMETRIC_RGB, false, 0, COMPRESSION_LZW, false},
                      Arrangement{"bigTiff8", 3, 8, PHOTOMETRIC_RGB, false, 0, COMPRESSION_NONE, true},
                      Arrangement{"bigTiffTiled16", 4, 16, PHOTOMETRIC_RGB, true, 16, COMPRESSION_ADOBE_DEFLATE, true}),
    [](const ::testing::TestParamInfo<Arrangement> &i) { return std::string(i.param.name); });

TEST(TiffSamples, SignedAndFloatingPointGreyAndMinIsWhite)
{
    TiffSpec s;
    s.width = 4;
    s.height = 1;
    s.samples = 1;
    s.photometric = PHOTOMETRIC_MINISBLACK;

    // Signed 16-bit: full scale is 32767, below zero is black.
    s.bits = 16;
    s.format = SAMPLEFORMAT_INT;
    const std::int16_t ints[] = {32767, 16384, 0, -5};
    s.sample = [&](int, int x, int) { return std::uint64_t(std::uint16_t(ints[x])); };
    QImage img = decodeTwice(writeTiff(s));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(3, 0), qRgb(0, 0, 0));

    // 32-bit float: 0..1, outside clipped.
    s.bits = 32;
    s.format = SAMPLEFORMAT_IEEEFP;
    const float floats[] = {1.0f, 0.5f, -2.0f, 7.0f};
    s.sample = [&](int, int x, int) { return floatBits(floats[x]); };
    img = decodeTwice(writeTiff(s));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(3, 0), qRgb(255, 255, 255));

    // 1-bit min-is-white (fax style): 1 is black.
    s.bits = 1;
    s.format = SAMPLEFORMAT_UINT;
    s.photometric = PHOTOMETRIC_MINISWHITE;
    s.sample = [](int, int x, int) { return std::uint64_t(x & 1); };
    img = decodeTwice(writeTiff(s));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
}

// Fax files are bilevel TIFF under their own extensions: each compression a fax
// program writes must read as black on white, by name and from a file on disk.
TEST(TiffSamples, FaxFilesUnderEveryExtensionTheDialogLists)
{
    TiffSpec s;
    s.width = 40;
    s.height = 9;
    s.samples = 1;
    s.bits = 1;
    s.photometric = PHOTOMETRIC_MINISWHITE;
    s.rowsPerStrip = 9;
    s.sample = [](int, int x, int y) { return std::uint64_t((x / 3 + y) & 1); };
    const int compressions[] = {COMPRESSION_CCITTFAX3, COMPRESSION_CCITTFAX4, COMPRESSION_CCITTRLE};
    QTemporaryDir dir;
    for (const int compression : compressions) {
        s.compression = compression;
        const QByteArray bytes = writeTiff(s);
        for (const char *suffix : {"fax", "g3n", "g3f", "xif", "FAX"}) {
            const QString name = QStringLiteral("page.%1").arg(QLatin1String(suffix));
            SCOPED_TRACE(QStringLiteral("%1, compression %2").arg(name).arg(compression).toStdString());
            EXPECT_TRUE(platform::isReadablePictureName(name));
            const QString path = dir.filePath(name);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
            f.close();
            const platform::ReadResult r = platform::readPicture(path);
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_EQ(r.format, QStringLiteral("tiff"));
            EXPECT_EQ(platform::readPictureHeader(path).width, s.width);
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x)
                    ASSERT_EQ(r.image.pixel(x, y), s.sample(0, x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                        << x << "," << y;
        }
    }
    // A photo saved under one of these names is a TIFF that reads back.
    const QString saved = dir.filePath(QStringLiteral("copy.g3f"));
    QImage photo(6, 4, QImage::Format_RGB888);
    photo.fill(qRgb(10, 200, 30));
    ASSERT_EQ(platform::writePicture(photo, saved), QString());
    const platform::ReadResult back = platform::readPicture(saved);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.format, QStringLiteral("tiff"));
    EXPECT_EQ(back.image.pixel(5, 3), qRgb(10, 200, 30));
}

TEST(TiffColour, LabWhiteIsWhiteAndGreyStaysNeutral)
{
    struct Case {
        const char *name;
        int photometric, bits;
        std::uint64_t white[3], mid[3];
    };
    const Case cases[] = {
        {"cielab8", PHOTOMETRIC_CIELAB, 8, {255, 0, 0}, {128, 0, 0}},
        {"cielab16", PHOTOMETRIC_CIELAB, 16, {65535, 0, 0}, {32896, 0, 0}},
        {"icclab8", PHOTOMETRIC_ICCLAB, 8, {255, 128, 128}, {128, 128, 128}},
    };
    for (const Case &c : cases) {
        TiffSpec s;
        s.width = 2;
        s.height = 1;
        s.photometric = c.photometric;
        s.bits = c.bits;
        s.sample = [&](int ch, int x, int) { return x == 0 ? c.white[ch] : c.mid[ch]; };
        const QImage img = decodeTwice(writeTiff(s));
        ASSERT_FALSE(img.isNull()) << c.name;
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)) << c.name;
        // L* = 50.2 is sRGB grey 119..120, with no colour cast.
        const QRgb mid = img.pixel(1, 0);
        EXPECT_NEAR(qRed(mid), 120, 1) << c.name;
        EXPECT_EQ(qRed(mid), qGreen(mid)) << c.name;
        EXPECT_EQ(qGreen(mid), qBlue(mid)) << c.name;
    }
    // A red in Lab (L 53.2, a 80.1, b 67.2) is sRGB red.
    TiffSpec s;
    s.width = 1;
    s.height = 1;
    s.photometric = PHOTOMETRIC_CIELAB;
    s.bits = 8;
    // With a D65 white point no adaptation is needed: the classic sRGB red.
    s.moreTags = [](TIFF *t) {
        float white[2] = {0.3127f, 0.3290f};
        TIFFSetField(t, TIFFTAG_WHITEPOINT, white);
    };
    s.sample = [](int ch, int, int) { return ch == 0 ? 136u : ch == 1 ? 80u : 67u; };
    const QImage red = decodeTwice(writeTiff(s));
    ASSERT_FALSE(red.isNull());
    expectClose(red.pixel(0, 0), qRgb(255, 0, 0), 12, "Lab red");
}

TEST(TiffColour, PaletteCmykYcbcrJpegAndAssociatedAlpha)
{
    // 4-bit palette with 16-bit colour map entries.
    TiffSpec p;
    p.width = 3;
    p.height = 2;
    p.samples = 1;
    p.bits = 4;
    p.photometric = PHOTOMETRIC_PALETTE;
    p.moreTags = [](TIFF *t) {
        static std::uint16_t r[16], g[16], b[16];
        for (int i = 0; i < 16; ++i) {
            r[i] = std::uint16_t(i * 4369);
            g[i] = std::uint16_t(65535 - i * 4369);
            b[i] = 0x8080;
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, r, g, b);
    };
    p.sample = [](int, int x, int y) { return std::uint64_t(x + 3 * y) * 3; };
    QImage img = decodeTwice(writeTiff(p));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 128));
    EXPECT_EQ(img.pixel(2, 1), qRgb(255, 0, 128));

    // 16-bit CMYK: C full is cyan, K half is a mid grey.
    TiffSpec k;
    k.width = 2;
    k.height = 1;
    k.samples = 4;
    k.bits = 16;
    k.photometric = PHOTOMETRIC_SEPARATED;
    k.sample = [](int c, int x, int) -> std::uint64_t { return x == 0 ? (c == 0 ? 65535 : 0) : (c == 3 ? 32896 : 0); };
    img = decodeTwice(writeTiff(k));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(127, 127, 127));

    // 8-bit CMYK and YCbCr, JPEG-compressed: flat colours come back close.
    k.bits = 8;
    k.width = 16;
    k.height = 16;
    k.rowsPerStrip = 16;
    k.compression = COMPRESSION_JPEG;
    k.sample = [](int c, int, int) -> std::uint64_t { return c == 1 ? 255 : 0; }; // magenta
    img = decodeTwice(writeTiff(k));
    ASSERT_FALSE(img.isNull());
    expectClose(img.pixel(5, 5), qRgb(255, 0, 255), 4, "CMYK JPEG");

    TiffSpec y;
    y.width = 16;
    y.height = 16;
    y.rowsPerStrip = 16;
    y.compression = COMPRESSION_JPEG;
    y.photometric = PHOTOMETRIC_YCBCR;
    y.moreTags = [](TIFF *t) { TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB); };
    y.sample = [](int c, int, int) -> std::uint64_t { return c == 0 ? 200 : c == 1 ? 40 : 90; };
    img = decodeTwice(writeTiff(y));
    ASSERT_FALSE(img.isNull());
    expectClose(img.pixel(8, 8), qRgb(200, 40, 90), 4, "YCbCr JPEG");

    // Premultiplied alpha comes back straight.
    TiffSpec a;
    a.width = 1;
    a.height = 1;
    a.samples = 4;
    a.moreTags = [](TIFF *t) {
        const std::uint16_t extra[] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    };
    a.sample = [](int c, int, int) -> std::uint64_t { return c == 3 ? 128 : c == 0 ? 100 : 0; };
    img = decodeTwice(writeTiff(a));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(0, 0), qRgba(199, 0, 0, 128));
}

TEST(TiffLayout, OrientationAndSubsampledYcbcrThroughTheRgbaReader)
{
    // Orientation 6: the stored rows are the picture turned a quarter to the left.
    TiffSpec s;
    s.width = 3;
    s.height = 2;
    s.moreTags = [](TIFF *t) { TIFFSetField(t, TIFFTAG_ORIENTATION, std::uint16_t(ORIENTATION_RIGHTTOP)); };
    s.sample = [](int c, int x, int y) -> std::uint64_t {
        return c == 0 ? std::uint64_t(x * 100) : std::uint64_t(y * 200);
    };
    QImage img = decodeTwice(writeTiff(s));
    ASSERT_EQ(img.size(), QSize(2, 3));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));       // stored (0,0)
    EXPECT_EQ(img.pixel(0, 2), qRgb(200, 200, 200)); // stored (2,1)

    // Uncompressed 2×2-subsampled YCbCr: one grey block per 2×2 pixels.
    TiffSpec y;
    y.width = 4;
    y.height = 2;
    y.photometric = PHOTOMETRIC_YCBCR;
    y.moreTags = [](TIFF *t) { TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, 2, 2); };
    // Data units: 4 luma + Cb + Cr per 2×2 block, written here as raw bytes.
    const QByteArray raw = [] {
        QTemporaryDir dir;
        const QByteArray path = (dir.path() + QStringLiteral("/y.tif")).toLocal8Bit();
        TIFF *t = TIFFOpen(path.constData(), "w");
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2u);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, std::uint16_t(PHOTOMETRIC_YCBCR));
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 2u);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, std::uint16_t(PLANARCONFIG_CONTIG));
        const uchar units[12] = {255, 255, 255, 255, 128, 128, 0, 0, 0, 0, 128, 128};
        TIFFWriteRawStrip(t, 0, const_cast<uchar *>(units), 12);
        TIFFClose(t);
        QFile f(QString::fromLocal8Bit(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    img = decodeTwice(raw);
    ASSERT_EQ(img.size(), QSize(4, 2));
    EXPECT_NEAR(qRed(img.pixel(0, 0)), 255, 2);
    EXPECT_NEAR(qGreen(img.pixel(3, 1)), 0, 2);
}

// Runs `f` with the process's standard error going to a file; returns what was printed.
std::string stderrOf(const std::function<void()> &f)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + QStringLiteral("/err")).toLocal8Bit();
    std::fflush(stderr);
    const int saved = dup(2);
    FILE *sink = std::fopen(path.constData(), "w");
    dup2(fileno(sink), 2);
    f();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    QFile in(QString::fromLocal8Bit(path));
    in.open(QIODevice::ReadOnly);
    return in.readAll().toStdString();
}

TEST(TiffErrors, BrokenFilesSayWhyAndPrintNothing)
{
    TiffSpec s;
    s.width = 40;
    s.height = 30;
    s.rowsPerStrip = 30;
    s.compression = COMPRESSION_LZW;
    s.sample = [](int c, int x, int y) -> std::uint64_t { return std::uint64_t((x * 7 + y * 3 + c) & 255); };
    const QByteArray good = writeTiff(s);
    ASSERT_TRUE(readTiff(good).ok());

    // The strip's data cut short, a directory offset past the end, a cut header.
    QByteArray cutStrip = good;
    {
        // Stored data sits between the header and the directory: zero most of it.
        const std::uint32_t dirOffset = std::uint32_t(uchar(good[4])) | std::uint32_t(uchar(good[5])) << 8
                                        | std::uint32_t(uchar(good[6])) << 16 | std::uint32_t(uchar(good[7])) << 24;
        for (std::uint32_t i = 12; i + 1 < dirOffset; ++i)
            cutStrip[qsizetype(i)] = char(0xff);
    }
    QByteArray farDirectory = good;
    farDirectory[7] = char(0x7f);
    const QByteArray cases[] = {cutStrip, farDirectory, good.left(6), good.left(good.size() - 40)};
    std::string printed = stderrOf([&] {
        for (const QByteArray &c : cases) {
            const platform::ReadResult r = readTiff(c);
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("Не удалось открыть файл «t.tif»: ")))
                << r.error.toStdString();
        }
    });
    EXPECT_EQ(printed, "");
    const platform::ReadResult bad = readTiff(cutStrip);
    // libtiff's own words follow our prefix.
    EXPECT_TRUE(bad.error.endsWith(QStringLiteral("ошибка TIFF: Using code not yet in table")))
        << bad.error.toStdString();
}

TEST(TiffErrors, AbsurdTilesAreRefusedBeforeAnyAllocation)
{
    // A 16 × 16 picture in one tile of 2^20 × 2^20 pixels (6 TB of samples).
    const QByteArray file = [] {
        QTemporaryDir dir;
        const QByteArray path = (dir.path() + QStringLiteral("/a.tif")).toLocal8Bit();
        TIFF *t = TIFFOpen(path.constData(), "w");
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 16u);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(16));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, std::uint16_t(PHOTOMETRIC_RGB));
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 1u << 20);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 1u << 20);
        char data[64] = {};
        TIFFWriteRawTile(t, 0, data, sizeof data);
        TIFFClose(t);
        QFile f(QString::fromLocal8Bit(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const std::string printed = stderrOf([&] {
        const platform::ReadResult r = readTiff(file);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QStringLiteral("слишком велика"))) << r.error.toStdString();
    });
    EXPECT_EQ(printed, "");
}

TEST(TiffErrors, ThreadsKeepTheirOwnMessages)
{
    TiffSpec s;
    s.width = 64;
    s.height = 64;
    s.rowsPerStrip = 8;
    s.compression = COMPRESSION_ADOBE_DEFLATE;
    s.sample = [](int c, int x, int y) -> std::uint64_t { return std::uint64_t((x * 5 + y * 11 + c * 3) & 255); };
    const QByteArray good = writeTiff(s);
    const QImage expected = readTiff(good).image;
    ASSERT_FALSE(expected.isNull());
    QByteArray bad = good;
    for (qsizetype i = 16; i < 400; ++i)
        bad[i] = char(i * 13);
    const QString badError = readTiff(bad).error;
    ASSERT_FALSE(badError.isEmpty());

    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    const std::string printed = stderrOf([&] {
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 40; ++i) {
                    const bool useGood = (t + i) % 2 == 0;
                    const platform::ReadResult r = readTiff(useGood ? good : bad);
                    if (useGood ? r.image != expected : r.error != badError)
                        ++wrong;
                }
            });
        for (std::thread &th : threads)
            th.join();
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(printed, "");
}

} // namespace

// Our BMP and icon reader on files built byte by byte: 16-bit pixels reaching
// full scale, bit fields of any width, every header version, OS/2 palettes shorter
// than 256 with the data offset honoured, bare DIBs, RLE with deltas, top-down
// rows, and icons whose directory disagrees with the picture's own header.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"

#include <gtest/gtest.h>

#include <functional>

using namespace codectest;

namespace {

struct Dib {
    int headerSize = 40;
    std::int32_t width = 2, height = 2; // negative height: top-down rows
    int bpp = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[4] = {}; // in the header (52 bytes and up) or after a 40-byte one
    bool masksAfterHeader = false;
    QByteArray palette; // entries as stored (3 or 4 bytes each)
    QByteArray pixels;  // as stored
    int gap = 0;        // bytes between the palette and the pixels
};

QByteArray infoHeader(const Dib &d)
{
    QByteArray b;
    put32le(b, std::uint32_t(d.headerSize));
    if (d.headerSize == 12) {
        put16le(b, d.width);
        put16le(b, d.height);
        put16le(b, 1);
        put16le(b, d.bpp);
        return b;
    }
    put32le(b, std::uint32_t(d.width));
    put32le(b, std::uint32_t(d.height));
    put16le(b, 1);
    put16le(b, d.bpp);
    if (d.headerSize >= 20)
        put32le(b, d.compression);
    if (d.headerSize >= 24)
        put32le(b, std::uint32_t(d.pixels.size()));
    if (d.headerSize >= 32) {
        put32le(b, 2835);
        put32le(b, 2835);
    }
    if (d.headerSize >= 36)
        put32le(b, d.colorsUsed);
    if (d.headerSize >= 40)
        put32le(b, 0);
    const bool inHeader = d.headerSize >= 52 && d.headerSize != 64;
    for (int i = 0; inHeader && i < (d.headerSize >= 56 ? 4 : 3); ++i)
        put32le(b, d.masks[i]);
    while (b.size() < d.headerSize)
        b.append('\0');
    if (d.masksAfterHeader)
        for (int i = 0; i < (d.compression == 6 ? 4 : 3); ++i)
            put32le(b, d.masks[i]);
    return b;
}

QByteArray bmpFile(const Dib &d)
{
    const QByteArray info = infoHeader(d);
    const std::uint32_t offset = std::uint32_t(14 + info.size() + d.palette.size() + d.gap);
    QByteArray b("BM");
    put32le(b, offset + std::uint32_t(d.pixels.size()));
    put32le(b, 0);
    put32le(b, offset);
    return b + info + d.palette + QByteArray(d.gap, '\x55') + d.pixels;
}

QImage readBmp(const QByteArray &bytes, const char *name = "p.bmp")
{
    const platform::ReadResult r = platform::readPictureData(bytes, QString::fromLatin1(name));
    EXPECT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
    EXPECT_EQ(r.format, QStringLiteral("bmp"));
    return r.image;
}

// Rows of `bytesPerPixel`-byte little-endian values, padded to 4 bytes.
QByteArray rows(int width, const std::vector<std::vector<std::uint32_t>> &values, int bytesPerPixel)
{
    QByteArray b;
    for (const auto &row : values) {
        QByteArray r;
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < bytesPerPixel; ++k)
                r.append(char((row[size_t(x)] >> (8 * k)) & 255));
        while (r.size() % 4)
            r.append('\0');
        b += r;
    }
    return b;
}

TEST(BmpBitFields, SixteenBitReachesFullScaleAndWideMasksWork)
{
    struct Case {
        const char *name;
        int bpp;
        std::uint32_t compression;
        std::uint32_t masks[4];
        int headerSize;
        bool after;
        std::uint32_t white, mid;
        QRgb midColour;
    };
    const Case cases[] = {
        // 5-5-5 without masks: 31 is 255, 16 is 132 (the high bits repeated below).
        {"555", 16, 0, {}, 40, false, 0x7fff, 0x4210, qRgb(132, 132, 132)},
        {"565", 16, 3, {0xf800, 0x07e0, 0x001f}, 40, true, 0xffff, 0x8410, qRgb(132, 130, 132)},
        {"565 in a 52-byte header", 16, 3, {0xf800, 0x07e0, 0x001f}, 52, false, 0xffff, 0x8410, qRgb(132, 130, 132)},
        {"11-11-10",
         32,
         3,
         {0xffe00000u, 0x001ffc00u, 0x000003ffu},
         40,
         true,
         0xffffffffu,
         (1024u << 21) | (1024u << 10) | 512u,
         qRgb(128, 128, 128)},
        {"10-10-10 v5",
         32,
         3,
         {0x3ff00000u, 0x000ffc00u, 0x000003ffu},
         124,
         false,
         0x3fffffffu,
         (256u << 20) | (512u << 10) | 768u,
         qRgb(64, 128, 191)},
    };
    for (const Case &c : cases) {
        Dib d;
        d.headerSize = c.headerSize;
        d.bpp = c.bpp;
        d.compression = c.compression;
        std::copy(std::begin(c.masks), std::end(c.masks), d.masks);
        d.masksAfterHeader = c.after;
        d.height = 1;
        d.pixels = rows(2, {{c.white, c.mid}}, c.bpp / 8);
        const QImage img = readBmp(bmpFile(d));
        ASSERT_EQ(img.size(), QSize(2, 1)) << c.name;
        EXPECT_EQ(img.format(), QImage::Format_RGB888) << c.name;
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)) << c.name;
        EXPECT_EQ(img.pixel(1, 0), c.midColour) << c.name;
    }

    // A 56-byte header with an alpha mask: alpha read; all-zero alpha means opaque.
    Dib a;
    a.headerSize = 56;
    a.bpp = 32;
    a.compression = 3;
    a.height = 1;
    const std::uint32_t m[4] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u};
    std::copy(std::begin(m), std::end(m), a.masks);
    a.pixels = rows(2, {{0x80ff0000u, 0x0000ff00u}}, 4);
    QImage img = readBmp(bmpFile(a));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    EXPECT_EQ(img.pixel(0, 0), qRgba(255, 0, 0, 128));
    EXPECT_EQ(img.pixel(1, 0), qRgba(0, 255, 0, 0));
    a.pixels = rows(2, {{0x00ff0000u, 0x0000ff00u}}, 4);
    img = readBmp(bmpFile(a));
    EXPECT_EQ(img.pixel(0, 0), qRgba(255, 0, 0, 255));
}

TEST(BmpHeaders, EveryVersionOs2PalettesAndBareDibs)
{
    // Two palette entries (red, blue) and 2 × 2 pixels of 8 bits: index rows bottom-up.
    auto paletted = [](int headerSize, int entrySize) {
        Dib d;
        d.headerSize = headerSize;
        d.bpp = 8;
        d.colorsUsed = headerSize >= 36 ? 2 : 0;
        d.palette = entrySize == 3 ? QByteArray("\x00\x00\xff"
                                                "\xff\x00\x00",
                                                6)
                                   : QByteArray("\x00\x00\xff\x00"
                                                "\xff\x00\x00\x00",
                                                8);
        d.pixels = QByteArray("\x00\x01\x00\x00"
                              "\x01\x01\x00\x00",
                              8);
        return d;
    };
    struct Case {
        const char *name;
        int headerSize, entrySize, gap;
    };
    // Without colorsUsed (12, 16 bytes) the palette ends where the data offset says.
    const Case cases[] = {{"OS/2 1.x, 12 bytes", 12, 3, 0}, {"OS/2 1.x with a gap", 12, 3, 5},
                          {"OS/2 2.x, 16 bytes", 16, 4, 0}, {"OS/2 2.x, 64 bytes", 64, 4, 0},
                          {"40 bytes", 40, 4, 0},           {"52 bytes", 52, 4, 3},
                          {"56 bytes", 56, 4, 0},           {"108 bytes", 108, 4, 0},
                          {"124 bytes", 124, 4, 2}};
    for (const Case &c : cases) {
        Dib d = paletted(c.headerSize, c.entrySize);
        d.gap = c.gap;
        const QImage img = readBmp(bmpFile(d));
        ASSERT_EQ(img.size(), QSize(2, 2)) << c.name;
        EXPECT_EQ(img.pixel(0, 1), qRgb(255, 0, 0)) << c.name;
        EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 255)) << c.name;
        EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255)) << c.name;
    }

    // A bare DIB (clipboard data): the palette follows the header, the pixels follow it.
    Dib bare = paletted(40, 4);
    const QByteArray dib = infoHeader(bare) + bare.palette + bare.pixels;
    for (const char *name : {"clip.dib", "clip.bmp"}) {
        const QImage img = readBmp(dib, name);
        ASSERT_EQ(img.size(), QSize(2, 2)) << name;
        EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 255)) << name;
    }

    // Top-down 24-bit rows, and 1-bit and 4-bit palettes.
    Dib top;
    top.height = -2;
    top.pixels = rows(2, {{0x0000ff, 0x00ff00}, {0xff0000, 0xffffff}}, 3);
    QImage img = readBmp(bmpFile(top));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 0, 0));

    Dib mono;
    mono.width = 9;
    mono.height = 1;
    mono.bpp = 1;
    mono.palette = QByteArray("\x00\x00\x00\x00"
                              "\xff\xff\xff\x00",
                              8);
    mono.pixels = QByteArray("\xa5\x80\x00\x00", 4);
    img = readBmp(bmpFile(mono));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(8, 0), qRgb(255, 255, 255));
}

TEST(BmpRunLength, DeltasEndOfLineAndFourBit)
{
    // RLE8: 2 × index 1, delta (1 right, 1 up), 1 × index 1, end of picture.
    Dib d;
    d.width = 4;
    d.height = 2;
    d.bpp = 8;
    d.compression = 1;
    d.colorsUsed = 2;
    d.palette = QByteArray("\x00\x00\x00\x00"
                           "\x00\xff\x00\x00",
                           8);
    d.pixels = QByteArray("\x02\x01"
                          "\x00\x02\x01\x01"
                          "\x01\x01"
                          "\x00\x01",
                          10);
    QImage img = readBmp(bmpFile(d));
    ASSERT_EQ(img.size(), QSize(4, 2));
    EXPECT_EQ(img.pixel(0, 1), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(3, 0), qRgb(0, 255, 0)); // after the delta: x 3 of the upper row
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 0));

    // RLE4: a run alternating two indexes, then an absolute run of three.
    d.bpp = 4;
    d.compression = 2;
    d.width = 7;
    d.height = 1;
    d.pixels = QByteArray("\x04\x10"
                          "\x00\x03\x01\x10"
                          "\x00\x01",
                          8);
    img = readBmp(bmpFile(d));
    ASSERT_EQ(img.size(), QSize(7, 1));
    const QRgb g = qRgb(0, 255, 0), k = qRgb(0, 0, 0);
    const QRgb expected[7] = {g, k, g, k, k, g, g};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(img.pixel(x, 0), expected[x]) << x;
}

// An icon or cursor directory with one entry that claims `claimW` × `claimH`.
QByteArray icon(int type, int claimW, int claimH, const QByteArray &picture)
{
    QByteArray b;
    put16le(b, 0);
    put16le(b, type);
    put16le(b, 1);
    b.append(char(claimW)).append(char(claimH)).append('\0').append('\0');
    put16le(b, type == 2 ? 3 : 1);
    put16le(b, type == 2 ? 4 : 32);
    put32le(b, std::uint32_t(picture.size()));
    put32le(b, 22);
    return b + picture;
}

TEST(IconReader, TheEmbeddedHeaderDecidesTheSizeAndTheMaskTheTransparency)
{
    // 3 × 2, 24-bit, with its mask: the directory says 16 × 16.
    Dib d;
    d.width = 3;
    d.height = 4; // colours and mask
    d.pixels = rows(3, {{0xff0000, 0x00ff00, 0x0000ff}, {0x101010, 0x202020, 0x303030}}, 3);
    // Mask rows (bottom-up), 4 bytes each: bottom row's middle pixel transparent.
    const QByteArray mask("\x40\x00\x00\x00"
                          "\x00\x00\x00\x00",
                          8);
    const QByteArray picture = infoHeader(d) + d.pixels + mask;
    for (int type : {1, 2}) {
        const QByteArray file = icon(type, 16, 16, picture);
        const platform::ReadResult r =
            platform::readPictureData(file, QString::fromLatin1(type == 1 ? "a.ico" : "a.cur"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.format, QString::fromLatin1(type == 1 ? "ico" : "cur"));
        ASSERT_EQ(r.image.size(), QSize(3, 2));
        EXPECT_EQ(r.image.format(), QImage::Format_ARGB32);
        EXPECT_EQ(r.image.pixel(0, 1), qRgba(255, 0, 0, 255));
        EXPECT_EQ(qAlpha(r.image.pixel(1, 1)), 0);
        EXPECT_EQ(r.image.pixel(2, 0), qRgba(0x30, 0x30, 0x30, 255));
    }

    // 32-bit with real alpha: the mask is ignored.
    Dib a;
    a.width = 1;
    a.height = 2;
    a.bpp = 32;
    a.pixels = rows(1, {{0x80123456u}}, 4);
    QByteArray withAlpha = infoHeader(a) + a.pixels + QByteArray("\x80\x00\x00\x00", 4);
    platform::ReadResult r = platform::readPictureData(icon(1, 0, 0, withAlpha), QStringLiteral("b.ico"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.pixel(0, 0), qRgba(0x12, 0x34, 0x56, 0x80));

    // A picture larger than an icon may be stays refused, whatever the directory says.
    Dib huge;
    huge.width = 5000;
    huge.height = 10;
    r = platform::readPictureData(icon(1, 16, 16, infoHeader(huge) + QByteArray(64, '\0')), QStringLiteral("c.ico"));
    EXPECT_FALSE(r.ok());
}

TEST(IconWriter, TheSameBytesEveryTimeAndThePictureBack)
{
    // Odd widths leave padding in the mask rows: it must be written, not left to chance.
    for (const QSize size : {QSize(5, 3), QSize(33, 17), QSize(256, 256)}) {
        const QImage img = withAlpha(size.width(), size.height());
        QString e1, e2;
        const QByteArray a = platform::encodePicture(img, QStringLiteral("ico"), {}, &e1);
        const QByteArray b = platform::encodePicture(img.copy(), QStringLiteral("ico"), {}, &e2);
        ASSERT_FALSE(a.isEmpty()) << e1.toStdString();
        EXPECT_EQ(a, b) << size.width();
        const platform::ReadResult r = platform::readPictureData(a, QStringLiteral("w.ico"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image, img.convertToFormat(QImage::Format_ARGB32)) << size.width();
    }
}

TEST(BmpErrors, TruncatedAndImpossibleFilesAreRefused)
{
    Dib d;
    d.pixels = rows(2, {{1, 2}, {3, 4}}, 3);
    const QByteArray good = bmpFile(d);
    ASSERT_TRUE(platform::readPictureData(good, QStringLiteral("g.bmp")).ok());
    QByteArray badDepth = good;
    badDepth[14 + 14] = 7;
    QByteArray badOffset = good;
    badOffset[10] = 20; // inside the info header
    const QByteArray cases[] = {good.left(good.size() - 3), good.left(20), badDepth, badOffset};
    for (const QByteArray &c : cases) {
        const platform::ReadResult r = platform::readPictureData(c, QStringLiteral("g.bmp"));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.image.isNull());
        EXPECT_FALSE(r.error.isEmpty());
    }
}

} // namespace

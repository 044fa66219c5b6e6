// The less common layouts of each format, built by hand: PNG palette, grey and
// 16-bit; PCX mono, 16 colours and 256 colours; Targa RLE, grey, colour-mapped and
// 32-bit; BMP run-length; CMYK JPEG.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <jpeglib.h>

using namespace codectest;
using platform::ReadResult;

namespace {

QImage read(const QByteArray &bytes, const char *name)
{
    const ReadResult r = platform::readPictureData(bytes, QString::fromLatin1(name));
    EXPECT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
    return r.image;
}

QByteArray qtPng(const QImage &img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "png");
    EXPECT_TRUE(w.write(img));
    return out;
}

} // namespace

TEST(PngVariants, PaletteGreySixteenBitAndMono)
{
    QImage indexed(9, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0), qRgba(0, 200, 0, 100)});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    QImage grey(9, 5, QImage::Format_Grayscale8), grey16(9, 5, QImage::Format_Grayscale16);
    QImage rgba64(9, 5, QImage::Format_RGBA64), mono(9, 5, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            grey.setPixel(x, y, qRgb(x * 25, x * 25, x * 25));
            reinterpret_cast<quint16 *>(grey16.scanLine(y))[x] = quint16(x * 7000 + y);
            rgba64.setPixelColor(
                x, y, QColor::fromRgba64(quint16(x * 7000), quint16(y * 9000), 40000, quint16(65535 - x * 5000)));
            mono.setPixel(x, y, uint((x + y) & 1));
        }
    }
    const struct {
        const QImage *img;
        QImage::Format expected;
    } cases[] = {{&indexed, QImage::Format_ARGB32},
                 {&grey, QImage::Format_RGB888},
                 {&grey16, QImage::Format_RGB888},
                 {&rgba64, QImage::Format_ARGB32},
                 {&mono, QImage::Format_RGB888}};
    for (const auto &c : cases) {
        const QImage got = read(qtPng(*c.img), "v.png");
        EXPECT_EQ(got.format(), c.expected) << c.img->format();
        QImage want = c.img->convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(
            testsupport::compareImages(got, want, 1, QStringLiteral("png-variant-%1").arg(int(c.img->format()))))
            << c.img->format() << " differs by " << testsupport::maxChannelDiff(got, want);
    }
}

namespace {

QByteArray pcx(int w, int h, int bpp, int planes, int bytesPerLine, const QByteArray &ega48,
               const std::function<QByteArray(int y)> &line, const QByteArray &palette768 = {})
{
    QByteArray b(128, '\0');
    b[0] = 0x0a;
    b[1] = 5;
    b[2] = 1;
    b[3] = char(bpp);
    b[8] = char((w - 1) & 0xff);
    b[9] = char((w - 1) >> 8);
    b[10] = char((h - 1) & 0xff);
    b[11] = char((h - 1) >> 8);
    for (int i = 0; i < ega48.size() && i < 48; ++i)
        b[16 + i] = ega48[i];
    b[65] = char(planes);
    b[66] = char(bytesPerLine & 0xff);
    b[67] = char(bytesPerLine >> 8);
    for (int y = 0; y < h; ++y) {
        for (const char c : line(y)) {
            if ((uchar(c) & 0xc0) == 0xc0)
                b.append(char(0xc1));
            b.append(c);
        }
    }
    if (!palette768.isEmpty()) {
        b.append(char(0x0c));
        b.append(palette768);
    }
    return b;
}

} // namespace

TEST(PcxVariants, MonoSixteenColoursAndPaletted)
{
    // 1 bit, 1 plane: 1 is white.
    const QImage mono = read(pcx(10, 3, 1, 1, 2, {}, [](int) { return QByteArray("\x92\x40", 2); }), "m.pcx");
    ASSERT_EQ(mono.size(), QSize(10, 3));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(mono.pixel(x, 1), x % 3 == 0 ? 0xffffffffu : 0xff000000u) << x;

    // 4 planes of 1 bit with the header's 16-colour palette: index = x.
    QByteArray ega;
    for (int i = 0; i < 16; ++i)
        ega.append(char(i * 16)).append(char(255 - i * 16)).append(char(i * 8));
    auto planeLine = [](int) {
        QByteArray l;
        for (int p = 0; p < 4; ++p) {
            int v0 = 0, v1 = 0;
            for (int x = 0; x < 8; ++x)
                v0 |= ((x >> p) & 1) << (7 - x);
            for (int x = 8; x < 16; ++x)
                v1 |= ((x >> p) & 1) << (15 - x);
            l.append(char(v0)).append(char(v1));
        }
        return l;
    };
    const QImage ega16 = read(pcx(16, 2, 1, 4, 2, ega, planeLine), "e.pcx");
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(ega16.pixel(x, 0), qRgb(x * 16, 255 - x * 16, x * 8)) << x;

    // 8 bits with the 256-colour palette at the end (runs and high bytes included).
    QByteArray pal;
    for (int i = 0; i < 256; ++i)
        pal.append(char(i)).append(char(255 - i)).append(char(i / 2));
    auto idx = [](int x, int y) { return (x * 37 + y * 101) & 0xff; };
    const QImage p8 = read(pcx(
                               7, 4, 8, 1, 8, {},
                               [&](int y) {
                                   QByteArray l;
                                   for (int x = 0; x < 8; ++x)
                                       l.append(char(x < 7 ? idx(x, y) : 0));
                                   return l;
                               },
                               pal),
                           "p.pcx");
    ASSERT_EQ(p8.size(), QSize(7, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(p8.pixel(x, y), qRgb(idx(x, y), 255 - idx(x, y), idx(x, y) / 2));

    // A palette index line that runs past its declared length is refused, not read beyond.
    EXPECT_FALSE(
        platform::readPictureData(pcx(7, 4, 8, 1, 2, {}, [](int) { return QByteArray(2, 'a'); }), "s.pcx").ok());
}

TEST(TgaVariants, RleGreyColourMappedAndAlpha)
{
    auto header = [](int type, int mapType, int mapLength, int mapDepth, int w, int h, int depth, int desc) {
        QByteArray b;
        b.append('\0').append(char(mapType)).append(char(type));
        put16le(b, 0);
        put16le(b, mapLength);
        b.append(char(mapDepth));
        put32le(b, 0);
        put16le(b, w);
        put16le(b, h);
        b.append(char(depth)).append(char(desc));
        return b;
    };
    // RLE true colour, bottom-up: a run of 3 blue pixels then 2 raw ones per row.
    QByteArray rle = header(10, 0, 0, 0, 5, 2, 24, 0);
    for (int row = 0; row < 2; ++row) {
        rle.append(char(0x82)).append("\xff\x00\x00", 3); // blue × 3
        rle.append(char(0x01)).append("\x00\x00\xff", 3).append(char(row * 100)).append(char(0)).append(char(0));
    }
    const QImage a = read(rle, "r.tga");
    ASSERT_EQ(a.size(), QSize(5, 2));
    EXPECT_EQ(a.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(a.pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(a.pixel(4, 1), qRgb(0, 0, 0)); // first stored row is the bottom one
    EXPECT_EQ(a.pixel(4, 0), qRgb(0, 0, 100));
    // The same with its last packet cut short.
    EXPECT_FALSE(platform::readPictureData(rle.left(rle.size() - 2), QStringLiteral("r.tga")).ok());

    QByteArray grey = header(3, 0, 0, 0, 4, 1, 8, 0x20);
    grey.append("\x00\x40\x80\xff", 4);
    const QImage g = read(grey, "g.tga");
    EXPECT_EQ(g.pixel(1, 0), qRgb(0x40, 0x40, 0x40));

    QByteArray mapped = header(1, 1, 2, 24, 3, 1, 8, 0x20);
    mapped.append("\x00\xff\x00"
                  "\xff\x00\x00",
                  6);                 // green, blue (BGR)
    mapped.append("\x01\x00\x07", 3); // 7 is past the map: black
    const QImage m = read(mapped, "m.tga");
    EXPECT_EQ(m.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(m.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(m.pixel(2, 0), qRgb(0, 0, 0));

    QByteArray alpha = header(2, 0, 0, 0, 2, 1, 32, 0x28);
    alpha.append("\x10\x20\x30\x80"
                 "\x01\x02\x03\xff",
                 8);
    const QImage al = read(alpha, "a.tga");
    EXPECT_EQ(al.format(), QImage::Format_ARGB32);
    EXPECT_EQ(al.pixel(0, 0), qRgba(0x30, 0x20, 0x10, 0x80));
}

TEST(BmpVariants, RunLengthEightBit)
{
    auto bmp = [](const QByteArray &rle) {
        QByteArray b("BM");
        put32le(b, std::uint32_t(14 + 40 + 8 + rle.size()));
        put32le(b, 0);
        put32le(b, 14 + 40 + 8);
        put32le(b, 40);
        put32le(b, 4);
        put32le(b, 2);
        put16le(b, 1);
        put16le(b, 8);
        put32le(b, 1); // RLE8
        put32le(b, std::uint32_t(rle.size()));
        put32le(b, 2835);
        put32le(b, 2835);
        put32le(b, 2);
        put32le(b, 0);
        b.append("\x00\x00\xff\x00"
                 "\xff\x00\x00\x00",
                 8); // red, blue (BGRA)
        return b + rle;
    };
    const QByteArray data("\x04\x00\x00\x00"
                          "\x02\x01\x02\x00\x00\x01",
                          10);
    const QImage img = read(bmp(data), "r.bmp");
    ASSERT_EQ(img.size(), QSize(4, 2));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 0, 0)); // bottom row first
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(3, 0), qRgb(255, 0, 0));
    // Without its end-of-picture code the data is incomplete.
    EXPECT_FALSE(platform::readPictureData(bmp(data.left(8)), QStringLiteral("r.bmp")).ok());
}

TEST(JpegVariants, AdobeCmyk)
{
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char *buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = 16;
    c.image_height = 16;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    // Adobe files store ink inverted: 255 is none. Pure red is no cyan, full magenta and yellow.
    unsigned char row[16 * 4];
    for (int x = 0; x < 16; ++x) {
        row[4 * x] = 255;
        row[4 * x + 1] = 0;
        row[4 * x + 2] = 0;
        row[4 * x + 3] = 255;
    }
    while (c.next_scanline < 16) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray bytes(reinterpret_cast<const char *>(buf), qsizetype(size));
    std::free(buf);
    const QImage img = read(bytes, "cmyk.jpg");
    ASSERT_EQ(img.format(), QImage::Format_RGB888);
    const QRgb p = img.pixel(8, 8);
    EXPECT_GE(qRed(p), 250);
    EXPECT_LE(qGreen(p), 5);
    EXPECT_LE(qBlue(p), 5);
}

namespace {

// A GIF whose LZW data is one literal code per pixel (after a clear code), at any
// minimum code size; rows given top to bottom, stored interlaced when asked.
QByteArray literalGif(int w, int h, const std::vector<int> &pixels, int minCode, bool interlaced)
{
    QByteArray b("GIF89a");
    put16le(b, w);
    put16le(b, h);
    b.append(char(0x80 | 1)).append('\0').append('\0');
    b.append("\xff\x00\x00"
             "\x00\xff\x00"
             "\x00\x00\xff"
             "\xff\xff\xff",
             12);
    b.append(',');
    put16le(b, 0);
    put16le(b, 0);
    put16le(b, w);
    put16le(b, h);
    b.append(char(interlaced ? 0x40 : 0));
    std::vector<int> order;
    if (interlaced) {
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = start[p]; y < h; y += step[p])
                order.push_back(y);
    } else {
        for (int y = 0; y < h; ++y)
            order.push_back(y);
    }
    const int clear = 1 << minCode;
    int width = minCode + 1, next = clear + 2;
    std::uint64_t bits = 0;
    int nbits = 0;
    QByteArray data;
    auto code = [&](int c) {
        bits |= std::uint64_t(c) << nbits;
        nbits += width;
        while (nbits >= 8) {
            data.append(char(bits & 255));
            bits >>= 8;
            nbits -= 8;
        }
    };
    code(clear);
    bool firstCode = true;
    for (int y : order)
        for (int x = 0; x < w; ++x) {
            code(pixels[size_t(y * w + x)]);
            if (!firstCode && ++next == (1 << width) && width < 12)
                ++width;
            firstCode = false;
        }
    code(clear + 1);
    if (nbits)
        data.append(char(bits & 255));
    b.append(char(minCode));
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray chunk = data.mid(i, 255);
        b.append(char(chunk.size())).append(chunk);
    }
    b.append('\0').append(';');
    return b;
}

} // namespace

TEST(GifVariants, LargeMinimumCodeSizesAndInterlacedRows)
{
    const int w = 5, h = 9;
    std::vector<int> pixels(size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        pixels[size_t(i)] = (i * 7 + i / 5) % 4;
    const QRgb table[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    for (int minCode : {2, 8, 11, 12})
        for (bool interlaced : {false, true}) {
            const QImage img = read(literalGif(w, h, pixels, minCode, interlaced), "l.gif");
            ASSERT_EQ(img.size(), QSize(w, h)) << minCode << interlaced;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(img.pixel(x, y), table[pixels[size_t(y * w + x)]]) << minCode << " " << x << "," << y;
        }
    // Code sizes past 12 and pictures that stop early stay errors.
    EXPECT_FALSE(platform::readPictureData(literalGif(w, h, pixels, 13, false), QStringLiteral("l.gif")).ok());
    const QByteArray whole = literalGif(w, h, pixels, 11, false);
    EXPECT_FALSE(platform::readPictureData(whole.left(whole.size() - 20), QStringLiteral("l.gif")).ok());
}

TEST(PbmVariants, PlainBitmapWithAndWithoutSpaces)
{
    const char *files[] = {"P1\n4 2\n0 1 1 0\n1 0 0 1\n", "P1\n4 2\n01101001", "P1 4 2 0110\n# note\n1001\n",
                           "P1\n4 2\n0110 10\n01"};
    for (const char *f : files) {
        const QImage img = read(QByteArray(f), "b.pbm");
        ASSERT_EQ(img.size(), QSize(4, 2)) << f;
        const QRgb k = qRgb(0, 0, 0), wh = qRgb(255, 255, 255);
        const QRgb expected[8] = {wh, k, k, wh, k, wh, wh, k};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(img.pixel(i % 4, i / 4), expected[i]) << f << " pixel " << i;
    }
    for (const char *bad : {"P1\n4 2\n0110100", "P1\n4 2\n01102001", "P1\n4\n"})
        EXPECT_FALSE(platform::readPictureData(QByteArray(bad), QStringLiteral("b.pbm")).ok()) << bad;
}

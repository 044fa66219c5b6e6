#include "CodecFixtures.h"

#include <zlib.h>

namespace codectest {

void put16le(QByteArray &b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void put32le(QByteArray &b, std::uint32_t v)
{
    put16le(b, int(v & 0xffff));
    put16le(b, int(v >> 16));
}
void put16be(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xff));
    b.append(char(v & 0xff));
}
void put32be(QByteArray &b, std::uint32_t v)
{
    put16be(b, int(v >> 16));
    put16be(b, int(v & 0xffff));
}

QImage flatColours(int w, int h)
{
    static const QRgb colours[6] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff000000, 0xff808040};
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, colours[(x / 3 + 2 * (y / 2)) % 6]);
    return img;
}

QImage withAlpha(int w, int h)
{
    QImage img = flatColours(w, h).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            img.setPixel(x, y, 0x00000000);
    for (int x = 0; x < w; ++x)
        img.setPixel(x, h - 1, qRgba(10, 20, 30, 128));
    return img;
}

QImage smoothPhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            p[3 * x] = uchar(40 + x * 150 / w);
            p[3 * x + 1] = uchar(60 + y * 120 / h);
            p[3 * x + 2] = uchar(100 + (x + y) * 60 / (w + h));
        }
    }
    return img;
}

QByteArray makePsd(int w, int h, int mode, int channels, int depth, bool rle, int (*sample)(int, int, int))
{
    QByteArray b("8BPS");
    put16be(b, 1);
    b.append(QByteArray(6, '\0'));
    put16be(b, channels);
    put32be(b, std::uint32_t(h));
    put32be(b, std::uint32_t(w));
    put16be(b, depth);
    put16be(b, mode);
    put32be(b, 0); // colour mode data
    put32be(b, 0); // resources
    put32be(b, 0); // layers
    put16be(b, rle ? 1 : 0);
    const int bytesPerSample = depth / 8;
    auto row = [&](int c, int y) {
        QByteArray r;
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < bytesPerSample; ++k)
                r.append(char(sample(c, x, y)));
        return r;
    };
    if (!rle) {
        for (int c = 0; c < channels; ++c)
            for (int y = 0; y < h; ++y)
                b.append(row(c, y));
        return b;
    }
    // PackBits: a literal for the first byte, then runs of equal bytes or literals.
    QList<QByteArray> packed;
    for (int c = 0; c < channels; ++c) {
        for (int y = 0; y < h; ++y) {
            const QByteArray r = row(c, y);
            QByteArray p;
            int i = 0;
            while (i < r.size()) {
                int run = 1;
                while (i + run < r.size() && run < 128 && r[i + run] == r[i])
                    ++run;
                if (run >= 2) {
                    p.append(char(1 - run));
                    p.append(r[i]);
                    i += run;
                } else {
                    int lit = 1;
                    while (i + lit < r.size() && lit < 128 && !(i + lit + 1 < r.size() && r[i + lit] == r[i + lit + 1]))
                        ++lit;
                    p.append(char(lit - 1));
                    p.append(r.mid(i, lit));
                    i += lit;
                }
            }
            packed << p;
        }
    }
    for (const QByteArray &p : packed)
        put16be(b, int(p.size()));
    for (const QByteArray &p : packed)
        b.append(p);
    return b;
}

QByteArray jpegHeaderDeclaring(int w, int h)
{
    QByteArray b("\xff\xd8", 2);
    // DQT with one table of ones
    b.append("\xff\xdb\x00\x43\x00", 5);
    b.append(QByteArray(64, '\x01'));
    // SOF0: 8 bits, h, w, 3 components
    b.append("\xff\xc0\x00\x11\x08", 5);
    put16be(b, h);
    put16be(b, w);
    b.append("\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00", 10);
    // DHT: a minimal DC table, then SOS; the data never comes
    b.append("\xff\xc4\x00\x14\x00\x01", 6);
    b.append(QByteArray(15, '\0'));
    b.append('\0');
    b.append("\xff\xda\x00\x0c\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00", 14);
    b.append(QByteArray(64, '\0'));
    return b;
}

QByteArray pngHeaderDeclaring(std::uint32_t w, std::uint32_t h)
{
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    QByteArray chunk("IHDR");
    put32be(chunk, w);
    put32be(chunk, h);
    chunk.append("\x08\x02\x00\x00\x00", 5);
    put32be(b, 13);
    b.append(chunk);
    put32be(b, std::uint32_t(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()))));
    return b;
}

QByteArray pcxHeaderDeclaring(int w, int h)
{
    QByteArray b(128, '\0');
    b[0] = 0x0a;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    auto set16 = [&b](int at, int v) {
        b[at] = char(v & 0xff);
        b[at + 1] = char((v >> 8) & 0xff);
    };
    set16(8, w - 1);
    set16(10, h - 1);
    b[65] = 3;
    set16(66, w + (w & 1));
    b.append(QByteArray(100, '\x01'));
    return b;
}

QByteArray psdHeaderDeclaring(std::uint32_t w, std::uint32_t h)
{
    QByteArray b("8BPS");
    put16be(b, 1);
    b.append(QByteArray(6, '\0'));
    put16be(b, 3);
    put32be(b, h);
    put32be(b, w);
    put16be(b, 8);
    put16be(b, 3);
    put32be(b, 0);
    put32be(b, 0);
    put32be(b, 0);
    put16be(b, 1);
    b.append(QByteArray(100, '\0'));
    return b;
}

QByteArray bmpHeaderDeclaring(std::int32_t w, std::int32_t h)
{
    QByteArray b("BM");
    put32le(b, 54 + 100);
    put32le(b, 0);
    put32le(b, 54);
    put32le(b, 40);
    put32le(b, std::uint32_t(w));
    put32le(b, std::uint32_t(h));
    put16le(b, 1);
    put16le(b, 24);
    put32le(b, 0);
    b.append(QByteArray(20, '\0'));
    b.append(QByteArray(100, '\x7f'));
    return b;
}

QByteArray bmpRleEndingAtOnce(std::int32_t w, std::int32_t h)
{
    QByteArray b("BM");
    put32le(b, 14 + 40 + 1024 + 2);
    put32le(b, 0);
    put32le(b, 14 + 40 + 1024);
    put32le(b, 40);
    put32le(b, std::uint32_t(w));
    put32le(b, std::uint32_t(h));
    put16le(b, 1);
    put16le(b, 8);
    put32le(b, 1); // RLE8
    put32le(b, 2);
    b.append(QByteArray(16, '\0'));
    for (int i = 0; i < 256; ++i)
        put32le(b, std::uint32_t(i * 0x010101));
    b.append("\x00\x01", 2);
    return b;
}

QByteArray gifHeaderDeclaring(int w, int h)
{
    QByteArray b("GIF89a");
    put16le(b, w);
    put16le(b, h);
    b.append("\x80\x00\x00", 3);
    b.append(QByteArray(6, '\0')); // two colours
    b.append(',');
    put16le(b, 0);
    put16le(b, 0);
    put16le(b, w);
    put16le(b, h);
    b.append('\0');
    b.append("\x02\x02\x4c\x01\x00\x3b", 6);
    return b;
}

QByteArray tgaHeaderDeclaring(int w, int h)
{
    QByteArray b(12, '\0');
    b[2] = 2;
    put16le(b, w);
    put16le(b, h);
    b.append(char(24));
    b.append(char(0x20));
    b.append(QByteArray(100, '\x10'));
    return b;
}

QByteArray tiffHeaderDeclaring(std::uint32_t w, std::uint32_t h, int compression)
{
    QByteArray b("II*\0", 4);
    put32le(b, 8);
    const int entries = 8;
    put16le(b, entries);
    auto entry = [&b](int tag, int type, std::uint32_t count, std::uint32_t value) {
        put16le(b, tag);
        put16le(b, type);
        put32le(b, count);
        put32le(b, value);
    };
    entry(256, 4, 1, w); // width
    entry(257, 4, 1, h); // height
    entry(258, 3, 1, 8); // bits per sample
    entry(259, 3, 1, std::uint32_t(compression));
    entry(262, 3, 1, 1);   // black is zero
    entry(273, 4, 1, 200); // strip offset
    entry(278, 4, 1, h);   // rows per strip
    entry(279, 4, 1, 100); // strip byte count
    put32le(b, 0);
    b.append(QByteArray(200 + 100 - b.size(), '\x55'));
    return b;
}

QByteArray wbmpHeaderDeclaring(std::uint32_t w, std::uint32_t h)
{
    QByteArray b(2, '\0');
    auto mb = [&b](std::uint32_t v) {
        QByteArray t;
        t.prepend(char(v & 0x7f));
        v >>= 7;
        while (v) {
            t.prepend(char(0x80 | (v & 0x7f)));
            v >>= 7;
        }
        b.append(t);
    };
    mb(w);
    mb(h);
    b.append(QByteArray(100, '\xaa'));
    return b;
}

} // namespace codectest

// Writes the seed corpus of every fuzz target into OUT/<target>/ with our own
// encoders, hand-built headers and, for the phone formats, Debian's encoders
// (heif-enc, avifenc, cjxl, img2webp) run on pictures of ours:  fuzz_make_corpus OUT
// The committed fuzz/corpus/ was made by this program.
#include "platform/codec/PictureIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include <tiffio.h>

namespace {

QString g_out;

void put(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString dir = g_out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QImage picture(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgba((x * 53) & 255, (y * 97) & 255, ((x + y) * 31) & 255, 255 - ((x * 7 + y * 3) & 127)));
    return img.convertToFormat(format);
}

void encoded(const char *target, const char *format)
{
    const struct {
        int w, h;
        QImage::Format f;
    } shapes[] = {{1, 1, QImage::Format_RGB888},
                  {7, 5, QImage::Format_RGB888},
                  {16, 9, QImage::Format_ARGB32},
                  {13, 3, QImage::Format_Grayscale8},
                  {33, 17, QImage::Format_RGB888}};
    int i = 0;
    for (const auto &s : shapes) {
        QString err;
        platform::WriteOptions o;
        o.jpegQuality = 40 + 10 * i;
        o.jpegOptimize = i % 2 == 1;
        const QByteArray b = platform::encodePicture(picture(s.w, s.h, s.f), QLatin1String(format), o, &err);
        if (!b.isEmpty()) {
            put(target, QStringLiteral("seed%1.%2").arg(i).arg(QLatin1String(format)), b);
            put(target, QStringLiteral("seed%1-cut.%2").arg(i).arg(QLatin1String(format)), b.left(b.size() * 2 / 3));
        }
        ++i;
    }
}

void be16(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 255)).append(char(v & 255));
}
void be32(QByteArray &b, quint32 v)
{
    be16(b, int(v >> 16));
    be16(b, int(v & 0xFFFF));
}

// A composite-only PSD: channels, depth 8 or 16, mode 1 (grey) or 3 (RGB), raw or RLE.
QByteArray psd(int w, int h, int channels, int depth, int mode, bool rle)
{
    QByteArray b("8BPS");
    be16(b, 1);
    b.append(QByteArray(6, '\0'));
    be16(b, channels);
    be32(b, quint32(h));
    be32(b, quint32(w));
    be16(b, depth);
    be16(b, mode);
    be32(b, 0); // colour mode data
    be32(b, 0); // resources
    be32(b, 0); // layers
    const int bpp = depth / 8;
    be16(b, rle ? 1 : 0);
    if (!rle) {
        for (int c = 0; c < channels; ++c)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w * bpp; ++x)
                    b.append(char((x * 40 + y * 20 + c * 70) & 255));
        return b;
    }
    // One literal run per row: header byte n-1, then n bytes (rows of up to 128 bytes).
    const int rowBytes = w * bpp;
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < h; ++y)
            be16(b, rowBytes + 1);
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < h; ++y) {
            b.append(char(rowBytes - 1));
            for (int x = 0; x < rowBytes; ++x)
                b.append(char((x * 40 + y * 20 + c * 70) & 255));
        }
    return b;
}

void le16(QByteArray &b, int v)
{
    b.append(char(v & 255)).append(char((v >> 8) & 255));
}
void le32(QByteArray &b, quint32 v)
{
    le16(b, int(v & 0xFFFF));
    le16(b, int(v >> 16));
}

// A TIFF written by libtiff: every strip (or tile) filled with a byte pattern.
struct TiffShape {
    const char *name;
    int w, h, spp, bps, format, photometric, planar, compression, tile; // tile side, 0 for strips
    int extra;       // EXTRASAMPLES type of the last sample, -1 for none
    int orientation; // 1..8
    bool big;
};

QByteArray tiff(const TiffShape &s)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + QStringLiteral("/c.tif")).toLocal8Bit();
    TIFF *t = TIFFOpen(path.constData(), s.big ? "w8" : "w");
    if (!t)
        return {};
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, quint32(s.w));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, quint32(s.h));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, quint16(s.spp));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, quint16(s.bps));
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, quint16(s.format));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, quint16(s.photometric));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, quint16(s.planar));
    TIFFSetField(t, TIFFTAG_COMPRESSION, quint16(s.compression));
    TIFFSetField(t, TIFFTAG_ORIENTATION, quint16(s.orientation));
    if (s.extra >= 0) {
        const quint16 info[] = {quint16(s.extra)};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, info);
    }
    if (s.photometric == PHOTOMETRIC_PALETTE) {
        static quint16 r[256], g[256], b[256];
        for (int i = 0; i < 256; ++i) {
            r[i] = quint16(i * 257);
            g[i] = quint16((255 - i) * 257);
            b[i] = quint16((i * 97 & 255) * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, r, g, b);
    }
    if (s.photometric == PHOTOMETRIC_YCBCR && s.compression == COMPRESSION_JPEG)
        TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    if (s.photometric == PHOTOMETRIC_YCBCR && s.compression != COMPRESSION_JPEG)
        TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    if (s.tile) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, quint32(s.tile));
        TIFFSetField(t, TIFFTAG_TILELENGTH, quint32(s.tile));
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, quint32(s.compression == COMPRESSION_JPEG ? 16 : 4));
    }
    const bool tiled = TIFFIsTiled(t);
    const tmsize_t size = tiled ? TIFFTileSize(t) : TIFFStripSize(t);
    const quint32 n = tiled ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
    std::vector<uchar> buf(static_cast<size_t>(size));
    for (quint32 i = 0; i < n; ++i) {
        for (size_t k = 0; k < buf.size(); ++k)
            buf[k] = uchar((k * 37 + i * 11) & 255);
        if (tiled)
            TIFFWriteEncodedTile(t, i, buf.data(), size);
        else
            TIFFWriteEncodedStrip(t, i, buf.data(), size);
    }
    TIFFClose(t);
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tiffSeeds()
{
    const int contig = PLANARCONFIG_CONTIG, separate = PLANARCONFIG_SEPARATE;
    const int u = SAMPLEFORMAT_UINT, i = SAMPLEFORMAT_INT, f = SAMPLEFORMAT_IEEEFP;
    const TiffShape shapes[] = {
        {"planar16rgb", 9, 7, 3, 16, u, PHOTOMETRIC_RGB, separate, COMPRESSION_NONE, 0, -1, 1, false},
        {"planar16rgba", 9, 7, 4, 16, u, PHOTOMETRIC_RGB, separate, COMPRESSION_LZW, 0, EXTRASAMPLE_UNASSALPHA, 1,
         false},
        {"tiled16rgb", 20, 18, 3, 16, u, PHOTOMETRIC_RGB, contig, COMPRESSION_ADOBE_DEFLATE, 16, -1, 1, false},
        {"tiledplanar8rgba", 17, 17, 4, 8, u, PHOTOMETRIC_RGB, separate, COMPRESSION_PACKBITS, 16,
         EXTRASAMPLE_ASSOCALPHA, 1, false},
        {"grey12", 11, 5, 1, 12, u, PHOTOMETRIC_MINISBLACK, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"grey1g4", 40, 9, 1, 1, u, PHOTOMETRIC_MINISWHITE, contig, COMPRESSION_CCITTFAX4, 0, -1, 1, false},
        {"signed16", 6, 4, 1, 16, i, PHOTOMETRIC_MINISBLACK, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"float32rgb", 6, 4, 3, 32, f, PHOTOMETRIC_RGB, contig, COMPRESSION_ADOBE_DEFLATE, 0, -1, 1, false},
        {"half16grey", 6, 4, 1, 16, f, PHOTOMETRIC_MINISBLACK, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"rgb32", 5, 3, 3, 32, u, PHOTOMETRIC_RGB, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"lab8", 7, 5, 3, 8, u, PHOTOMETRIC_CIELAB, contig, COMPRESSION_LZW, 0, -1, 1, false},
        {"icclab16", 7, 5, 3, 16, u, PHOTOMETRIC_ICCLAB, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"palette8", 8, 6, 1, 8, u, PHOTOMETRIC_PALETTE, contig, COMPRESSION_LZW, 0, -1, 1, false},
        {"palette4", 8, 6, 1, 4, u, PHOTOMETRIC_PALETTE, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"cmyk16", 6, 4, 4, 16, u, PHOTOMETRIC_SEPARATED, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"cmykjpeg", 16, 16, 4, 8, u, PHOTOMETRIC_SEPARATED, contig, COMPRESSION_JPEG, 0, -1, 1, false},
        {"ycbcrjpeg", 16, 16, 3, 8, u, PHOTOMETRIC_YCBCR, contig, COMPRESSION_JPEG, 0, -1, 1, false},
        {"ycbcr22", 8, 4, 3, 8, u, PHOTOMETRIC_YCBCR, contig, COMPRESSION_NONE, 0, -1, 1, false},
        {"bigtiff", 9, 7, 3, 8, u, PHOTOMETRIC_RGB, contig, COMPRESSION_LZW, 0, -1, 1, true},
        {"rotated", 5, 3, 3, 8, u, PHOTOMETRIC_RGB, contig, COMPRESSION_NONE, 0, -1, 6, false},
    };
    int n = 0;
    for (const TiffShape &s : shapes) {
        const QByteArray b = tiff(s);
        if (b.isEmpty())
            continue;
        put("tiff", QStringLiteral("%1.tif").arg(QLatin1String(s.name)), b);
        put("tiff", QStringLiteral("%1-cut.tif").arg(QLatin1String(s.name)), b.left(b.size() * 3 / 4));
        if (n++ % 4 == 0)
            put("picture", QStringLiteral("%1.tif").arg(QLatin1String(s.name)), b);
    }
}

// BMP info headers of every version: `size` bytes, with masks where the version holds them.
QByteArray dibHeader(int size, int w, int h, int bpp, quint32 compression, quint32 colours, const quint32 *masks)
{
    QByteArray b;
    le32(b, quint32(size));
    if (size == 12) {
        le16(b, w);
        le16(b, h);
        le16(b, 1);
        le16(b, bpp);
        return b;
    }
    le32(b, quint32(w));
    le32(b, quint32(h));
    le16(b, 1);
    le16(b, bpp);
    le32(b, compression);
    le32(b, 0);
    le32(b, 2835);
    le32(b, 2835);
    le32(b, colours);
    le32(b, 0);
    for (int k = 0; size >= 52 && size != 64 && k < (size >= 56 ? 4 : 3); ++k)
        le32(b, masks[k]);
    b = b.left(size);
    while (b.size() < size)
        b.append('\0');
    return b;
}

QByteArray withFileHeader(const QByteArray &dib, int pixelsAt)
{
    QByteArray b("BM");
    le32(b, quint32(14 + dib.size()));
    le32(b, 0);
    le32(b, quint32(14 + pixelsAt));
    return b + dib;
}

void bmpSeeds()
{
    const quint32 m565[4] = {0xf800, 0x07e0, 0x001f, 0};
    const quint32 m111110[4] = {0xffe00000u, 0x001ffc00u, 0x000003ffu, 0};
    const quint32 m8888[4] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u};
    auto pixels = [](int w, int h, int bpp) {
        const int row = ((w * bpp + 31) / 32) * 4;
        QByteArray p;
        for (int k = 0; k < row * h; ++k)
            p.append(char((k * 29 + 7) & 255));
        return p;
    };
    auto palette = [](int n, int entry) {
        QByteArray p;
        for (int k = 0; k < n; ++k) {
            p.append(char(k * 40)).append(char(255 - k * 30)).append(char(k * 70));
            if (entry == 4)
                p.append('\0');
        }
        return p;
    };
    struct Seed {
        QString name;
        QByteArray bytes;
    };
    std::vector<Seed> seeds;
    // Palettes: OS/2 1.x with 3 entries and a gap before the data, and the Windows versions.
    {
        const QByteArray d = dibHeader(12, 5, 3, 4, 0, 0, nullptr) + palette(3, 3) + QByteArray(4, '\0');
        seeds.push_back({"os2-short-palette", withFileHeader(d + pixels(5, 3, 4), int(d.size()))});
    }
    for (int size : {16, 40, 52, 56, 64, 108, 124}) {
        const QByteArray d = dibHeader(size, 6, 4, 8, 0, 5, m565) + palette(5, 4);
        seeds.push_back({QStringLiteral("v%1-8bit").arg(size), withFileHeader(d + pixels(6, 4, 8), int(d.size()))});
    }
    {
        const QByteArray d = dibHeader(40, 7, 3, 16, 3, 0, nullptr);
        QByteArray masks;
        for (int k = 0; k < 3; ++k)
            le32(masks, m565[k]);
        seeds.push_back({"565", withFileHeader(d + masks + pixels(7, 3, 16), int(d.size() + 12))});
        const QByteArray d2 = dibHeader(40, 4, 3, 32, 3, 0, nullptr);
        QByteArray masks2;
        for (int k = 0; k < 3; ++k)
            le32(masks2, m111110[k]);
        seeds.push_back({"111110", withFileHeader(d2 + masks2 + pixels(4, 3, 32), int(d2.size() + 12))});
        const QByteArray d3 = dibHeader(56, 4, -3, 32, 3, 0, m8888);
        seeds.push_back({"alpha-topdown", withFileHeader(d3 + pixels(4, 3, 32), int(d3.size()))});
        const QByteArray d4 = dibHeader(40, 9, 2, 1, 0, 2, nullptr) + palette(2, 4);
        seeds.push_back({"mono", withFileHeader(d4 + pixels(9, 2, 1), int(d4.size()))});
        const QByteArray d5 = dibHeader(40, 5, 4, 24, 0, 0, nullptr);
        seeds.push_back({"bare-dib", d5 + pixels(5, 4, 24)});
    }
    {
        // RLE8 and RLE4 with runs, absolute runs, end of line, a delta and the end code.
        const QByteArray rle8("\x03\x01\x00\x03\x02\x00\x01\x00\x00\x00\x00\x02\x01\x01\x02\x03\x00\x01", 18);
        const QByteArray d = dibHeader(40, 6, 3, 8, 1, 4, nullptr) + palette(4, 4);
        seeds.push_back({"rle8", withFileHeader(d + rle8, int(d.size()))});
        const QByteArray rle4("\x05\x12\x00\x00\x00\x03\x21\x30\x00\x02\x02\x01\x04\x33\x00\x01", 16);
        const QByteArray d2 = dibHeader(40, 7, 3, 4, 2, 4, nullptr) + palette(4, 4);
        seeds.push_back({"rle4", withFileHeader(d2 + rle4, int(d2.size()))});
    }
    for (const Seed &s : seeds) {
        put("bmp", s.name + QStringLiteral(".bmp"), s.bytes);
        put("bmp", s.name + QStringLiteral("-cut.bmp"), s.bytes.left(s.bytes.size() - 5));
    }
    put("picture", QStringLiteral("os2.bmp"), seeds.front().bytes);

    // An icon whose directory claims 16 × 16 over a 5 × 3 picture with its mask.
    QByteArray pic = dibHeader(40, 5, 6, 8, 0, 3, nullptr) + palette(3, 4) + pixels(5, 3, 8) + pixels(5, 3, 1);
    for (int type : {1, 2}) {
        QByteArray ico;
        le16(ico, 0);
        le16(ico, type);
        le16(ico, 1);
        ico.append('\x10').append('\x10').append('\0').append('\0');
        le16(ico, 1);
        le16(ico, 8);
        le32(ico, quint32(pic.size()));
        le32(ico, 22);
        ico += pic;
        put("ico", QStringLiteral("disagree%1.ico").arg(type), ico);
        put("picture", QStringLiteral("disagree%1.%2").arg(type).arg(type == 1 ? "ico" : "cur"), ico);
    }
}

// GIFs with one literal LZW code per pixel at minimum code sizes 8, 11 and 12.
void gifSeeds()
{
    for (int minCode : {8, 11, 12}) {
        const int w = 6, h = 5, clear = 1 << minCode;
        QByteArray b("GIF89a");
        le16(b, w);
        le16(b, h);
        b.append(char(0x81)).append('\0').append('\0');
        b.append("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
        b.append(',');
        le16(b, 0);
        le16(b, 0);
        le16(b, w);
        le16(b, h);
        b.append(char(minCode == 11 ? 0x40 : 0));
        QByteArray data;
        quint64 bits = 0;
        int nbits = 0, width = minCode + 1;
        auto code = [&](int c) {
            bits |= quint64(c) << nbits;
            nbits += width;
            while (nbits >= 8) {
                data.append(char(bits & 255));
                bits >>= 8;
                nbits -= 8;
            }
        };
        code(clear);
        for (int k = 0; k < w * h; ++k)
            code((k * 5 + k / 6) % 4);
        code(clear + 1);
        if (nbits)
            data.append(char(bits & 255));
        b.append(char(minCode));
        b.append(char(data.size())).append(data).append('\0').append(';');
        put("gif", QStringLiteral("mincode%1.gif").arg(minCode), b);
    }
}

// The file one of Debian's encoders makes of a PNG of ours; empty (and a note) when it cannot.
QByteArray encodedByTool(const QImage &image, const QString &suffix, const QStringList &command)
{
    QTemporaryDir dir;
    const QString in = dir.path() + QStringLiteral("/in.png"), out = dir.path() + QStringLiteral("/out.") + suffix;
    if (!platform::writePicture(image, in).isEmpty())
        return {};
    QStringList args = command.mid(1);
    for (QString &a : args)
        a.replace(QStringLiteral("{in}"), in).replace(QStringLiteral("{out}"), out);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(command.front(), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "note: %s gave no seed\n", qPrintable(command.front()));
        return {};
    }
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// HEIF, AVIF and JPEG XL from Debian's encoders, WebP from ours and from img2webp
// (an animation), each whole and cut.
void phoneFormatSeeds()
{
    const QImage photo = picture(19, 11, QImage::Format_RGB888), alpha = picture(12, 8, QImage::Format_ARGB32);
    const struct {
        const char *target, *name, *suffix;
        QImage image;
        QStringList command;
    } seeds[] = {
        {"heif", "photo", "heic", photo, {"heif-enc", "-q", "50", "-o", "{out}", "{in}"}},
        {"heif", "alpha", "heic", alpha, {"heif-enc", "-q", "50", "-o", "{out}", "{in}"}},
        {"heif", "photo", "avif", photo, {"avifenc", "-s", "10", "--cicp", "12/13/6", "{in}", "{out}"}},
        {"heif", "alpha", "avif", alpha, {"avifenc", "-s", "10", "{in}", "{out}"}},
        {"jxl", "photo", "jxl", photo, {"cjxl", "{in}", "{out}", "-e", "3"}},
        {"jxl", "alpha", "jxl", alpha, {"cjxl", "{in}", "{out}", "-d", "0", "-e", "2"}},
        {"webp", "anim", "webp", alpha, {"img2webp", "-lossless", "{in}", "-lossy", "-d", "50", "{in}", "-o", "{out}"}},
    };
    for (const auto &s : seeds) {
        const QByteArray b = encodedByTool(s.image, QLatin1String(s.suffix), s.command);
        if (b.isEmpty())
            continue;
        const QString name = QStringLiteral("%1.%2").arg(QLatin1String(s.name), QLatin1String(s.suffix));
        put(s.target, name, b);
        put(s.target, QStringLiteral("%1-cut.%2").arg(QLatin1String(s.name), QLatin1String(s.suffix)),
            b.left(b.size() * 3 / 4));
        put("picture", name, b);
    }
    encoded("webp", "webp");
    platform::WriteOptions lossless;
    lossless.webpLossless = true;
    QString err;
    put("webp", QStringLiteral("lossless.webp"),
        platform::encodePicture(picture(9, 7, QImage::Format_ARGB32), QStringLiteral("webp"), lossless, &err));
}

// Personal-date lists and production calendars, good ones (UTF-8 and Windows-1251
// behind a UTF-8 mark, every line ending) and ones stopping at a bad line.
void calendarSeeds()
{
    const struct {
        const char *target, *name, *bytes;
    } seeds[] = {
        {"datelist", "family.txt",
         "# Дни рождения\n15.03 День рождения мамы\n29.02 Високосный\n01.09.2024 Первый класс\n\n7.1\n"},
        {"datelist", "cp1251.txt", "\xef\xbb\xbf\x33\x31.12 \xcd\xee\xe2\xfb\xe9 \xe3\xee\xe4\r\n02.03.2023\r"},
        {"datelist", "bad-date.txt", "30.02 нет такого\n"},
        {"datelist", "bad-line.txt", "12.05 ок\nмай 12\n"},
        {"officialdays", "year.txt",
         "# 2024\n2024-01-01 выходной Новый год\n2024-04-27 рабочий за 29 апреля\n2024-04-29 выходной\n"
         "2024-12-28 рабочий\n2024-12-31 выходной\n2025-11-01 work\n2025-11-03 off\n"},
        {"officialdays", "crlf.txt", "\xef\xbb\xbf\x32\x30\x32\x36-01-09 \xe2\xfb\xf5\xee\xe4\xed\xee\xe9\r\n\r\n#\r"},
        {"officialdays", "bad-kind.txt", "2024-03-08 праздник\n"},
        {"officialdays", "bad-date.txt", "2023-02-29 выходной\n0000-01-01 off\n"},
    };
    for (const auto &s : seeds)
        put(s.target, QLatin1String(s.name), s.bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus OUT\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    encoded("jpeg", "jpeg");
    encoded("png", "png");
    encoded("gif", "gif");
    encoded("pcx", "pcx");
    encoded("tga", "tga");
    encoded("wbmp", "wbmp");
    encoded("tiff", "tiff");
    encoded("bmp", "bmp");
    encoded("ico", "ico");
    encoded("pnm", "ppm");
    encoded("pnm", "pgm");
    for (const char *f : {"jpeg", "png", "gif", "pcx", "tga", "bmp", "tiff", "ico", "ppm"})
        encoded("picture", f);

    // DCX: magic, page offsets (0-terminated), then the PCX pages.
    QString err;
    const QByteArray page =
        platform::encodePicture(picture(9, 6, QImage::Format_RGB888), QStringLiteral("pcx"), {}, &err);
    QByteArray dcx;
    const quint32 magic = 987654321;
    dcx.append(reinterpret_cast<const char *>(&magic), 4);
    const quint32 first = 12, none = 0;
    dcx.append(reinterpret_cast<const char *>(&first), 4);
    dcx.append(reinterpret_cast<const char *>(&none), 4);
    dcx.append(page);
    put("dcx", QStringLiteral("one.dcx"), dcx);
    put("dcx", QStringLiteral("cut.dcx"), dcx.left(dcx.size() / 2));
    put("picture", QStringLiteral("one.dcx"), dcx);

    int n = 0;
    for (int depth : {8, 16})
        for (int mode : {1, 3})
            for (bool rle : {false, true})
                for (int extra : {0, 1}) {
                    const int channels = (mode == 3 ? 3 : 1) + extra;
                    const QByteArray b = psd(5, 4, channels, depth, mode, rle);
                    put("psd", QStringLiteral("psd%1.psd").arg(n), b);
                    put("psd", QStringLiteral("psd%1-cut.psd").arg(n), b.left(b.size() - 7));
                    if (n % 3 == 0)
                        put("picture", QStringLiteral("psd%1.psd").arg(n), b);
                    ++n;
                }

    tiffSeeds();
    phoneFormatSeeds();
    bmpSeeds();
    gifSeeds();
    put("pnmqt", QStringLiteral("plain-tight.pbm"), "P1\n7 3\n011010011101001011010\n");
    put("pnmqt", QStringLiteral("plain-spaced.pbm"), "P1 # c\n3 2\n1 0 1\n0 1 0\n");
    put("picture", QStringLiteral("plain-tight.pbm"), "P1\n7 3\n011010011101001011010\n");

    put("ini", QStringLiteral("conf.ini"),
        "[Base]\r\nWindow=Custom\r\nLeft=10\r\nTop=20\r\nWidth=994\r\nHeight=771\r\nColor=clBtnFace\r\nSkin=Светлый\r\n"
        "Panel=Left\r\nSaveProp=No\r\nSkinable=Yes\r\n");
    put("ini", QStringLiteral("comments.ini"), "; c\n[A]\nx = 1\n\n[b]\ny=\xcf\xf0\xe8\n[]\n=v\nno equals\n");
    put("textlist", QStringLiteral("recent.lst"), "/home/u/a.jpg\r\n/home/u/б.png\r\n");
    put("textlist", QStringLiteral("mixed.lst"), "a\rb\nc\r\n\xff\xfe\r\n");
    put("collage", QStringLiteral("frame.ini"),
        "[Frame]\r\nMaskFileName=a.jpg\r\nx0=100\r\ny0=50\r\nx1=400\r\ny1=300\r\n");
    put("collage", QStringLiteral("odd.ini"), "[frame]\nx1=0\ny1=-3\nx0=2147483647\n");
    put("ics", QStringLiteral("series.ics"),
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nSEQUENCE:2\r\nDTSTART:20270104T190000\r\n"
        "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;COUNT=20\r\nEXDATE:20270118T190000\r\nRDATE;VALUE=DATE:20270301\r\n"
        "SUMMARY:Хор\\, вечер\r\n summary folded\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VALARM\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID:20270201T190000\r\nDTSTART:20270202T190000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nSTATUS:CANCELLED\r\nDTSTART;VALUE=DATE:20270601\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    put("ics", QStringLiteral("rules.ics"),
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240331\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:"
        "VEVENT\n"
        "BEGIN:VEVENT\nDTSTART:20270101T230000Z\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=-1;UNTIL=20280101\nEND:"
        "VEVENT\n"
        "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20271340\nEND:VEVENT\nEND:VEVENT\nBEGIN:VEVENT\nDTSTART:2027\n");
    put("response", QStringLiteral("four.txt"), "http://a/p\r\nhttp://a/m.jpg\r\nhttp://a/2.jpg\r\nhttp://a/1.jpg");
    put("response", QStringLiteral("quoted.txt"), "\"x\ry\"\r\n\"\r\n");
    calendarSeeds();
    return 0;
}

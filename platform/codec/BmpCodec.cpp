// BMP (with its file header or a bare DIB as on the clipboard), ICO and CUR: our
// own reader. Every info-header version (12, 16, 40, 52, 56, 64, 108, 124 bytes and
// other OS/2 sizes), 1/2/4/8-bit palettes of the size the header gives, 16/24/32-bit
// pixels, bit-field masks of any width, RLE4/RLE8 with deltas, top-down rows, the
// pixel-data offset of the file header honoured, embedded JPEG and PNG. Icons take
// the picture size from the embedded header, not from their directory.
// Icons are written here too: one 32-bit picture with its mask, every byte set.
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace platform::codec {

namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5, kAlphaBitFields = 6;

// One colour component held by a bit mask, scaled to 8 bits by rounding
// (for 5 bits that is the high bits replicated into the low ones).
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            top = m >> shift;
        }
    }
    uchar get(std::uint32_t pixel) const
    {
        if (!mask)
            return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return uchar((v * 255 + top / 2) / top);
    }
};

struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0, height = 0; // height as stored: negative for top-down rows
    int bpp = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    bool os2 = false;
    std::uint32_t masks[4] = {}; // red, green, blue, alpha
    bool haveMasks = false;
};

bool readDibHeader(ByteReader &r, DibHeader &h)
{
    const std::int64_t start = r.pos();
    h.headerSize = r.u32le();
    if (h.headerSize == 12) {
        h.os2 = true;
        h.width = r.u16le();
        h.height = r.u16le();
        r.u16le();
        h.bpp = r.u16le();
        return !r.overrun();
    }
    if (h.headerSize < 16 || h.headerSize > 1024)
        return false;
    const std::uint32_t hs = h.headerSize;
    h.os2 = !(hs == 40 || hs == 52 || hs == 56 || hs == 108 || hs == 124) && hs <= 64;
    h.width = std::int32_t(r.u32le());
    h.height = std::int32_t(r.u32le());
    r.u16le();
    h.bpp = r.u16le();
    if (hs >= 20)
        h.compression = r.u32le();
    if (hs >= 36) {
        r.seek(start + 32);
        h.colorsUsed = r.u32le();
    }
    if (!h.os2 && hs >= 52) {
        r.seek(start + 40);
        for (int i = 0; i < (hs >= 56 ? 4 : 3); ++i)
            h.masks[i] = r.u32le();
        h.haveMasks = true;
    }
    r.seek(start + hs);
    return !r.overrun();
}

QString dibError(const QString &what)
{
    return corruptText(what);
}

// Walks RLE8 or RLE4 codes from `d`'s position through the end-of-picture code,
// calling `pixel(x, y, index)` for each pixel in stored order (x and y may run
// past the picture; the caller clips). Empty on success, else the cause: data
// that stops, or a picture that ends before its last row is reached, is truncated.
template <class Pixel>
QString walkRle(ByteReader &d, bool rle8, std::int64_t height, Pixel &&pixel)
{
    std::int64_t x = 0, y = 0;
    for (;;) {
        const int count = d.u8(), code = d.u8();
        if (d.overrun())
            return truncatedText();
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                pixel(x++, y, rle8 ? code : (i & 1 ? code & 15 : code >> 4));
            continue;
        }
        if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return y >= height - 1 ? QString() : truncatedText();
        } else if (code == 2) {
            x += d.u8();
            y += d.u8();
        } else {
            const std::int64_t nbytes = rle8 ? code : (code + 1) / 2;
            if (nbytes > d.remaining())
                return truncatedText();
            const uchar *p = d.here();
            for (int i = 0; i < code; ++i)
                pixel(x++, y, rle8 ? p[i] : (i & 1 ? p[i / 2] & 15 : p[i / 2] >> 4));
            d.skip(nbytes + (nbytes & 1));
        }
        if (d.overrun())
            return truncatedText();
    }
}

// Decodes a DIB starting at `headerPos`. `dataPos` is where the pixels begin, or -1
// when they follow the palette directly. Icons hold the picture twice as tall as it
// is (colours, then a 1-bit transparency mask).
DecodeResult decodeDib(const QByteArray &bytes, std::int64_t headerPos, std::int64_t dataPos, bool icon)
{
    ByteReader r(bytes);
    r.seek(headerPos);
    DibHeader h;
    if (!readDibHeader(r, h))
        return fail(r.overrun() ? truncatedText() : dibError(QStringLiteral("неверный заголовок BMP")));

    std::uint32_t compression = h.compression;
    if (h.os2 && compression == 3)
        return fail(QStringLiteral("сжатие BMP OS/2 по Хаффману не поддерживается"));
    if (h.os2 && compression == 4)
        return fail(QStringLiteral("сжатие BMP OS/2 RLE24 не поддерживается"));
    if (compression == kJpeg || compression == kPng) {
        if (icon || dataPos < 0)
            return fail(dibError(QStringLiteral("неверное сжатие BMP")));
        const QByteArray inner = bytes.mid(dataPos);
        return compression == kJpeg ? decodeJpeg(inner) : decodePng(inner);
    }
    if (compression > kAlphaBitFields)
        return fail(QStringLiteral("сжатие BMP %1 не поддерживается").arg(compression));

    const bool topDown = h.height < 0 && !icon;
    std::int64_t height = h.height < 0 ? -h.height : h.height;
    if (icon)
        height /= 2;
    const std::int64_t width = h.width;
    if (width <= 0 || height <= 0)
        return fail(dibError(QStringLiteral("неверные размеры в заголовке BMP")));
    if (icon && (width > 1024 || height > 1024))
        return fail(dibError(QStringLiteral("неверный размер изображения в значке")));
    const QString sizeError = checkPictureSize(width, height);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    const int bpp = h.bpp;
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail(dibError(QStringLiteral("неверная глубина цвета BMP")));
    if ((compression == kRle8 && bpp != 8) || (compression == kRle4 && bpp != 4)
        || ((compression == kBitFields || compression == kAlphaBitFields) && bpp != 16 && bpp != 32))
        return fail(dibError(QStringLiteral("сжатие BMP не подходит к глубине цвета")));
    if ((compression == kRle8 || compression == kRle4) && topDown)
        return fail(dibError(QStringLiteral("сжатый BMP не может храниться сверху вниз")));

    // Bit masks: after a 40-byte header when the compression asks for them.
    std::uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
    if ((compression == kBitFields || compression == kAlphaBitFields) && !h.haveMasks) {
        for (int i = 0; i < (compression == kAlphaBitFields ? 4 : 3); ++i)
            masks[i] = r.u32le();
        if (r.overrun())
            return fail(truncatedText());
    }
    if (compression == kRgb) {
        if (bpp == 16) {
            masks[0] = 0x7c00;
            masks[1] = 0x03e0;
            masks[2] = 0x001f;
            masks[3] = 0;
        } else if (bpp == 32) {
            masks[0] = 0xff0000;
            masks[1] = 0xff00;
            masks[2] = 0xff;
            masks[3] = icon ? 0xff000000u : 0; // icons keep alpha in the fourth byte
        }
    }
    if (compression == kBitFields && h.headerSize < 56 && !icon)
        masks[3] = 0;

    // The palette: as many entries as the header says, never running into the pixels.
    const int entrySize = h.headerSize == 12 ? 3 : 4;
    const std::int64_t palettePos = r.pos();
    std::vector<QRgb> palette;
    if (bpp <= 8) {
        std::int64_t count = h.colorsUsed ? std::min<std::int64_t>(h.colorsUsed, 256) : (std::int64_t(1) << bpp);
        if (dataPos >= 0)
            count = std::min<std::int64_t>(count, std::max<std::int64_t>(0, (dataPos - palettePos) / entrySize));
        palette.assign(256, 0xff000000u);
        for (std::int64_t i = 0; i < count; ++i) {
            const int b = r.u8(), g = r.u8(), rr = r.u8();
            if (entrySize == 4)
                r.u8();
            palette[size_t(i)] = qRgb(rr, g, b);
        }
        if (r.overrun())
            return fail(truncatedText());
    }
    if (dataPos < 0)
        dataPos = r.pos();
    if (dataPos > bytes.size())
        return fail(truncatedText());

    // The data is known to be there before the picture is allocated: raw rows by
    // their size, runs by a walk through them that writes nothing.
    const uchar *base = reinterpret_cast<const uchar *>(bytes.constData());
    const bool rle = compression == kRle8 || compression == kRle4;
    const std::int64_t rowBytes = ((width * bpp + 31) / 32) * 4;
    if (rle) {
        ByteReader d(base, bytes.size());
        d.seek(dataPos);
        if (QString error = walkRle(d, compression == kRle8, height, [](std::int64_t, std::int64_t, int) {});
            !error.isEmpty())
            return fail(error);
    } else if (dataPos + rowBytes * height > bytes.size()) {
        return fail(truncatedText());
    }

    const Channel ch[4] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2]), Channel(masks[3])};
    const bool alphaMask = bpp >= 16 && masks[3] != 0;
    const bool argb = icon || alphaMask;
    QImage image =
        allocPicture(int(width), int(height), argb ? QImage::Format_ARGB32 : QImage::Format_RGB888, 0xff000000u);
    if (image.isNull())
        return fail(noMemoryText());
    const int w = int(width), hh = int(height);
    auto rowOf = [&](std::int64_t stored) { return topDown ? int(stored) : hh - 1 - int(stored); };
    auto put = [&](int x, int y, QRgb c) {
        uchar *line = image.scanLine(y);
        if (argb) {
            reinterpret_cast<QRgb *>(line)[x] = c;
        } else {
            line[3 * x] = uchar(qRed(c));
            line[3 * x + 1] = uchar(qGreen(c));
            line[3 * x + 2] = uchar(qBlue(c));
        }
    };

    std::int64_t dataEnd = dataPos;
    bool anyAlpha = false;
    if (rle) {
        ByteReader d(base, bytes.size());
        d.seek(dataPos);
        walkRle(d, compression == kRle8, height, [&](std::int64_t x, std::int64_t y, int index) {
            if (x < w && y < hh)
                put(int(x), rowOf(y), palette[size_t(index)]);
        });
        dataEnd = d.pos();
    } else {
        for (std::int64_t sy = 0; sy < height; ++sy) {
            const uchar *src = base + dataPos + sy * rowBytes;
            const int y = rowOf(sy);
            uchar *line = image.scanLine(y);
            if (bpp <= 8) {
                const int perByte = 8 / bpp, maskBits = (1 << bpp) - 1;
                for (int x = 0; x < w; ++x) {
                    const int shift = 8 - bpp * (x % perByte + 1);
                    put(x, y, palette[size_t((src[x / perByte] >> shift) & maskBits)]);
                }
            } else if (bpp == 24) {
                for (int x = 0; x < w; ++x) {
                    const uchar *p = src + 3 * x;
                    if (argb) {
                        reinterpret_cast<QRgb *>(line)[x] = qRgb(p[2], p[1], p[0]);
                    } else {
                        line[3 * x] = p[2];
                        line[3 * x + 1] = p[1];
                        line[3 * x + 2] = p[0];
                    }
                }
            } else {
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = bpp == 16 ? std::uint32_t(src[2 * x] | src[2 * x + 1] << 8)
                                                      : std::uint32_t(src[4 * x]) | std::uint32_t(src[4 * x + 1]) << 8
                                                            | std::uint32_t(src[4 * x + 2]) << 16
                                                            | std::uint32_t(src[4 * x + 3]) << 24;
                    const uchar a = alphaMask ? ch[3].get(v) : 255;
                    anyAlpha = anyAlpha || a != 0;
                    put(x, y, qRgba(ch[0].get(v), ch[1].get(v), ch[2].get(v), a));
                }
            }
        }
        dataEnd = dataPos + rowBytes * height;
    }

    // Writers that leave the alpha bytes at zero mean an opaque picture.
    const bool alphaUnused = alphaMask && !anyAlpha;
    if (alphaUnused)
        for (int y = 0; y < hh; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] |= 0xff000000u;
        }

    if (icon && (!alphaMask || alphaUnused)) {
        // The transparency mask, one bit per pixel, set where the icon is see-through.
        const std::int64_t maskRow = ((width + 31) / 32) * 4;
        if (dataEnd + maskRow * height > bytes.size()) {
            if (bpp < 32)
                return fail(truncatedText());
        } else {
            for (int sy = 0; sy < hh; ++sy) {
                const uchar *m = base + dataEnd + sy * maskRow;
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(hh - 1 - sy));
                for (int x = 0; x < w; ++x)
                    if (m[x / 8] & (0x80 >> (x % 8)))
                        line[x] &= 0x00ffffffu;
            }
        }
    }
    return {std::move(image), {}};
}

bool plausibleDib(const QByteArray &bytes)
{
    ByteReader r(bytes);
    DibHeader h;
    if (!readDibHeader(r, h))
        return false;
    return h.width > 0 && h.height != 0
           && (h.bpp == 1 || h.bpp == 2 || h.bpp == 4 || h.bpp == 8 || h.bpp == 16 || h.bpp == 24 || h.bpp == 32);
}

} // namespace

bool isBareDib(const QByteArray &data)
{
    if (data.size() < 16)
        return false;
    const std::uint32_t hs = ByteReader(data).u32le();
    const bool knownSize =
        hs == 12 || hs == 16 || hs == 40 || hs == 52 || hs == 56 || hs == 64 || hs == 108 || hs == 124;
    if (!knownSize)
        return false;
    // Planes must be 1.
    ByteReader r(data);
    r.seek(hs == 12 ? 8 : 12);
    return r.u16le() == 1 && plausibleDib(data);
}

DecodeResult decodeBmp(const QByteArray &data)
{
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
        ByteReader r(data);
        r.skip(10);
        const std::uint32_t offBits = r.u32le();
        const std::uint32_t headerSize = r.u32le();
        if (r.overrun())
            return fail(truncatedText());
        if (std::int64_t(offBits) > data.size())
            return fail(truncatedText());
        if (std::int64_t(offBits) < 14 + std::int64_t(headerSize))
            return fail(corruptText(QStringLiteral("неверное смещение данных BMP")));
        return decodeDib(data, 14, offBits, false);
    }
    if (isBareDib(data))
        return decodeDib(data, 0, -1, false);
    return fail(corruptText(QStringLiteral("нет подписи BMP")));
}

DecodeResult decodeIco(const QByteArray &data)
{
    ByteReader r(data);
    const int reserved = r.u16le(), type = r.u16le(), count = r.u16le();
    if (r.overrun())
        return fail(truncatedText());
    if (reserved != 0 || (type != 1 && type != 2))
        return fail(corruptText(QStringLiteral("неверный заголовок значка")));
    if (count == 0)
        return fail(corruptText(QStringLiteral("в файле значка нет изображений")));

    // The largest picture, by the size its own header gives (then the deeper one).
    std::int64_t bestOffset = -1, bestLength = 0, bestArea = -1;
    int bestDepth = -1;
    bool bestPng = false;
    for (int i = 0; i < count; ++i) {
        r.seek(6 + 16 * std::int64_t(i));
        r.skip(8);
        const std::uint32_t length = r.u32le(), offset = r.u32le();
        if (r.overrun())
            return fail(truncatedText());
        if (length < 16 || std::int64_t(offset) < 6 + 16 * std::int64_t(count))
            return fail(corruptText(QStringLiteral("неверный каталог значка")));
        if (std::int64_t(offset) + length > data.size())
            return fail(truncatedText());
        ByteReader img(reinterpret_cast<const uchar *>(data.constData()) + offset, length);
        uchar sig[8] = {};
        img.bytes(sig, 8);
        std::int64_t w = 0, h = 0;
        int depth = 0;
        const bool png = std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8) == 0;
        if (png) {
            img.seek(16);
            w = img.u32be();
            h = img.u32be();
            depth = img.u8() * 4;
            // Any 32-bit size may stand here; only those within the limits are compared.
            const QString sizeError = checkPictureSize(w, h);
            if (!img.overrun() && !sizeError.isEmpty())
                return fail(sizeError);
        } else {
            img.seek(0);
            DibHeader dh;
            if (!readDibHeader(img, dh))
                return fail(img.overrun() ? truncatedText()
                                          : corruptText(QStringLiteral("неверный заголовок в значке")));
            w = dh.width;
            h = (dh.height < 0 ? -dh.height : dh.height) / 2;
            depth = dh.bpp;
            if (w <= 0 || w > 1024 || h <= 0 || h > 1024)
                return fail(corruptText(QStringLiteral("неверный размер изображения в значке")));
        }
        if (img.overrun())
            return fail(truncatedText());
        if (w * h > bestArea || (w * h == bestArea && depth > bestDepth)) {
            bestArea = w * h;
            bestDepth = depth;
            bestOffset = offset;
            bestLength = length;
            bestPng = png;
        }
    }
    if (bestPng) {
        DecodeResult d = decodePng(data.mid(bestOffset, bestLength));
        if (!d.image.isNull() && d.image.format() != QImage::Format_ARGB32)
            d.image = d.image.convertToFormat(QImage::Format_ARGB32);
        return d;
    }
    const QByteArray picture = data.mid(bestOffset, bestLength);
    return decodeDib(picture, 0, -1, true);
}

QByteArray encodeIco(const QImage &source, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    // Icons hold at most 256 × 256.
    QImage image = source;
    if (image.width() > 256 || image.height() > 256)
        image = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        *error = noMemoryText();
        return {};
    }
    const int w = image.width(), h = image.height();
    const int maskRow = ((w + 31) / 32) * 4;
    const std::uint32_t pictureBytes = std::uint32_t(40 + w * h * 4 + maskRow * h);
    QByteArray out;
    out.reserve(qsizetype(22 + pictureBytes));
    auto le16 = [&out](int v) { out.append(char(v & 255)).append(char((v >> 8) & 255)); };
    auto le32 = [&out](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            out.append(char((v >> (8 * k)) & 255));
    };
    le16(0);
    le16(1);
    le16(1);
    out.append(char(w == 256 ? 0 : w)).append(char(h == 256 ? 0 : h)).append('\0').append('\0');
    le16(1);
    le16(32);
    le32(pictureBytes);
    le32(22);
    // The picture: a 40-byte header of twice the height (colours, then the mask), rows bottom-up.
    le32(40);
    le32(std::uint32_t(w));
    le32(std::uint32_t(2 * h));
    le16(1);
    le16(32);
    le32(kRgb);
    le32(std::uint32_t(w * h * 4 + maskRow * h));
    for (int k = 0; k < 4; ++k)
        le32(0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out.append(char(qBlue(line[x])))
                .append(char(qGreen(line[x])))
                .append(char(qRed(line[x])))
                .append(char(qAlpha(line[x])));
    }
    // Fully transparent pixels are set in the mask, for readers that ignore alpha.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace platform::codec

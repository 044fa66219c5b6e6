// Targa (colour-mapped, true-colour and grey; raw and RLE) and WBMP (type 0),
// read and written by our own code: both are small, and neither has a signature
// that a generic reader could trust.
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <vector>

namespace platform::codec {

namespace {

// True when the run-length packets from `r`'s position hold `pixels` pixels of
// `pixelBytes` bytes each; `r` itself is not moved.
bool packetsCover(ByteReader r, int pixelBytes, std::int64_t pixels)
{
    for (std::int64_t covered = 0; covered < pixels;) {
        const int head = r.u8();
        const int count = (head & 0x7f) + 1;
        if (!r.skip(head & 0x80 ? pixelBytes : std::int64_t(count) * pixelBytes))
            return false;
        covered += count;
    }
    return !r.overrun();
}

} // namespace

DecodeResult decodeTga(const QByteArray &bytes)
{
    ByteReader r(bytes);
    const int idLength = r.u8();
    const int mapType = r.u8();
    const int type = r.u8();
    const int mapFirst = r.u16le(), mapLength = r.u16le(), mapDepth = r.u8();
    r.skip(4); // origin
    const int width = r.u16le(), height = r.u16le();
    const int depth = r.u8(), descriptor = r.u8();
    if (r.overrun())
        return fail(truncatedText());
    const bool rle = type >= 9;
    const int baseType = rle ? type - 8 : type;
    if (mapType > 1 || (baseType != 1 && baseType != 2 && baseType != 3))
        return fail(corruptText(QStringLiteral("неверный заголовок TGA")));
    if ((baseType == 1 && (mapType != 1 || depth != 8 || mapLength == 0 || mapLength > 256 + mapFirst))
        || (baseType == 2 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
        || (baseType == 3 && depth != 8 && depth != 16))
        return fail(corruptText(QStringLiteral("неподдерживаемый вид TGA")));
    if (width == 0 || height == 0)
        return fail(corruptText(QStringLiteral("нулевой размер в заголовке TGA")));
    const QString sizeError = checkPictureSize(width, height);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    r.skip(idLength);
    QRgb palette[256];
    std::fill(std::begin(palette), std::end(palette), qRgb(0, 0, 0));
    if (mapType == 1) {
        const int entryBytes = (mapDepth + 7) / 8;
        if (entryBytes < 2 || entryBytes > 4)
            return fail(corruptText(QStringLiteral("неверная палитра TGA")));
        for (int i = 0; i < mapLength; ++i) {
            QRgb c = 0;
            if (entryBytes == 2) {
                const int v = r.u16le();
                c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                const int b = r.u8(), g = r.u8(), rr = r.u8();
                c = qRgb(rr, g, b);
                if (entryBytes == 4)
                    r.u8();
            }
            const int index = i + mapFirst;
            if (index < 256)
                palette[index] = c;
        }
        if (r.overrun())
            return fail(truncatedText());
    }
    const int pixelBytes = (depth + 7) / 8;
    const bool alpha = depth == 32 && (descriptor & 0x0f) != 0;
    // The data is known to be there before the picture is allocated: raw pixels by
    // their size, packets by a walk through their headers.
    const std::int64_t pixels = std::int64_t(width) * height;
    if (rle ? !packetsCover(r, pixelBytes, pixels) : r.remaining() / pixelBytes < pixels)
        return fail(truncatedText());
    QImage image = allocPicture(width, height, QImage::Format_ARGB32, 0xff000000u);
    if (image.isNull())
        return fail(noMemoryText());
    const bool topDown = descriptor & 0x20, rightToLeft = descriptor & 0x10;
    const std::int64_t total = std::int64_t(width) * height;
    if (!rle && total * pixelBytes > r.remaining())
        return fail(truncatedText());
    uchar px[4] = {};
    int runLeft = 0;
    bool runRepeat = false;
    bool anyAlpha = false;
    for (std::int64_t i = 0; i < total; ++i) {
        if (rle) {
            if (runLeft == 0) {
                const int head = r.u8();
                runLeft = (head & 0x7f) + 1;
                runRepeat = head & 0x80;
                if (runRepeat)
                    r.bytes(px, pixelBytes);
            }
            if (!runRepeat)
                r.bytes(px, pixelBytes);
            --runLeft;
            if (r.overrun())
                return fail(truncatedText());
        } else {
            r.bytes(px, pixelBytes);
        }
        QRgb c = 0;
        switch (baseType) {
        case 1:
            c = palette[px[0]];
            break;
        case 3:
            c = qRgba(px[0], px[0], px[0], depth == 16 ? px[1] : 255);
            break;
        default:
            if (pixelBytes == 2) {
                const int v = px[0] | (px[1] << 8);
                c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                c = qRgba(px[2], px[1], px[0], pixelBytes == 4 && alpha ? px[3] : 255);
            }
        }
        if (qAlpha(c) != 255)
            anyAlpha = true;
        const std::int64_t row = i / width, col = i % width;
        const int y = int(topDown ? row : height - 1 - row);
        const int x = int(rightToLeft ? width - 1 - col : col);
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = c;
    }
    if (!anyAlpha)
        return {image.convertToFormat(QImage::Format_RGB888), {}};
    if (depth == 32) {
        // 32-bit files whose alpha is all zero are opaque pictures from careless writers.
        bool allZero = true;
        for (int y = 0; y < height && allZero; ++y) {
            const QRgb *p = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (qAlpha(p[x])) {
                    allZero = false;
                    break;
                }
        }
        if (allZero) {
            for (int y = 0; y < height; ++y) {
                QRgb *p = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    p[x] |= 0xff000000u;
            }
            return {image.convertToFormat(QImage::Format_RGB888), {}};
        }
    }
    return {std::move(image), {}};
}

QByteArray encodeTga(const QImage &source, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    if (source.width() > 65535 || source.height() > 65535) {
        *error = QStringLiteral("TGA не может быть больше 65535 точек по стороне");
        return {};
    }
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height(), bytes = alpha ? 4 : 3;
    QByteArray out;
    out.reserve(18 + qsizetype(w) * h * bytes + 26);
    const uchar hdr[18] = {0,
                           0,
                           2,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           uchar(w & 0xff),
                           uchar(w >> 8),
                           uchar(h & 0xff),
                           uchar(h >> 8),
                           uchar(bytes * 8),
                           uchar(0x20 | (alpha ? 8 : 0))};
    out.append(reinterpret_cast<const char *>(hdr), 18);
    std::vector<char> line(size_t(w) * size_t(bytes));
    for (int y = 0; y < h; ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        char *o = line.data();
        for (int x = 0; x < w; ++x) {
            *o++ = char(qBlue(p[x]));
            *o++ = char(qGreen(p[x]));
            *o++ = char(qRed(p[x]));
            if (alpha)
                *o++ = char(qAlpha(p[x]));
        }
        out.append(line.data(), qsizetype(line.size()));
    }
    // Version 2 footer: no extension area, no developer area.
    out.append(QByteArray(8, '\0'));
    out.append("TRUEVISION-XFILE.", 17);
    out.append('\0');
    return out;
}

namespace {

// Up to five 7-bit groups: 35 bits, kept whole so that an absurd size is refused
// as such instead of wrapping round to a small one.
bool readMultiByte(ByteReader &r, std::uint64_t *value)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 5; ++i) {
        const int b = r.u8();
        if (r.overrun())
            return false;
        v = (v << 7) | std::uint64_t(b & 0x7f);
        if (!(b & 0x80)) {
            *value = v;
            return true;
        }
    }
    return false;
}

void writeMultiByte(QByteArray &out, std::uint32_t v)
{
    uchar buf[5];
    int n = 0;
    do {
        buf[n++] = uchar(v & 0x7f);
        v >>= 7;
    } while (v);
    while (n > 1)
        out.append(char(buf[--n] | 0x80));
    out.append(char(buf[0]));
}

} // namespace

DecodeResult decodeWbmp(const QByteArray &bytes)
{
    ByteReader r(bytes);
    std::uint64_t type = 1, declaredWidth = 0, declaredHeight = 0;
    if (!readMultiByte(r, &type) || type != 0)
        return fail(corruptText(QStringLiteral("неверный заголовок WBMP")));
    const int fixHeader = r.u8();
    if (r.overrun() || (fixHeader & 0x9f) != 0)
        return fail(corruptText(QStringLiteral("неверный заголовок WBMP")));
    if (!readMultiByte(r, &declaredWidth) || !readMultiByte(r, &declaredHeight))
        return fail(truncatedText());
    // Below 2^35: exact in 64-bit signed arithmetic.
    const std::int64_t width = std::int64_t(declaredWidth), height = std::int64_t(declaredHeight);
    if (width == 0 || height == 0)
        return fail(corruptText(QStringLiteral("нулевой размер в заголовке WBMP")));
    const QString sizeError = checkPictureSize(width, height);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    const std::int64_t rowBytes = (width + 7) / 8;
    if (rowBytes * height > r.remaining())
        return fail(truncatedText());
    QImage image = allocPicture(int(width), int(height), QImage::Format_RGB888);
    if (image.isNull())
        return fail(noMemoryText());
    const uchar *src = r.here();
    for (std::int64_t y = 0; y < height; ++y, src += rowBytes) {
        uchar *out = image.scanLine(int(y));
        for (std::int64_t x = 0; x < width; ++x) {
            const uchar v = (src[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
        }
    }
    return {std::move(image), {}};
}

QByteArray encodeWbmp(const QImage &source, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    QByteArray out;
    out.append('\0');
    out.append('\0');
    writeMultiByte(out, std::uint32_t(w));
    writeMultiByte(out, std::uint32_t(h));
    const qsizetype rowBytes = (w + 7) / 8;
    QByteArray row(rowBytes, '\0');
    for (int y = 0; y < h; ++y) {
        row.fill('\0');
        const uchar *p = image.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // White where the luminance is at least half.
            const int lum = (p[3 * x] * 299 + p[3 * x + 1] * 587 + p[3 * x + 2] * 114) / 1000;
            if (lum >= 128)
                row[x >> 3] = char(uchar(row[x >> 3]) | (0x80 >> (x & 7)));
        }
        out.append(row);
    }
    return out;
}

} // namespace platform::codec

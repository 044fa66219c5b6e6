// PCX (1, 2, 4 and 8 bits per plane; 1, 3 or 4 planes) and multipage DCX (the
// first page). Writing makes 24-bit RLE PCX (three planes of 8 bits).
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <vector>

namespace platform::codec {

namespace {

// The 16-colour palette used when the header's one is empty (all zero).
const QRgb kEgaPalette[16] = {0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa,
                              0xffaa5500, 0xffaaaaaa, 0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff,
                              0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};

// True when the data in [src, end) decodes to at least `bytes` bytes of lines.
bool linesCovered(const uchar *src, const uchar *end, bool rle, std::int64_t bytes)
{
    if (!rle)
        return end - src >= bytes;
    std::int64_t covered = 0;
    while (covered < bytes && src < end) {
        const uchar b = *src++;
        if ((b & 0xc0) != 0xc0) {
            ++covered;
        } else if (src < end) {
            covered += b & 0x3f;
            ++src;
        } else {
            return false;
        }
    }
    return covered >= bytes;
}

} // namespace

DecodeResult decodePcx(const QByteArray &bytes, std::int64_t offset, std::int64_t end)
{
    if (end < 0 || end > bytes.size())
        end = bytes.size();
    if (offset < 0 || end - offset < 128)
        return fail(end - offset >= 0 ? truncatedText() : corruptText(QStringLiteral("неверное смещение страницы")));
    const uchar *base = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    const std::int64_t size = end - offset;
    ByteReader hdr(base, 128);
    const int manufacturer = hdr.u8();
    hdr.u8(); // version
    const int encoding = hdr.u8();
    const int bpp = hdr.u8();
    const int xmin = hdr.u16le(), ymin = hdr.u16le(), xmax = hdr.u16le(), ymax = hdr.u16le();
    hdr.skip(4); // resolution
    uchar egaPalette[48];
    hdr.bytes(egaPalette, 48);
    hdr.u8();
    const int planes = hdr.u8();
    const int bytesPerLine = hdr.u16le();
    if (manufacturer != 0x0a || encoding > 1)
        return fail(corruptText(QStringLiteral("неверный заголовок PCX")));
    if (xmax < xmin || ymax < ymin)
        return fail(corruptText(QStringLiteral("неверные размеры в заголовке PCX")));
    const std::int64_t width = std::int64_t(xmax) - xmin + 1, height = std::int64_t(ymax) - ymin + 1;
    const QString sizeError = checkPictureSize(width, height);
    if (!sizeError.isEmpty())
        return fail(sizeError);

    enum Kind { Mono, Planar, Paletted8, Rgb24, Rgba32 } kind;
    if (planes == 1 && (bpp == 1 || bpp == 2 || bpp == 4))
        kind = bpp == 1 ? Mono : Planar;
    else if ((planes == 2 || planes == 3 || planes == 4) && bpp == 1)
        kind = Planar;
    else if (planes == 1 && bpp == 8)
        kind = Paletted8;
    else if (planes == 3 && bpp == 8)
        kind = Rgb24;
    else if (planes == 4 && bpp == 8)
        kind = Rgba32;
    else
        return fail(
            corruptText(QStringLiteral("неподдерживаемый вид PCX (%1 бит × %2 плоскостей)").arg(bpp).arg(planes)));
    // A line must hold the width; an odd, oversized line is allowed (some writers pad).
    if (std::int64_t(bytesPerLine) * 8 < width * bpp)
        return fail(corruptText(QStringLiteral("длина строки PCX меньше ширины")));

    // 256-colour pictures keep their palette in the last 769 bytes.
    std::int64_t dataEnd = size;
    QRgb palette[256];
    for (int i = 0; i < 16; ++i)
        palette[i] = qRgb(egaPalette[3 * i], egaPalette[3 * i + 1], egaPalette[3 * i + 2]);
    if (kind == Mono || kind == Planar) {
        bool empty = true;
        for (int i = 0; i < 48; ++i)
            empty = empty && egaPalette[i] == 0;
        if (kind == Mono) {
            palette[0] = qRgb(0, 0, 0);
            palette[1] = qRgb(255, 255, 255);
        } else if (empty) {
            std::copy(std::begin(kEgaPalette), std::end(kEgaPalette), palette);
        }
    }
    if (kind == Paletted8) {
        if (size < 128 + 769 || base[size - 769] != 0x0c)
            return fail(truncatedText());
        dataEnd = size - 769;
        for (int i = 0; i < 256; ++i)
            palette[i] = qRgb(base[dataEnd + 1 + 3 * i], base[dataEnd + 2 + 3 * i], base[dataEnd + 3 + 3 * i]);
    }

    // A file too short for its lines is refused before the allocation: raw lines
    // by their size, runs by a walk through them that writes nothing.
    const std::int64_t needBytes = std::int64_t(bytesPerLine) * planes * height;
    if (!linesCovered(base + 128, base + dataEnd, encoding == 1, needBytes))
        return fail(truncatedText());
    QImage image =
        allocPicture(int(width), int(height), kind == Rgba32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (image.isNull())
        return fail(noMemoryText());
    const std::int64_t lineBytes = std::int64_t(bytesPerLine) * planes;
    std::vector<uchar> line(static_cast<size_t>(lineBytes));
    const uchar *src = base + 128;
    const uchar *srcEnd = base + dataEnd;
    int pendingRun = 0; // a run may continue into the next line
    uchar pendingValue = 0;
    for (std::int64_t y = 0; y < height; ++y) {
        std::int64_t filled = 0;
        while (filled < lineBytes) {
            if (pendingRun > 0) {
                const std::int64_t n = std::min<std::int64_t>(pendingRun, lineBytes - filled);
                std::fill_n(line.data() + filled, n, pendingValue);
                filled += n;
                pendingRun -= int(n);
                continue;
            }
            if (src >= srcEnd)
                return fail(truncatedText());
            const uchar b = *src++;
            if (encoding == 1 && (b & 0xc0) == 0xc0) {
                if (src >= srcEnd)
                    return fail(truncatedText());
                pendingRun = b & 0x3f;
                pendingValue = *src++;
            } else {
                line[size_t(filled++)] = b;
            }
        }
        uchar *out = image.scanLine(int(y));
        switch (kind) {
        case Rgb24:
            for (std::int64_t x = 0; x < width; ++x) {
                out[3 * x] = line[size_t(x)];
                out[3 * x + 1] = line[size_t(bytesPerLine + x)];
                out[3 * x + 2] = line[size_t(2 * bytesPerLine + x)];
            }
            break;
        case Rgba32: {
            QRgb *px = reinterpret_cast<QRgb *>(out);
            for (std::int64_t x = 0; x < width; ++x)
                px[x] = qRgba(line[size_t(x)], line[size_t(bytesPerLine + x)], line[size_t(2 * bytesPerLine + x)],
                              line[size_t(3 * bytesPerLine + x)]);
            break;
        }
        default:
            for (std::int64_t x = 0; x < width; ++x) {
                int index = 0;
                if (kind == Paletted8) {
                    index = line[size_t(x)];
                } else if (planes == 1) {
                    const std::int64_t bit = x * bpp;
                    index = (line[size_t(bit >> 3)] >> (8 - bpp - (bit & 7))) & ((1 << bpp) - 1);
                } else {
                    for (int p = 0; p < planes; ++p)
                        index |= ((line[size_t(p * bytesPerLine + (x >> 3))] >> (7 - (x & 7))) & 1) << p;
                }
                const QRgb c = palette[index & 0xff];
                out[3 * x] = uchar(qRed(c));
                out[3 * x + 1] = uchar(qGreen(c));
                out[3 * x + 2] = uchar(qBlue(c));
            }
        }
    }
    if (kind == Rgba32) {
        // Four-plane files whose fourth plane is all zero are opaque pictures.
        bool anyAlpha = false;
        for (int y = 0; y < image.height() && !anyAlpha; ++y) {
            const QRgb *px = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(px[x])) {
                    anyAlpha = true;
                    break;
                }
        }
        if (!anyAlpha)
            image = image.convertToFormat(QImage::Format_RGB888);
    }
    return {std::move(image), {}};
}

DecodeResult decodeDcx(const QByteArray &bytes)
{
    ByteReader r(bytes);
    if (r.u32le() != 0x3ade68b1u)
        return fail(corruptText(QStringLiteral("нет подписи DCX")));
    const std::uint32_t first = r.u32le();
    const std::uint32_t second = r.u32le();
    if (r.overrun())
        return fail(truncatedText());
    if (first == 0)
        return fail(corruptText(QStringLiteral("в файле DCX нет страниц")));
    if (first < 8 || first >= std::uint64_t(bytes.size()))
        return fail(first >= std::uint64_t(bytes.size())
                        ? truncatedText()
                        : corruptText(QStringLiteral("неверное смещение страницы DCX")));
    std::int64_t end = bytes.size();
    if (second > first && second <= std::uint64_t(bytes.size()))
        end = second;
    return decodePcx(bytes, first, end);
}

QByteArray encodePcx(const QImage &source, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    if (source.width() > 65535 || source.height() > 65535) {
        *error = QStringLiteral("PCX не может быть больше 65535 точек по стороне");
        return {};
    }
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    const int bytesPerLine = w + (w & 1); // even, as the format wants
    QByteArray out;
    out.reserve(128 + qsizetype(h) * bytesPerLine * 3);
    uchar hdr[128] = {};
    hdr[0] = 0x0a;
    hdr[1] = 5;
    hdr[2] = 1;
    hdr[3] = 8;
    auto put16 = [&hdr](int at, int v) {
        hdr[at] = uchar(v & 0xff);
        hdr[at + 1] = uchar((v >> 8) & 0xff);
    };
    put16(8, w - 1);
    put16(10, h - 1);
    put16(12, 96);
    put16(14, 96);
    hdr[65] = 3;
    put16(66, bytesPerLine);
    put16(68, 1);
    out.append(reinterpret_cast<const char *>(hdr), 128);
    std::vector<uchar> plane(static_cast<size_t>(bytesPerLine));
    std::vector<char> packed;
    packed.reserve(size_t(bytesPerLine) * 2);
    for (int y = 0; y < h; ++y) {
        const uchar *p = image.constScanLine(y);
        for (int c = 0; c < 3; ++c) {
            for (int x = 0; x < w; ++x)
                plane[size_t(x)] = p[3 * x + c];
            if (bytesPerLine > w)
                plane[size_t(w)] = 0;
            packed.clear();
            for (int x = 0; x < bytesPerLine;) {
                const uchar v = plane[size_t(x)];
                int run = 1;
                while (x + run < bytesPerLine && run < 63 && plane[size_t(x + run)] == v)
                    ++run;
                if (run > 1 || (v & 0xc0) == 0xc0)
                    packed.push_back(char(0xc0 | run));
                packed.push_back(char(v));
                x += run;
            }
            out.append(packed.data(), qsizetype(packed.size()));
        }
    }
    return out;
}

} // namespace platform::codec

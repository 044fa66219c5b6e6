// The flattened composite of Photoshop files (version 1): raw or RLE (PackBits),
// 1, 8 or 16 bits; bitmap, greyscale, indexed, RGB and CMYK; an extra channel of
// a greyscale or RGB picture is its transparency. Layers are not read.
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <vector>

namespace platform::codec {

DecodeResult decodePsd(const QByteArray &bytes)
{
    ByteReader r(bytes);
    uchar sig[4] = {};
    r.bytes(sig, 4);
    if (std::memcmp(sig, "8BPS", 4) != 0)
        return fail(corruptText(QStringLiteral("нет подписи PSD")));
    const int version = r.u16be();
    r.skip(6);
    const int channels = r.u16be();
    const std::uint32_t height = r.u32be(), width = r.u32be();
    const int depth = r.u16be();
    const int mode = r.u16be();
    if (r.overrun())
        return fail(truncatedText());
    if (version == 2)
        return fail(QStringLiteral("большие документы PSB не поддерживаются"));
    if (version != 1 || channels < 1 || channels > 56)
        return fail(corruptText(QStringLiteral("неверный заголовок PSD")));
    const QString sizeError = checkPictureSize(width, height);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    enum { Bitmap = 0, Gray = 1, Indexed = 2, Rgb = 3, Cmyk = 4 };
    int base = 0;
    switch (mode) {
    case Bitmap:
        base = 1;
        break;
    case Gray:
        base = 1;
        break;
    case Indexed:
        base = 1;
        break;
    case Rgb:
        base = 3;
        break;
    case Cmyk:
        base = 4;
        break;
    default:
        return fail(QStringLiteral("цветовой режим PSD %1 не поддерживается").arg(mode));
    }
    if (!((mode == Bitmap && depth == 1) || (mode != Bitmap && (depth == 8 || (depth == 16 && mode != Indexed)))))
        return fail(QStringLiteral("PSD с глубиной %1 бит в этом режиме не поддерживается").arg(depth));
    if (channels < base)
        return fail(corruptText(QStringLiteral("в PSD меньше каналов, чем нужно режиму")));
    const bool alpha = (mode == Gray || mode == Rgb) && channels > base;
    const int used = base + (alpha ? 1 : 0);

    QRgb palette[256];
    const std::uint32_t colorDataLength = r.u32be();
    const std::int64_t colorDataAt = r.pos();
    if (mode == Indexed) {
        if (colorDataLength < 768)
            return fail(corruptText(QStringLiteral("нет палитры PSD")));
        if (colorDataAt + 768 > bytes.size())
            return fail(truncatedText());
        const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + colorDataAt;
        for (int i = 0; i < 256; ++i)
            palette[i] = qRgb(p[i], p[256 + i], p[512 + i]);
    }
    r.skip(colorDataLength);
    r.skip(r.u32be()); // image resources
    r.skip(r.u32be()); // layers and masks
    const int compression = r.u16be();
    if (r.overrun())
        return fail(truncatedText());
    if (compression != 0 && compression != 1)
        return fail(QStringLiteral("сжатие PSD %1 не поддерживается").arg(compression));

    const std::int64_t w = width, h = height;
    const std::int64_t rowBytes = depth == 1 ? (w + 7) / 8 : w * (depth / 8);
    std::vector<std::uint32_t> rowLengths;
    if (compression == 1) {
        const std::int64_t rows = std::int64_t(channels) * h;
        if (rows * 2 > r.remaining())
            return fail(truncatedText());
        rowLengths.resize(size_t(rows));
        std::int64_t total = 0;
        for (auto &len : rowLengths) {
            len = r.u16be();
            total += len;
        }
        // Two bytes of PackBits give at most 128.
        if (total > r.remaining() || total * 64 < rows * rowBytes)
            return fail(truncatedText());
    } else if (std::int64_t(channels) * h * rowBytes > r.remaining()) {
        return fail(truncatedText());
    }

    QImage work = allocPicture(int(w), int(h), QImage::Format_ARGB32, 0xff000000u);
    if (work.isNull())
        return fail(noMemoryText());
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    std::int64_t at = r.pos();
    const uchar *data = r.data();
    // Byte of the 32-bit pixel (B, G, R, A in memory) each channel goes to.
    auto target = [&](int c) -> int {
        if (mode == Rgb)
            return c == 0 ? 2 : c == 1 ? 1 : c == 2 ? 0 : 3;
        if (mode == Cmyk)
            return c;
        return c == 0 ? 0 : 3;
    };
    for (int c = 0; c < used; ++c) {
        const int dst = target(c);
        for (std::int64_t y = 0; y < h; ++y) {
            const uchar *src = nullptr;
            if (compression == 0) {
                src = data + at;
                at += rowBytes;
            } else {
                const std::uint32_t len = rowLengths[size_t(c * h + y)];
                const uchar *p = data + at, *end = p + len;
                at += len;
                std::int64_t n = 0;
                while (p < end && n < rowBytes) {
                    const int k = static_cast<signed char>(*p++);
                    if (k >= 0) {
                        const std::int64_t count = std::min<std::int64_t>(k + 1, rowBytes - n);
                        if (end - p < k + 1)
                            return fail(corruptText(QStringLiteral("оборванная серия RLE в PSD")));
                        std::copy_n(p, count, row.data() + n);
                        p += k + 1;
                        n += count;
                    } else if (k != -128) {
                        if (p >= end)
                            return fail(corruptText(QStringLiteral("оборванная серия RLE в PSD")));
                        const std::int64_t count = std::min<std::int64_t>(1 - k, rowBytes - n);
                        std::fill_n(row.data() + n, count, *p++);
                        n += count;
                    }
                }
                if (n < rowBytes)
                    return fail(corruptText(QStringLiteral("короткая строка RLE в PSD")));
                src = row.data();
            }
            uchar *out = work.scanLine(int(y));
            if (depth == 1) {
                for (std::int64_t x = 0; x < w; ++x) {
                    const uchar v = (src[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255; // 1 is black
                    out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = v;
                }
            } else if (mode == Indexed) {
                for (std::int64_t x = 0; x < w; ++x)
                    reinterpret_cast<QRgb *>(out)[x] = palette[src[x]];
            } else {
                for (std::int64_t x = 0; x < w; ++x) {
                    const uchar v =
                        depth == 16 ? uchar(((src[2 * x] << 8 | src[2 * x + 1]) * 255 + 32767) / 65535) : src[x];
                    out[4 * x + dst] = v;
                    if (mode == Gray && c == 0)
                        out[4 * x + 1] = out[4 * x + 2] = v;
                }
            }
        }
    }
    if (mode == Cmyk) {
        // Photoshop stores CMYK inverted: 255 is no ink.
        for (std::int64_t y = 0; y < h; ++y) {
            uchar *p = work.scanLine(int(y));
            for (std::int64_t x = 0; x < w; ++x, p += 4) {
                const unsigned c = p[0], m = p[1], ye = p[2], k = p[3];
                const uchar rr = uchar((c * k + 127) / 255), gg = uchar((m * k + 127) / 255),
                            bb = uchar((ye * k + 127) / 255);
                p[0] = bb;
                p[1] = gg;
                p[2] = rr;
                p[3] = 255;
            }
        }
    }
    if (alpha)
        return {std::move(work), {}};
    QImage rgb = work.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return fail(noMemoryText());
    return {std::move(rgb), {}};
}

} // namespace platform::codec

// GIF: the first frame read by our own parser and LZW decoder (minimum code sizes
// up to 12, which giflib refuses), and writing with giflib after our own palette
// reduction (median cut, deterministic, no dithering).
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include <gif_lib.h>

namespace platform::codec {

namespace {

int writeGif(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

} // namespace

DecodeResult decodeGif(const QByteArray &data)
{
    ByteReader r(data);
    uchar sig[6] = {};
    r.bytes(sig, 6);
    // The version letters are not checked: readers take any "GIF" file.
    if (std::memcmp(sig, "GIF", 3) != 0)
        return fail(r.overrun() ? truncatedText() : corruptText(QStringLiteral("нет подписи GIF")));
    int cw = r.u16le(), ch = r.u16le();
    const int screenFlags = r.u8();
    r.skip(2);
    std::array<QRgb, 256> global;
    global.fill(0xff000000u);
    bool haveGlobal = false;
    if (screenFlags & 0x80) {
        const int n = 2 << (screenFlags & 7);
        for (int i = 0; i < n; ++i) {
            const int red = r.u8(), green = r.u8(), blue = r.u8();
            global[size_t(i)] = qRgb(red, green, blue);
        }
        haveGlobal = true;
    }
    if (r.overrun())
        return fail(truncatedText());

    // Skips a chain of data sub-blocks.
    auto skipBlocks = [&r] {
        for (;;) {
            const int n = r.u8();
            if (r.overrun())
                return false;
            if (n == 0)
                return true;
            if (!r.skip(n))
                return false;
        }
    };

    int transparent = -1;
    for (;;) {
        const int introducer = r.u8();
        if (r.overrun())
            return fail(truncatedText());
        if (introducer == 0x3b)
            return fail(corruptText(QStringLiteral("в файле GIF нет ни одного кадра")));
        if (introducer == 0x21) {
            const int label = r.u8();
            if (label == 0xf9) {
                // Graphic control: the transparent colour of the next frame.
                const int n = r.u8();
                const std::int64_t start = r.pos();
                if (n >= 4) {
                    const int flags = r.u8();
                    r.skip(2);
                    const int index = r.u8();
                    transparent = (flags & 1) ? index : -1;
                }
                r.seek(std::min(start + n, r.size()));
                if (r.overrun() || start + n > r.size())
                    return fail(truncatedText());
            }
            if (!skipBlocks())
                return fail(truncatedText());
            continue;
        }
        if (introducer != 0x2c)
            return fail(corruptText(QStringLiteral("неизвестный блок GIF (%1)").arg(introducer)));

        const int left = r.u16le(), top = r.u16le(), fw = r.u16le(), fh = r.u16le();
        const int frameFlags = r.u8();
        if (r.overrun())
            return fail(truncatedText());
        if (cw <= 0 || ch <= 0) {
            cw = left + fw;
            ch = top + fh;
        }
        QString sizeError = checkPictureSize(cw, ch);
        if (sizeError.isEmpty())
            sizeError = checkPictureSize(fw, fh);
        if (!sizeError.isEmpty())
            return fail(sizeError);

        std::array<QRgb, 256> colors;
        if (frameFlags & 0x80) {
            colors.fill(0xff000000u);
            const int n = 2 << (frameFlags & 7);
            for (int i = 0; i < n; ++i) {
                const int red = r.u8(), green = r.u8(), blue = r.u8();
                colors[size_t(i)] = qRgb(red, green, blue);
            }
            if (r.overrun())
                return fail(truncatedText());
        } else if (haveGlobal) {
            colors = global;
        } else {
            for (int i = 0; i < 256; ++i)
                colors[size_t(i)] = qRgb(i, i, i); // no colour table: grey levels
        }
        const bool covers = left <= 0 && top <= 0 && left + fw >= cw && top + fh >= ch;
        const bool alpha = transparent >= 0 || !covers;
        if (transparent >= 0 && transparent < 256)
            colors[size_t(transparent)] = 0;

        // Decoders accept minimum code sizes up to 12, though writers stay at 8 and below.
        const int minCode = r.u8();
        if (r.overrun())
            return fail(truncatedText());
        if (minCode < 1 || minCode > 12)
            return fail(corruptText(QStringLiteral("неверный размер кода LZW в GIF (%1)").arg(minCode)));

        // A code of w bits gives at most 2^w pixels, and codes are at most 12 bits wide
        // (13 for the widest minimum code): a file too short for the frame is refused
        // before the allocation.
        const int widest = std::max(12, minCode + 1);
        if (r.remaining() * 8 * (std::int64_t(1) << widest) / widest < std::int64_t(fw) * fh)
            return fail(truncatedText());
        QImage image =
            allocPicture(cw, ch, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888, alpha ? 0u : 0xff000000u);
        if (image.isNull())
            return fail(noMemoryText());

        // Interlaced frames come in four passes; rows are put where they belong.
        static const int passStart[4] = {0, 4, 2, 1}, passStep[4] = {8, 8, 4, 2};
        const bool interlaced = frameFlags & 0x40;
        int pass = 0, row = 0, x = 0;
        const std::int64_t total = std::int64_t(fw) * fh;
        std::int64_t done = 0;
        uchar *out = nullptr;
        auto startRow = [&] {
            const int y = top + row;
            out = y < ch ? image.scanLine(y) : nullptr;
        };
        startRow();
        auto putPixel = [&](int index) {
            if (out && left + x < cw) {
                const QRgb c = index < 256 ? colors[size_t(index)] : 0xff000000u;
                const int cx = left + x;
                if (alpha) {
                    reinterpret_cast<QRgb *>(out)[cx] = c;
                } else {
                    out[3 * cx] = uchar(qRed(c));
                    out[3 * cx + 1] = uchar(qGreen(c));
                    out[3 * cx + 2] = uchar(qBlue(c));
                }
            }
            ++done;
            if (++x < fw)
                return;
            x = 0;
            if (!interlaced) {
                ++row;
            } else {
                row += passStep[pass];
                while (row >= fh && pass < 3) {
                    ++pass;
                    row = passStart[pass];
                }
            }
            if (done < total)
                startRow();
        };

        // LZW over the data sub-blocks, codes packed from the low bit up.
        const int clear = 1 << minCode, end = clear + 1;
        const int maxWidth = std::max(12, minCode + 1);
        const int capacity = 1 << maxWidth;
        const size_t entries = static_cast<size_t>(capacity);
        std::vector<std::uint16_t> prefix(entries), suffix(entries), first(entries), stack(entries + 1);
        for (int i = 0; i < clear; ++i) {
            suffix[size_t(i)] = std::uint16_t(i);
            first[size_t(i)] = std::uint16_t(i);
        }
        int width = minCode + 1, next = clear + 2, prev = -1;
        std::uint32_t bits = 0;
        int nbits = 0, blockLeft = 0;
        bool dataEnded = false;
        while (done < total) {
            while (nbits < width && !dataEnded) {
                if (blockLeft == 0) {
                    blockLeft = r.u8();
                    if (r.overrun())
                        return fail(truncatedText());
                    if (blockLeft == 0) {
                        dataEnded = true;
                        break;
                    }
                }
                bits |= std::uint32_t(r.u8()) << nbits;
                nbits += 8;
                --blockLeft;
                if (r.overrun())
                    return fail(truncatedText());
            }
            if (nbits < width)
                return fail(truncatedText());
            const int code = int(bits & ((1u << width) - 1));
            bits >>= width;
            nbits -= width;
            if (code == clear) {
                width = minCode + 1;
                next = clear + 2;
                prev = -1;
                continue;
            }
            if (code == end)
                return fail(truncatedText()); // the picture stopped before its last pixel
            int depth = 0;
            if (prev < 0) {
                if (code >= clear)
                    return fail(corruptText(QStringLiteral("ошибка в данных LZW GIF")));
                stack[size_t(depth++)] = std::uint16_t(code);
            } else {
                int c = code;
                if (code > next || (code == next && next >= capacity))
                    return fail(corruptText(QStringLiteral("ошибка в данных LZW GIF")));
                if (code == next) {
                    stack[size_t(depth++)] = first[size_t(prev)];
                    c = prev;
                }
                while (c >= clear) {
                    stack[size_t(depth++)] = suffix[size_t(c)];
                    c = prefix[size_t(c)];
                }
                stack[size_t(depth++)] = std::uint16_t(c);
                if (next < capacity) {
                    prefix[size_t(next)] = std::uint16_t(prev);
                    suffix[size_t(next)] = std::uint16_t(c);
                    first[size_t(next)] = first[size_t(prev)];
                    ++next;
                }
            }
            while (depth > 0 && done < total)
                putPixel(stack[size_t(--depth)]);
            prev = code;
            if (next == (1 << width) && width < maxWidth)
                ++width;
        }
        return {std::move(image), {}};
    }
}

std::vector<std::uint8_t> reducePalette(const QImage &rgb, int maxColors, std::vector<QRgb> &palette)
{
    const int w = rgb.width(), h = rgb.height();
    std::vector<std::uint8_t> indexes(size_t(w) * size_t(h));
    palette.clear();
    maxColors = std::clamp(maxColors, 1, 256);

    // Few colours: an exact palette, sorted so that the result does not depend on hashing.
    {
        std::unordered_map<std::uint32_t, int> seen;
        bool exact = true;
        for (int y = 0; y < h && exact; ++y) {
            const uchar *p = rgb.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = (std::uint32_t(p[3 * x]) << 16) | (p[3 * x + 1] << 8) | p[3 * x + 2];
                if (seen.emplace(c, 0).second && int(seen.size()) > maxColors) {
                    exact = false;
                    break;
                }
            }
        }
        if (exact) {
            std::vector<std::uint32_t> sorted;
            for (const auto &kv : seen)
                sorted.push_back(kv.first);
            std::sort(sorted.begin(), sorted.end());
            for (size_t i = 0; i < sorted.size(); ++i) {
                seen[sorted[i]] = int(i);
                palette.push_back(0xff000000u | sorted[i]);
            }
            for (int y = 0; y < h; ++y) {
                const uchar *p = rgb.constScanLine(y);
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t c = (std::uint32_t(p[3 * x]) << 16) | (p[3 * x + 1] << 8) | p[3 * x + 2];
                    indexes[size_t(y) * size_t(w) + size_t(x)] = std::uint8_t(seen[c]);
                }
            }
            return indexes;
        }
    }

    // Median cut over a 5-bit-per-channel histogram.
    constexpr int kBins = 32 * 32 * 32;
    struct Bin {
        std::uint64_t count = 0, r = 0, g = 0, b = 0;
    };
    std::vector<Bin> bins(kBins);
    auto binOf = [](const uchar *px) { return (px[0] >> 3) << 10 | (px[1] >> 3) << 5 | (px[2] >> 3); };
    for (int y = 0; y < h; ++y) {
        const uchar *p = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            Bin &bin = bins[size_t(binOf(p + 3 * x))];
            ++bin.count;
            bin.r += p[3 * x];
            bin.g += p[3 * x + 1];
            bin.b += p[3 * x + 2];
        }
    }
    std::vector<int> used;
    for (int i = 0; i < kBins; ++i)
        if (bins[size_t(i)].count)
            used.push_back(i);
    struct Box {
        size_t begin, end; // range in `used`
        std::uint64_t count;
        int lo[3], hi[3];
    };
    auto component = [](int bin, int c) { return c == 0 ? bin >> 10 : c == 1 ? (bin >> 5) & 31 : bin & 31; };
    auto shrink = [&](Box &box) {
        box.count = 0;
        for (int c = 0; c < 3; ++c) {
            box.lo[c] = 31;
            box.hi[c] = 0;
        }
        for (size_t i = box.begin; i < box.end; ++i) {
            box.count += bins[size_t(used[i])].count;
            for (int c = 0; c < 3; ++c) {
                box.lo[c] = std::min(box.lo[c], component(used[i], c));
                box.hi[c] = std::max(box.hi[c], component(used[i], c));
            }
        }
    };
    std::vector<Box> boxes;
    boxes.push_back({0, used.size(), 0, {0, 0, 0}, {0, 0, 0}});
    shrink(boxes[0]);
    while (int(boxes.size()) < maxColors) {
        // Split the box with the most pixels × widest side among those that can be split.
        int best = -1;
        std::uint64_t bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box &b = boxes[i];
            if (b.end - b.begin < 2)
                continue;
            const int side = std::max({b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]});
            const std::uint64_t score = b.count * std::uint64_t(side + 1);
            if (score > bestScore) {
                bestScore = score;
                best = int(i);
            }
        }
        if (best < 0)
            break;
        Box box = boxes[size_t(best)];
        int axis = 0;
        for (int c = 1; c < 3; ++c)
            if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis])
                axis = c;
        std::sort(used.begin() + std::ptrdiff_t(box.begin), used.begin() + std::ptrdiff_t(box.end), [&](int a, int b) {
            const int ca = component(a, axis), cb = component(b, axis);
            return ca != cb ? ca < cb : a < b;
        });
        std::uint64_t half = box.count / 2, acc = 0;
        size_t cut = box.begin;
        while (cut < box.end - 1 && acc + bins[size_t(used[cut])].count <= half)
            acc += bins[size_t(used[cut++])].count;
        if (cut == box.begin)
            cut = box.begin + 1;
        Box a{box.begin, cut, 0, {}, {}}, b{cut, box.end, 0, {}, {}};
        shrink(a);
        shrink(b);
        boxes[size_t(best)] = a;
        boxes.push_back(b);
    }
    for (const Box &box : boxes) {
        std::uint64_t n = 0, r = 0, g = 0, bl = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            const Bin &bin = bins[size_t(used[i])];
            n += bin.count;
            r += bin.r;
            g += bin.g;
            bl += bin.b;
        }
        n = std::max<std::uint64_t>(n, 1);
        palette.push_back(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((bl + n / 2) / n)));
    }
    // Every used bin maps to its nearest palette colour (measured from the bin's mean).
    std::vector<std::uint8_t> binIndex(kBins, 0);
    for (int bi : used) {
        const Bin &bin = bins[size_t(bi)];
        const int r = int(bin.r / bin.count), g = int(bin.g / bin.count), b = int(bin.b / bin.count);
        int best = 0, bestDist = 1 << 30;
        for (size_t i = 0; i < palette.size(); ++i) {
            const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
            const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
            if (d < bestDist) {
                bestDist = d;
                best = int(i);
            }
        }
        binIndex[size_t(bi)] = std::uint8_t(best);
    }
    for (int y = 0; y < h; ++y) {
        const uchar *p = rgb.constScanLine(y);
        std::uint8_t *out = indexes.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = binIndex[size_t(binOf(p + 3 * x))];
    }
    return indexes;
}

QByteArray encodeGif(const QImage &source, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    if (source.width() > 65535 || source.height() > 65535) {
        *error = QStringLiteral("GIF не может быть больше 65535 точек по стороне");
        return {};
    }
    const int w = source.width(), h = source.height();
    const bool alpha = source.hasAlphaChannel();
    QImage argb;
    if (alpha)
        argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    int transparentIndex = -1;
    if (alpha) {
        // Transparent pixels take the last entry; give them one colour so that
        // they do not take palette room from the visible ones.
        bool any = false;
        QRgb fillColor = 0;
        for (int y = 0; y < h; ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            uchar *p = rgb.scanLine(y);
            for (int x = 0; x < w; ++x) {
                if (qAlpha(a[x]) < 128) {
                    if (!any) {
                        any = true;
                        fillColor = qRgb(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
                    }
                    p[3 * x] = uchar(qRed(fillColor));
                    p[3 * x + 1] = uchar(qGreen(fillColor));
                    p[3 * x + 2] = uchar(qBlue(fillColor));
                }
            }
        }
        if (!any)
            argb = QImage();
    }
    const bool useAlpha = !argb.isNull();
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> idx = reducePalette(rgb, useAlpha ? 255 : 256, palette);
    if (useAlpha) {
        transparentIndex = int(palette.size());
        palette.push_back(0);
        for (int y = 0; y < h; ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(a[x]) < 128)
                    idx[size_t(y) * size_t(w) + size_t(x)] = std::uint8_t(transparentIndex);
        }
    }
    int mapSize = 2, bits = 1;
    while (mapSize < int(palette.size())) {
        mapSize *= 2;
        ++bits;
    }
    std::vector<GifColorType> colors(static_cast<size_t>(mapSize));
    for (size_t i = 0; i < palette.size(); ++i)
        colors[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])), GifByteType(qBlue(palette[i]))};

    QByteArray out;
    int code = 0;
    GifFileType *gif = EGifOpen(&out, writeGif, &code);
    if (!gif) {
        *error = QStringLiteral("ошибка GIF: %1").arg(QString::fromLatin1(GifErrorString(code)));
        return {};
    }
    ColorMapObject *map = GifMakeMapObject(mapSize, colors.data());
    bool ok = map != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, useAlpha);
        ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) != GIF_ERROR;
    }
    if (ok && useAlpha) {
        const GifByteType gce[4] = {0x01, 0, 0, GifByteType(transparentIndex)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) != GIF_ERROR;
    }
    if (ok)
        ok = EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, idx.data() + size_t(y) * size_t(w), w) != GIF_ERROR;
    const int lastError = gif->Error;
    const bool closed = EGifCloseFile(gif, &code) != GIF_ERROR;
    if (map)
        GifFreeMapObject(map);
    if (!ok || !closed) {
        const char *text = GifErrorString(ok ? code : lastError);
        *error = QStringLiteral("ошибка GIF: %1").arg(QString::fromLatin1(text ? text : "unknown"));
        return {};
    }
    return out;
}

} // namespace platform::codec

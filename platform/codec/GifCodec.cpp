// GIF: the first frame read through giflib, and writing with giflib after our
// own palette reduction (median cut, deterministic, no dithering).
#include "platform/codec/CodecCommon.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include <gif_lib.h>

namespace platform::codec {

namespace {

struct GifSource {
    const uchar *data;
    std::int64_t size;
    std::int64_t pos;
};

int readGif(GifFileType *gif, GifByteType *out, int length)
{
    auto *src = static_cast<GifSource *>(gif->UserData);
    const std::int64_t n = std::min<std::int64_t>(length, src->size - src->pos);
    if (n <= 0)
        return 0;
    std::memcpy(out, src->data + src->pos, size_t(n));
    src->pos += n;
    return int(n);
}

int writeGif(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

QString gifCause(int code)
{
    if (code == D_GIF_ERR_READ_FAILED || code == D_GIF_ERR_EOF_TOO_SOON)
        return truncatedText();
    const char *text = GifErrorString(code);
    return corruptText(QStringLiteral("ошибка GIF: %1").arg(QString::fromLatin1(text ? text : "unknown")));
}

struct GifCloser {
    GifFileType *gif = nullptr;
    ~GifCloser()
    {
        if (gif) {
            int e = 0;
            DGifCloseFile(gif, &e);
        }
    }
};

} // namespace

DecodeResult decodeGif(const QByteArray &data)
{
    GifSource src{reinterpret_cast<const uchar *>(data.constData()), data.size(), 0};
    int code = 0;
    GifCloser closer;
    closer.gif = DGifOpen(&src, readGif, &code);
    GifFileType *gif = closer.gif;
    if (!gif)
        return fail(gifCause(code));

    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return fail(gifCause(gif->Error));
        if (type == TERMINATE_RECORD_TYPE)
            return fail(corruptText(QStringLiteral("в файле GIF нет ни одного кадра")));
        if (type == EXTENSION_RECORD_TYPE) {
            int extCode = 0;
            GifByteType *ext = nullptr;
            if (DGifGetExtension(gif, &extCode, &ext) == GIF_ERROR)
                return fail(gifCause(gif->Error));
            if (extCode == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1))
                transparent = ext[4];
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR)
                    return fail(gifCause(gif->Error));
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return fail(gifCause(gif->Error));
        const GifImageDesc &desc = gif->Image;
        const int fw = desc.Width, fh = desc.Height;
        int cw = gif->SWidth, ch = gif->SHeight;
        if (cw <= 0 || ch <= 0) {
            cw = desc.Left + fw;
            ch = desc.Top + fh;
        }
        QString sizeError = checkPictureSize(cw, ch);
        if (sizeError.isEmpty())
            sizeError = checkPictureSize(fw, fh);
        if (!sizeError.isEmpty())
            return fail(sizeError);
        if (fw <= 0 || fh <= 0)
            return fail(corruptText(QStringLiteral("кадр GIF нулевого размера")));

        const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        std::array<QRgb, 256> colors;
        for (int i = 0; i < 256; ++i)
            colors[size_t(i)] = qRgb(i, i, i); // no colour table: grey levels
        if (map && map->Colors) {
            const int n = std::clamp(map->ColorCount, 0, 256);
            for (int i = 0; i < n; ++i)
                colors[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
            for (int i = n; i < 256; ++i)
                colors[size_t(i)] = qRgb(0, 0, 0); // indexes past the table
        }
        const bool covers = desc.Left <= 0 && desc.Top <= 0 && std::int64_t(desc.Left) + fw >= cw
                            && std::int64_t(desc.Top) + fh >= ch;
        const bool alpha = transparent >= 0 || !covers;
        if (transparent >= 0)
            colors[size_t(transparent)] = 0;

        QImage image = allocPicture(cw, ch, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888,
                                    alpha ? 0u : 0xff000000u);
        if (image.isNull())
            return fail(noMemoryText());
        std::vector<GifByteType> line(static_cast<size_t>(fw));
        // Interlaced frames come in four passes; rows are put where they belong.
        static const int passStart[4] = {0, 4, 2, 1}, passStep[4] = {8, 8, 4, 2};
        std::vector<int> order;
        order.reserve(size_t(fh));
        if (desc.Interlace) {
            for (int p = 0; p < 4; ++p)
                for (int y = passStart[p]; y < fh; y += passStep[p])
                    order.push_back(y);
        } else {
            for (int y = 0; y < fh; ++y)
                order.push_back(y);
        }
        for (int row : order) {
            if (DGifGetLine(gif, line.data(), fw) == GIF_ERROR)
                return fail(gifCause(gif->Error));
            const std::int64_t y = std::int64_t(desc.Top) + row;
            if (y < 0 || y >= ch)
                continue;
            uchar *out = image.scanLine(int(y));
            for (int x = 0; x < fw; ++x) {
                const std::int64_t cx = std::int64_t(desc.Left) + x;
                if (cx < 0 || cx >= cw)
                    continue;
                const QRgb c = colors[line[size_t(x)]];
                if (alpha) {
                    reinterpret_cast<QRgb *>(out)[cx] = c;
                } else {
                    out[3 * cx] = uchar(qRed(c));
                    out[3 * cx + 1] = uchar(qGreen(c));
                    out[3 * cx + 2] = uchar(qBlue(c));
                }
            }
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
        std::sort(used.begin() + std::ptrdiff_t(box.begin), used.begin() + std::ptrdiff_t(box.end),
                  [&](int a, int b) {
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

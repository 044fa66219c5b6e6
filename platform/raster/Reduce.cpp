#include "Reduce.h"

#include "Parallel.h"
#include "PixelMath.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::raster {

namespace {

QImage rgb888(const QImage &img)
{
    return img.format() == QImage::Format_RGB888 ? img : img.convertToFormat(QImage::Format_RGB888);
}

QImage blackWhite(int w, int h)
{
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return out;
}

// Writes index 1 (white) where grey > threshold(x, y), else 0.
template <typename Threshold>
QImage twoColours(const QImage &src, Threshold threshold)
{
    QImage out = blackWhite(src.width(), src.height());
    const int w = src.width();
    const std::uint8_t *sBits = src.constBits();
    std::uint8_t *dBits = out.bits();
    const std::ptrdiff_t sBpl = src.bytesPerLine(), dBpl = out.bytesPerLine();
    parallelRows(src.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *s = sBits + y * sBpl;
            std::uint8_t *d = dBits + y * dBpl;
            for (int x = 0; x < w; ++x, s += 3)
                d[x] = luma(s[0], s[1], s[2]) > threshold(x, y) ? 1 : 0;
        }
    });
    return out;
}

constexpr int kBins = 1 << 15;
inline int binOf(int r, int g, int b)
{
    return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
}

struct Bin {
    std::uint64_t count = 0, r = 0, g = 0, b = 0;
};

struct Box {
    std::array<int, 3> lo, hi; // inclusive 5-bit bounds
    std::uint64_t count = 0;
};

// Colour of each bin axis c (0 = red, 1 = green, 2 = blue) of bin index i.
inline int binAxis(int i, int c)
{
    return (i >> (10 - 5 * c)) & 31;
}

void shrinkBox(Box &box, const std::vector<Bin> &bins)
{
    std::array<int, 3> lo = {31, 31, 31}, hi = {0, 0, 0};
    box.count = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const Bin &bin = bins[(r << 10) | (g << 5) | b];
                if (!bin.count)
                    continue;
                box.count += bin.count;
                lo = {std::min(lo[0], r), std::min(lo[1], g), std::min(lo[2], b)};
                hi = {std::max(hi[0], r), std::max(hi[1], g), std::max(hi[2], b)};
            }
    if (box.count) {
        box.lo = lo;
        box.hi = hi;
    }
}

} // namespace

QImage thresholdMeanGrey(const QImage &photo)
{
    const QImage src = rgb888(photo);
    if (src.isNull())
        return {};
    std::uint64_t total = 0;
    std::mutex m;
    const int w = src.width();
    parallelRows(src.height(), [&](int y0, int y1) {
        std::uint64_t sum = 0;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *s = src.constScanLine(y);
            for (int x = 0; x < w; ++x, s += 3)
                sum += luma(s[0], s[1], s[2]);
        }
        std::lock_guard lock(m);
        total += sum;
    });
    // "Below the mean is black": grey >= mean is white, so a flat picture is white.
    // The mean is rounded up: a truncated 100.5 would turn 100 white as well.
    const std::uint64_t n = std::uint64_t(w) * src.height();
    const int meanUp = int((total + n - 1) / n);
    return twoColours(src, [meanUp](int, int) { return meanUp - 1; });
}

QImage orderedDither(const QImage &photo)
{
    const QImage src = rgb888(photo);
    if (src.isNull())
        return {};
    static constexpr int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                        {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                        {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                        {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    // White where grey > 4v + 1 for the cell value v (0..63): grey 0 stays black, 255 all white.
    return twoColours(src, [](int x, int y) { return bayer[y & 7][x & 7] * 4 + 1; });
}

QImage reduceColors(const QImage &photo, int colors)
{
    const QImage src = rgb888(photo);
    if (src.isNull())
        return {};
    colors = std::clamp(colors, 2, 256);
    const int w = src.width(), h = src.height();

    std::vector<Bin> bins(kBins);
    std::mutex m;
    parallelRows(
        h,
        [&](int y0, int y1) {
            std::vector<Bin> local(kBins);
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t *s = src.constScanLine(y);
                for (int x = 0; x < w; ++x, s += 3) {
                    Bin &b = local[binOf(s[0], s[1], s[2])];
                    ++b.count;
                    b.r += s[0];
                    b.g += s[1];
                    b.b += s[2];
                }
            }
            std::lock_guard lock(m);
            for (int i = 0; i < kBins; ++i) {
                bins[i].count += local[i].count;
                bins[i].r += local[i].r;
                bins[i].g += local[i].g;
                bins[i].b += local[i].b;
            }
        },
        64);

    // Median cut: split the most populous box that can still be split, along
    // its longest side, where half of its pixels lie on each side.
    std::vector<Box> boxes;
    Box all{{0, 0, 0}, {31, 31, 31}, 0};
    shrinkBox(all, bins);
    boxes.push_back(all);
    while (int(boxes.size()) < colors) {
        int pick = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const Box &b = boxes[i];
            const bool splittable = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
            if (splittable && (pick < 0 || b.count > boxes[pick].count))
                pick = i;
        }
        if (pick < 0)
            break;
        Box box = boxes[pick];
        int axis = 0;
        for (int c = 1; c < 3; ++c)
            if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis])
                axis = c;
        std::vector<std::uint64_t> plane(32, 0);
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int i = (r << 10) | (g << 5) | b;
                    plane[binAxis(i, axis)] += bins[i].count;
                }
        std::uint64_t acc = 0;
        int cut = box.lo[axis];
        for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
            acc += plane[v];
            cut = v;
            if (acc * 2 >= box.count)
                break;
        }
        Box a = box, b = box;
        a.hi[axis] = cut;
        b.lo[axis] = cut + 1;
        shrinkBox(a, bins);
        shrinkBox(b, bins);
        boxes[pick] = a;
        if (b.count)
            boxes.push_back(b);
    }

    QList<QRgb> palette;
    std::vector<std::array<int, 3>> pal;
    for (const Box &box : boxes) {
        std::uint64_t n = 0, r = 0, g = 0, b = 0;
        for (int rr = box.lo[0]; rr <= box.hi[0]; ++rr)
            for (int gg = box.lo[1]; gg <= box.hi[1]; ++gg)
                for (int bb = box.lo[2]; bb <= box.hi[2]; ++bb) {
                    const Bin &bin = bins[(rr << 10) | (gg << 5) | bb];
                    n += bin.count;
                    r += bin.r;
                    g += bin.g;
                    b += bin.b;
                }
        if (!n)
            continue;
        const int cr = int((r + n / 2) / n), cg = int((g + n / 2) / n), cb = int((b + n / 2) / n);
        palette.push_back(qRgb(cr, cg, cb));
        pal.push_back({cr, cg, cb});
    }

    // Nearest palette colour for every occupied bin (measured from the bin's mean).
    std::vector<std::uint8_t> lookup(kBins, 0);
    parallelRows(
        kBins,
        [&](int i0, int i1) {
            for (int i = i0; i < i1; ++i) {
                const Bin &bin = bins[i];
                if (!bin.count)
                    continue;
                const int r = int(bin.r / bin.count), g = int(bin.g / bin.count), b = int(bin.b / bin.count);
                int best = 0, bestD = 1 << 30;
                for (int k = 0; k < int(pal.size()); ++k) {
                    const int dr = r - pal[k][0], dg = g - pal[k][1], db = b - pal[k][2];
                    const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                    if (d < bestD) {
                        bestD = d;
                        best = k;
                    }
                }
                lookup[i] = std::uint8_t(best);
            }
        },
        1024);

    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(palette);
    const std::uint8_t *sBits = src.constBits();
    std::uint8_t *dBits = out.bits();
    const std::ptrdiff_t sBpl = src.bytesPerLine(), dBpl = out.bytesPerLine();
    parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *s = sBits + y * sBpl;
            std::uint8_t *d = dBits + y * dBpl;
            for (int x = 0; x < w; ++x, s += 3)
                d[x] = lookup[binOf(s[0], s[1], s[2])];
        }
    });
    return out;
}

QImage toRgb24(const QImage &picture)
{
    if (picture.isNull() || picture.format() == QImage::Format_RGB888)
        return picture;
    if (picture.format() != QImage::Format_Indexed8)
        return picture.convertToFormat(QImage::Format_RGB888);
    const QList<QRgb> table = picture.colorTable();
    std::array<std::array<std::uint8_t, 3>, 256> pal{};
    for (int i = 0; i < int(table.size()) && i < 256; ++i)
        pal[i] = {std::uint8_t(qRed(table[i])), std::uint8_t(qGreen(table[i])), std::uint8_t(qBlue(table[i]))};
    QImage out(picture.size(), QImage::Format_RGB888);
    const int w = picture.width();
    const std::uint8_t *sBits = picture.constBits();
    std::uint8_t *dBits = out.bits();
    const std::ptrdiff_t sBpl = picture.bytesPerLine(), dBpl = out.bytesPerLine();
    parallelRows(picture.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *s = sBits + y * sBpl;
            std::uint8_t *d = dBits + y * dBpl;
            for (int x = 0; x < w; ++x, d += 3) {
                const auto &c = pal[s[x]];
                d[0] = c[0];
                d[1] = c[1];
                d[2] = c[2];
            }
        }
    });
    return out;
}

} // namespace platform::raster

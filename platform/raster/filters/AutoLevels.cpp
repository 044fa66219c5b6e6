#include "AutoLevels.h"

#include "platform/raster/Parallel.h"
#include "platform/raster/PixelMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace platform::raster {

namespace {

using Histogram = std::array<std::int64_t, 256>;
struct Histograms {
    Histogram r{}, g{}, b{}, grey{};
};

// Per-channel and grey histograms, rows over the cores.
Histograms histograms(const QImage &src)
{
    Histograms total;
    std::mutex lock;
    const int w = src.width();
    auto run = [&](auto layout) {
        using L = decltype(layout);
        parallelRows(
            src.height(),
            [&](int y0, int y1) {
                Histograms h;
                for (int y = y0; y < y1; ++y) {
                    const std::uint8_t *s = src.constScanLine(y);
                    for (int x = 0; x < w; ++x, s += L::bpp) {
                        ++h.r[s[L::r]];
                        ++h.g[s[L::g]];
                        ++h.b[s[L::b]];
                        ++h.grey[luma(s[L::r], s[L::g], s[L::b])];
                    }
                }
                const std::lock_guard<std::mutex> guard(lock);
                for (int i = 0; i < 256; ++i) {
                    total.r[i] += h.r[i];
                    total.g[i] += h.g[i];
                    total.b[i] += h.b[i];
                    total.grey[i] += h.grey[i];
                }
            },
            64);
    };
    if (src.format() == QImage::Format_RGB888)
        run(LayoutRgb888{});
    else
        run(LayoutArgb32{});
    return total;
}

using Lut = std::array<std::uint8_t, 256>;

QImage applyLuts(const QImage &src, const Lut &lr, const Lut &lg, const Lut &lb)
{
    return mapRgb(src, [&](int &r, int &g, int &b) {
        r = lr[r];
        g = lg[g];
        b = lb[b];
    });
}

Lut equalizeLut(const Histogram &h)
{
    Lut lut;
    std::int64_t n = 0, cdfMin = -1;
    for (int v = 0; v < 256; ++v) {
        n += h[v];
        if (cdfMin < 0 && h[v] > 0)
            cdfMin = h[v];
    }
    if (n == 0 || n == cdfMin) {
        for (int v = 0; v < 256; ++v)
            lut[v] = static_cast<std::uint8_t>(v);
        return lut;
    }
    std::int64_t cdf = 0;
    for (int v = 0; v < 256; ++v) {
        cdf += h[v];
        const std::int64_t num = std::max<std::int64_t>(0, cdf - cdfMin) * 255;
        const std::int64_t den = n - cdfMin;
        lut[v] = static_cast<std::uint8_t>((num + den / 2) / den);
    }
    return lut;
}

// Value below which `share` of the histogram lies (0..255).
int percentile(const Histogram &h, double share)
{
    std::int64_t n = 0;
    for (auto c : h)
        n += c;
    const double target = share * n;
    std::int64_t cum = 0;
    for (int v = 0; v < 256; ++v) {
        cum += h[v];
        if (cum > target)
            return v;
    }
    return 255;
}

} // namespace

QImage autoWhiteBalance(const QImage &photo)
{
    const QImage src = toRgbWorkFormat(photo);
    if (src.isNull())
        return {};
    // Channel sums per grey level in one sweep; the brightest levels are the reference.
    struct Level {
        std::int64_t count = 0, r = 0, g = 0, b = 0;
    };
    std::array<Level, 256> total{};
    std::mutex lock;
    const int w = src.width();
    auto run = [&](auto layout) {
        using L = decltype(layout);
        parallelRows(
            src.height(),
            [&](int y0, int y1) {
                std::array<Level, 256> part{};
                for (int y = y0; y < y1; ++y) {
                    const std::uint8_t *s = src.constScanLine(y);
                    for (int x = 0; x < w; ++x, s += L::bpp) {
                        Level &l = part[luma(s[L::r], s[L::g], s[L::b])];
                        ++l.count;
                        l.r += s[L::r];
                        l.g += s[L::g];
                        l.b += s[L::b];
                    }
                }
                const std::lock_guard<std::mutex> guard(lock);
                for (int i = 0; i < 256; ++i) {
                    total[i].count += part[i].count;
                    total[i].r += part[i].r;
                    total[i].g += part[i].g;
                    total[i].b += part[i].b;
                }
            },
            64);
    };
    if (src.format() == QImage::Format_RGB888)
        run(LayoutRgb888{});
    else
        run(LayoutArgb32{});

    std::int64_t n = 0;
    for (const Level &l : total)
        n += l.count;
    Level ref;
    for (int v = 255; v >= 0 && ref.count * 20 < n; --v) { // the brightest 5 %
        ref.count += total[v].count;
        ref.r += total[v].r;
        ref.g += total[v].g;
        ref.b += total[v].b;
    }
    if (ref.r == 0 || ref.g == 0 || ref.b == 0)
        return src.copy();
    const double mean = (ref.r + ref.g + ref.b) / 3.0;
    std::array<Lut, 3> luts;
    const std::int64_t sums[3] = {ref.r, ref.g, ref.b};
    for (int c = 0; c < 3; ++c) {
        const double gain = std::clamp(mean / sums[c], 0.7, 1.4);
        for (int v = 0; v < 256; ++v)
            luts[c][v] = clamp8(static_cast<int>(std::lround(v * gain)));
    }
    return applyLuts(src, luts[0], luts[1], luts[2]);
}

QImage equalizeHistogram(const QImage &photo)
{
    const QImage src = toRgbWorkFormat(photo);
    if (src.isNull())
        return {};
    const Histograms h = histograms(src);
    return applyLuts(src, equalizeLut(h.r), equalizeLut(h.g), equalizeLut(h.b));
}

QImage autoEnhance(const QImage &photo, const AutoEnhanceParams &p)
{
    const QImage src = toRgbWorkFormat(photo);
    if (src.isNull())
        return {};
    const int strength = std::clamp(p.strength, 0, 100);
    if (strength == 0)
        return src.copy();
    const Histograms h = histograms(src);

    // Levels stretch on the grey histogram, shared by the three channels.
    const double clip = std::clamp(p.clipPercent, 0, 20) / 100.0;
    int lo = percentile(h.grey, clip), hi = percentile(h.grey, 1.0 - clip);
    if (clip == 0) { // the true extremes
        lo = 0;
        while (lo < 255 && h.grey[lo] == 0)
            ++lo;
        hi = 255;
        while (hi > 0 && h.grey[hi] == 0)
            --hi;
    }
    if (hi - lo < 16) {
        lo = 0;
        hi = 255;
    }
    auto stretch = [&](double v) { return std::clamp((v - lo) * 255.0 / (hi - lo), 0.0, 255.0); };

    // Gamma moving the mean grey after the stretch toward 128.
    std::int64_t n = 0;
    double total = 0;
    for (int v = 0; v < 256; ++v) {
        n += h.grey[v];
        total += h.grey[v] * stretch(v);
    }
    const double mean = n ? total / n : 128.0;
    double gamma = 1.0;
    if (mean > 1 && mean < 254) {
        const double target = mean + (128.0 - mean) * std::clamp(p.midtones, 0, 100) / 100.0;
        gamma = std::clamp(std::log(target / 255.0) / std::log(mean / 255.0), 0.4, 2.5);
    }
    std::array<int, 256> tone;
    for (int v = 0; v < 256; ++v)
        tone[v] = static_cast<int>(std::lround(255.0 * std::pow(stretch(v) / 255.0, gamma)));

    const int sat = 256 + std::clamp(p.saturation, 0, 100) * 256 / 100; // (1 + s) in 1/256
    const int mix = strength * 256 / 100;
    return mapRgb(src, [&](int &r, int &g, int &b) {
        const int tr = tone[r], tg = tone[g], tb = tone[b];
        const int y = luma(tr, tg, tb);
        const int er = clamp8(y + (((tr - y) * sat + 128) >> 8));
        const int eg = clamp8(y + (((tg - y) * sat + 128) >> 8));
        const int eb = clamp8(y + (((tb - y) * sat + 128) >> 8));
        r += ((er - r) * mix + 128) >> 8;
        g += ((eg - g) * mix + 128) >> 8;
        b += ((eb - b) * mix + 128) >> 8;
    });
}

QImage autoWhiteBalance(const QImage &photo, const Selection &selection)
{
    return withinSelection(photo, selection, [](const QImage &img) { return autoWhiteBalance(img); });
}

QImage equalizeHistogram(const QImage &photo, const Selection &selection)
{
    return withinSelection(photo, selection, [](const QImage &img) { return equalizeHistogram(img); });
}

QImage autoEnhance(const QImage &photo, const AutoEnhanceParams &p, const Selection &selection)
{
    return withinSelection(photo, selection, [&](const QImage &img) { return autoEnhance(img, p); });
}

} // namespace platform::raster

#include "Color.h"

#include "PixelMath.h"

#include <array>
#include <cmath>

namespace platform::raster {

namespace {

using Lut = std::array<std::uint8_t, 256>;

// Brightness: v + (255 - v)·t for t > 0, v·(1 + t) for t < 0, with t = b / 200,
// so the extremes go halfway to white or black and keep the detail.
// Contrast: slope tan((1 + c/200)·45°) around 128 — 0.41 .. 2.41.
Lut brightnessContrastLut(int brightness, int contrast)
{
    const double t = std::clamp(brightness, -100, 100) / 200.0;
    const double slope = std::tan((1.0 + std::clamp(contrast, -100, 100) / 200.0) * M_PI / 4.0);
    Lut lut{};
    for (int v = 0; v < 256; ++v) {
        double x = v;
        if (t > 0)
            x += (255.0 - x) * t;
        else if (t < 0)
            x *= 1.0 + t;
        if (contrast != 0)
            x = 128.0 + (x - 128.0) * slope;
        lut[v] = clamp8(int(std::lround(x)));
    }
    return lut;
}

QImage applyLut(const QImage &photo, const Lut &lut)
{
    return mapRgb(photo, [&lut](int &r, int &g, int &b) {
        r = lut[r];
        g = lut[g];
        b = lut[b];
    });
}

// HSL with h in [0, 6) (sextants), s and l in [0, 1].
struct Hsl {
    double h, s, l;
};

inline Hsl toHsl(int r8, int g8, int b8)
{
    const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2.0;
    const double d = mx - mn;
    if (d <= 0.0)
        return {0.0, 0.0, l};
    const double s = l > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
    double h;
    if (mx == r)
        h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (mx == g)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    return {h, s, l};
}

inline double hueChannel(double p, double q, double t)
{
    if (t < 0)
        t += 6.0;
    if (t >= 6.0)
        t -= 6.0;
    if (t < 1.0)
        return p + (q - p) * t;
    if (t < 3.0)
        return q;
    if (t < 4.0)
        return p + (q - p) * (4.0 - t);
    return p;
}

inline void fromHsl(const Hsl &c, int &r, int &g, int &b)
{
    if (c.s <= 0.0) {
        r = g = b = clamp8(int(c.l * 255.0 + 0.5));
        return;
    }
    const double q = c.l < 0.5 ? c.l * (1.0 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2.0 * c.l - q;
    r = clamp8(int(hueChannel(p, q, c.h + 2.0) * 255.0 + 0.5));
    g = clamp8(int(hueChannel(p, q, c.h) * 255.0 + 0.5));
    b = clamp8(int(hueChannel(p, q, c.h - 2.0) * 255.0 + 0.5));
}

} // namespace

QImage brightnessContrastSaturation(const QImage &photo, const BcsParams &p)
{
    const bool tone = p.brightness != 0 || p.contrast != 0;
    const int s = std::clamp(p.saturation, -100, 100);
    if (!tone && s == 0)
        return toRgbWorkFormat(photo).copy();
    const Lut lut = brightnessContrastLut(p.brightness, p.contrast);
    // Saturation: grey + (v - grey)·k with k = 1 + s/100 in 8.8 fixed point.
    const int k = (256 * (100 + s) + 50) / 100;
    return mapRgb(photo, [&lut, tone, s, k](int &r, int &g, int &b) {
        if (tone) {
            r = lut[r];
            g = lut[g];
            b = lut[b];
        }
        if (s != 0) {
            const int y = luma(r, g, b);
            // + 128: round to nearest; a bare shift floors and drags every colour down.
            r = clamp8(y + (((r - y) * k + 128) >> 8));
            g = clamp8(y + (((g - y) * k + 128) >> 8));
            b = clamp8(y + (((b - y) * k + 128) >> 8));
        }
    });
}

QImage contrast(const QImage &photo, int contrast)
{
    if (contrast == 0)
        return toRgbWorkFormat(photo).copy();
    return applyLut(photo, brightnessContrastLut(0, contrast));
}

QImage hslShift(const QImage &photo, const HslShiftParams &p)
{
    double dh = std::fmod(p.hue, 360.0);
    if (dh < 0)
        dh += 360.0;
    const int ds = std::clamp(p.saturation, -100, 100);
    const int dl = std::clamp(p.lightness, -100, 100);
    if (dh == 0.0 && ds == 0 && dl == 0)
        return toRgbWorkFormat(photo).copy();
    const double hueStep = dh / 60.0;
    const double sFactor = 1.0 + ds / 100.0;
    const double lt = dl / 100.0;
    auto newLightness = [lt](double l) { return lt > 0 ? l + (1.0 - l) * lt : l * (1.0 + lt); };
    if (dh == 0.0) {
        // Without a hue change each channel keeps its place between the pixel's
        // min and max: c' = p' + (c - min)·(q' - p') / (max - min). Same result
        // as going through the hue, at a fraction of the cost.
        return mapRgb(photo, [=](int &r, int &g, int &b) {
            const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
            const double l = (mx + mn) / 510.0;
            const double l2 = newLightness(l);
            if (mx == mn) {
                r = g = b = int(l2 * 255.0 + 0.5);
                return;
            }
            const double d = (mx - mn) / 255.0;
            const double sat = std::min(1.0, d / (1.0 - std::abs(2.0 * l - 1.0)) * sFactor);
            const double q = l2 < 0.5 ? l2 * (1.0 + sat) : l2 + sat - l2 * sat;
            const double p = 2.0 * l2 - q;
            const double scale = (q - p) / (mx - mn) * 255.0;
            const double base = p * 255.0 + 0.5;
            r = clamp8(int(base + (r - mn) * scale));
            g = clamp8(int(base + (g - mn) * scale));
            b = clamp8(int(base + (b - mn) * scale));
        });
    }
    return mapRgb(photo, [=](int &r, int &g, int &b) {
        Hsl c = toHsl(r, g, b);
        c.h += hueStep;
        if (c.h >= 6.0)
            c.h -= 6.0;
        c.s = std::min(1.0, c.s * sFactor);
        c.l = newLightness(c.l);
        fromHsl(c, r, g, b);
    });
}

QImage addChannels(const QImage &photo, const ChannelAddParams &p)
{
    Lut lr{}, lg{}, lb{};
    for (int v = 0; v < 256; ++v) {
        lr[v] = clamp8(v + p.red);
        lg[v] = clamp8(v + p.green);
        lb[v] = clamp8(v + p.blue);
    }
    return mapRgb(photo, [&](int &r, int &g, int &b) {
        r = lr[r];
        g = lg[g];
        b = lb[b];
    });
}

QImage grey(const QImage &photo)
{
    return mapRgb(photo, [](int &r, int &g, int &b) { r = g = b = luma(r, g, b); });
}

QImage negative(const QImage &photo)
{
    return mapRgb(photo, [](int &r, int &g, int &b) {
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
    });
}

QImage colorize(const QImage &photo, const ColorizeParams &p)
{
    double hue = std::fmod(p.hue, 360.0);
    if (hue < 0)
        hue += 360.0;
    const double sat = std::clamp(p.saturation, 0, 100) / 100.0;
    const double factor = std::max(0.0, p.luminosity);
    // One colour per grey level.
    std::array<std::array<std::uint8_t, 3>, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int r, g, b;
        fromHsl({hue / 60.0, sat, std::min(1.0, v / 255.0 * factor)}, r, g, b);
        table[v] = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
    }
    return mapRgb(photo, [&table](int &r, int &g, int &b) {
        const auto &c = table[luma(r, g, b)];
        r = c[0];
        g = c[1];
        b = c[2];
    });
}

QImage colorizeHue255(const QImage &photo, int hue255, int saturation, double luminosity)
{
    return colorize(photo, {hue255 * 360.0 / 255.0, saturation, luminosity});
}

} // namespace platform::raster

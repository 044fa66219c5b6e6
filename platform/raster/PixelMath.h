#pragma once
// Small helpers shared by the raster operations' inner loops: rounding
// divisions, clamping, and a per-pixel walk over RGB888 / ARGB32 rows spread
// over the cores.
#include "Parallel.h"

#include <QImage>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>

namespace platform::raster {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 × 255 (+ a little).
constexpr unsigned div255(unsigned x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

constexpr std::uint8_t clamp8(int v)
{
    return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Byte offsets of red, green and blue inside one pixel of a format.
template <int Bpp, int R, int G, int B>
struct PixelLayout {
    static constexpr int bpp = Bpp, r = R, g = G, b = B;
};
using LayoutRgb888 = PixelLayout<3, 0, 1, 2>;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
using LayoutArgb32 = PixelLayout<4, 2, 1, 0>; // 0xAARRGGBB stored B, G, R, A
#else
using LayoutArgb32 = PixelLayout<4, 1, 2, 3>;
#endif

// RGB888 and ARGB32 pass through; anything else becomes RGB888, or ARGB32
// when it carries alpha.
inline QImage toRgbWorkFormat(const QImage &img)
{
    if (img.format() == QImage::Format_RGB888 || img.format() == QImage::Format_ARGB32)
        return img;
    return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

// Calls fn(r, g, b) with int references for every pixel of `src` (converted
// with toRgbWorkFormat) and returns the changed picture in that format; alpha
// is copied unchanged. fn must be safe to call from several threads at once.
template <typename Fn>
QImage mapRgb(const QImage &source, Fn fn)
{
    const QImage src = toRgbWorkFormat(source);
    if (src.isNull())
        return {};
    QImage dst(src.size(), src.format());
    if (dst.isNull()) // out of memory
        return {};
    const int w = src.width();
    const std::uint8_t *sBits = src.constBits();
    std::uint8_t *dBits = dst.bits();
    const std::ptrdiff_t sBpl = src.bytesPerLine(), dBpl = dst.bytesPerLine();
    auto run = [&](auto layout) {
        using L = decltype(layout);
        parallelRows(src.height(), [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t *s = sBits + y * sBpl;
                std::uint8_t *d = dBits + y * dBpl;
                for (int x = 0; x < w; ++x, s += L::bpp, d += L::bpp) {
                    int r = s[L::r], g = s[L::g], b = s[L::b];
                    fn(r, g, b);
                    d[L::r] = std::uint8_t(r);
                    d[L::g] = std::uint8_t(g);
                    d[L::b] = std::uint8_t(b);
                    if constexpr (L::bpp == 4)
                        d[6 - L::r - L::g - L::b] = s[6 - L::r - L::g - L::b];
                }
            }
        });
    };
    if (src.format() == QImage::Format_RGB888)
        run(LayoutRgb888{});
    else
        run(LayoutArgb32{});
    return dst;
}

// Grey value used throughout: Rec. 601 weights in 8-bit fixed point
// (77 + 150 + 29 = 256), rounded to nearest (truncating would darken every
// coloured pixel by half a level on average); greys and white stay exact.
constexpr int luma(int r, int g, int b)
{
    return (77 * r + 150 * g + 29 * b + 128) >> 8;
}

} // namespace platform::raster

#include "Wallis.h"

#include "platform/raster/Parallel.h"
#include "platform/raster/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::raster {

QImage wallis(const QImage &photo, const WallisParams &p)
{
    const QImage src = toRgbWorkFormat(photo);
    if (src.isNull())
        return {};
    const float contrastF = std::clamp(p.contrast, 0, 100) / 100.0f;
    const float brightnessF = std::clamp(p.brightness, 0, 100) / 100.0f;
    const float mixF = std::clamp(p.mix, 0, 100) / 100.0f;
    if (mixF == 0 || (contrastF == 0 && brightnessF == 0))
        return src.copy();
    const int rx = std::clamp(p.windowWidth, 1, 100), ry = std::clamp(p.windowHeight, 1, 100);
    const float targetF = std::clamp(p.mean, 0, 100) * 2.55f;
    const float sdF = static_cast<float>(std::clamp(p.deviation, 1, 127));
    const float maxGainF = static_cast<float>(std::clamp(p.maxGain, 1, 20));
    const float gainNum = maxGainF * sdF;
    const int w = src.width(), h = src.height();
    const float invArea = 1.0f / static_cast<float>((2 * rx + 1) * (2 * ry + 1));

    // The grey plane: a third of the photo, read many times by the windows.
    std::vector<std::uint8_t> grey(static_cast<size_t>(w) * h);
    const bool rgb888 = src.format() == QImage::Format_RGB888;
    auto greyRows = [&](auto layout) {
        using L = decltype(layout);
        parallelRows(h, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t *s = src.constScanLine(y);
                std::uint8_t *g = grey.data() + static_cast<size_t>(y) * w;
                for (int x = 0; x < w; ++x, s += L::bpp)
                    g[x] = static_cast<std::uint8_t>(luma(s[L::r], s[L::g], s[L::b]));
            }
        });
    };
    if (rgb888)
        greyRows(LayoutRgb888{});
    else
        greyRows(LayoutArgb32{});

    QImage dst(src.size(), src.format());
    if (dst.isNull())
        return {};
    std::uint8_t *dstBits = dst.bits();
    const qsizetype dstBpl = dst.bytesPerLine();
    auto filterRows = [&](auto layout) {
        using L = decltype(layout);
        parallelRows(
            h,
            [&](int y0, int y1) {
                // Column sums of g and g² over the rows of the window, slid down the band.
                std::vector<std::int32_t> s1(w, 0), s2(w, 0);
                auto addRow = [&](int yy, int sign) {
                    const std::uint8_t *g = grey.data() + static_cast<size_t>(std::clamp(yy, 0, h - 1)) * w;
                    for (int x = 0; x < w; ++x) {
                        s1[x] += sign * g[x];
                        s2[x] += sign * g[x] * g[x];
                    }
                };
                for (int yy = y0 - ry; yy <= y0 + ry; ++yy)
                    addRow(yy, 1);
                std::vector<float> mean(w), sq(w);
                std::vector<int> delta(w);
                for (int y = y0; y < y1; ++y) {
                    if (y > y0) {
                        addRow(y + ry, 1);
                        addRow(y - ry - 1, -1);
                    }
                    const std::uint8_t *g = grey.data() + static_cast<size_t>(y) * w;
                    // Window sums slid along the row, then the formula over the whole row
                    // in single precision, which the vector units take in one sweep.
                    std::int64_t a1 = 0, a2 = 0;
                    for (int x = -rx; x <= rx; ++x) {
                        const int c = std::clamp(x, 0, w - 1);
                        a1 += s1[c];
                        a2 += s2[c];
                    }
                    for (int x = 0; x < w; ++x) {
                        mean[x] = static_cast<float>(a1) * invArea;
                        sq[x] = static_cast<float>(a2) * invArea;
                        const int add = std::min(x + rx + 1, w - 1), sub = std::max(x - rx, 0);
                        a1 += s1[add] - s1[sub];
                        a2 += s2[add] - s2[sub];
                    }
                    for (int x = 0; x < w; ++x) {
                        const float m = mean[x];
                        const float sdev = std::sqrt(std::max(0.0f, sq[x] - m * m));
                        const float gain = gainNum / (maxGainF * sdev + sdF);
                        const float gv = g[x];
                        const float out =
                            m + brightnessF * (targetF - m) + (1.0f + contrastF * (gain - 1.0f)) * (gv - m);
                        delta[x] = static_cast<int>(mixF * (out - gv) + 0.5f + 1024.0f) - 1024; // rounded
                    }
                    const std::uint8_t *s = src.constScanLine(y);
                    std::uint8_t *d = dstBits + y * dstBpl;
                    for (int x = 0; x < w; ++x, s += L::bpp, d += L::bpp) {
                        const int dv = delta[x];
                        d[L::r] = clamp8(s[L::r] + dv);
                        d[L::g] = clamp8(s[L::g] + dv);
                        d[L::b] = clamp8(s[L::b] + dv);
                        if constexpr (L::bpp == 4)
                            d[6 - L::r - L::g - L::b] = s[6 - L::r - L::g - L::b];
                    }
                }
            },
            32);
    };
    if (rgb888)
        filterRows(LayoutRgb888{});
    else
        filterRows(LayoutArgb32{});
    return dst;
}

int wallisReach(const WallisParams &p)
{
    return std::clamp(p.windowHeight, 1, 100);
}

QImage wallis(const QImage &photo, const WallisParams &p, const Selection &selection)
{
    return withinSelection(photo, selection, [&](const QImage &img) { return wallis(img, p); });
}

} // namespace platform::raster

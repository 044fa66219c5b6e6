#include "InnerShadow.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::raster {

namespace {

constexpr int kOne = 1 << 16;

// Fraction (0..kOne) of a Gaussian centred on each pixel centre that lies inside [0, n).
// The shadow is the rest: the blurred outside. Separable because the inside is a rectangle.
std::vector<std::int32_t> insideFractions(int n, double sigma)
{
    std::vector<std::int32_t> f(n);
    const double k = 1.0 / (sigma * std::sqrt(2.0));
    for (int i = 0; i < n; ++i) {
        const double c = i + 0.5;
        const double inside = 0.5 * (std::erf(c * k) - std::erf((c - n) * k));
        f[i] = static_cast<std::int32_t>(std::lround(std::clamp(inside, 0.0, 1.0) * kOne));
    }
    return f;
}

} // namespace

void innerShadow(QImage &img, const InnerShadowParams &p)
{
    if (p.radius <= 0 || img.isNull())
        return;
    const QImage::Format fmt = img.format();
    if (fmt != QImage::Format_RGB888 && fmt != QImage::Format_RGB32 && fmt != QImage::Format_ARGB32)
        img.convertTo(QImage::Format_RGB888);
    const bool rgb888 = img.format() == QImage::Format_RGB888;
    const int w = img.width(), h = img.height();
    const double sigma = std::min(p.radius, 1000) / 2.0;
    const std::vector<std::int32_t> fx = insideFractions(w, sigma);
    const std::vector<std::int32_t> fy = insideFractions(h, sigma);
    // Columns far enough from both sides are untouched unless the row itself is shadowed.
    int left = 0, right = w;
    while (left < w && fx[left] < kOne)
        ++left;
    while (right > left && fx[right - 1] < kOne)
        --right;

    const int cr = qRed(p.color), cg = qGreen(p.color), cb = qBlue(p.color);
    // Detach once here: scanLine() from several threads on a shared picture would race.
    uchar *bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            uchar *line = bits + y * bpl;
            const std::int64_t ry = fy[y];
            const bool fullRow = ry < kOne;
            for (int x = 0; x < w; ++x) {
                if (!fullRow && x == left && left < right) {
                    x = right - 1;
                    continue;
                }
                // shadow strength s = 1 - fx * fy, in 1/65536
                const int s = kOne - static_cast<int>((fx[x] * ry) >> 16);
                if (s <= 0)
                    continue;
                if (rgb888) {
                    uchar *px = line + 3 * x;
                    px[0] = static_cast<uchar>(px[0] + (((cr - px[0]) * s + 32768) >> 16));
                    px[1] = static_cast<uchar>(px[1] + (((cg - px[1]) * s + 32768) >> 16));
                    px[2] = static_cast<uchar>(px[2] + (((cb - px[2]) * s + 32768) >> 16));
                } else {
                    QRgb &px = reinterpret_cast<QRgb *>(line)[x];
                    const int r = qRed(px), g = qGreen(px), b = qBlue(px);
                    px = qRgba(r + (((cr - r) * s + 32768) >> 16), g + (((cg - g) * s + 32768) >> 16),
                               b + (((cb - b) * s + 32768) >> 16), qAlpha(px));
                }
            }
        }
    });
}

void innerShadow(QImage &img, const InnerShadowParams &p, const Selection &selection)
{
    withinSelectionInPlace(img, selection, [&](QImage &i) { innerShadow(i, p); });
}

} // namespace platform::raster

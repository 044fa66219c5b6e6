#include "Wave.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::raster {

namespace {

// Index into [0, n) for a sample position beyond the line.
inline int edgeIndex(int i, int n, bool reflective)
{
    if (i >= 0 && i < n)
        return i;
    if (!reflective)
        return std::clamp(i, 0, n - 1);
    const int period = 2 * n;
    int m = i % period;
    if (m < 0)
        m += period;
    return m < n ? m : period - 1 - m;
}

} // namespace

QImage wave(const QImage &picture, const WaveParams &p)
{
    if (picture.isNull() || p.amplitude <= 0)
        return picture;
    QImage src = picture;
    switch (src.format()) {
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    default:
        src.convertTo(QImage::Format_RGB888);
        break;
    }
    const int bpp = src.format() == QImage::Format_RGB888 ? 3 : 4;
    const int w = src.width(), h = src.height();
    QImage out(w, h, src.format());
    if (out.isNull())
        return {};
    const double amplitude = std::min(p.amplitude, 1000);
    const double k = 2 * std::numbers::pi / std::max(1, p.wavelength);
    const double phase = p.phase * std::numbers::pi / 180.0;

    uchar *outBits = out.bits();
    const qsizetype outBpl = out.bytesPerLine();
    parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar *s = src.constScanLine(y);
            uchar *d = outBits + y * outBpl;
            // the output pixel x shows the input at x - shift
            const double at = -amplitude * std::sin(k * y + phase);
            const double fl = std::floor(at);
            const int i0 = static_cast<int>(fl);
            const int f = static_cast<int>(std::lround((at - fl) * 256)); // 0..256
            for (int x = 0; x < w; ++x) {
                const uchar *a = s + bpp * edgeIndex(x + i0, w, p.reflective);
                const uchar *b = s + bpp * edgeIndex(x + i0 + 1, w, p.reflective);
                for (int c = 0; c < bpp; ++c)
                    d[bpp * x + c] = static_cast<uchar>((a[c] * (256 - f) + b[c] * f + 128) >> 8);
            }
        }
    });
    return out;
}

QImage wave(const QImage &picture, const WaveParams &p, const Selection &selection)
{
    return withinSelection(picture, selection, [&](const QImage &img) { return wave(img, p); });
}

} // namespace platform::raster

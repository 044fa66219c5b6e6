#include "SoftShadow.h"

#include "GaussLine.h"
#include "platform/Arith.h"
#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::raster {

namespace {

constexpr int kMaxRadius = 500;

// Coverage (0..65536) along one axis of a blurred opaque span [a, b).
std::vector<std::int32_t> spanCoverage(int n, int a, int b, double sigma)
{
    std::vector<std::int32_t> f(n);
    for (int i = 0; i < n; ++i) {
        const double c = i + 0.5;
        double v;
        if (sigma > 0) {
            const double k = 1.0 / (sigma * std::sqrt(2.0));
            v = 0.5 * (std::erf((c - a) * k) - std::erf((c - b) * k));
        } else {
            v = (c > a && c < b) ? 1.0 : 0.0;
        }
        f[i] = static_cast<std::int32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65536));
    }
    return f;
}

bool isOpaque(const QImage &img)
{
    return !img.hasAlphaChannel();
}

// The picture over the shadow, both non-premultiplied; sa is the shadow's alpha.
inline QRgb over(QRgb pic, QRgb shadowRgb, int sa)
{
    const int pa = qAlpha(pic);
    if (pa == 255 || sa == 0)
        return pic;
    const int sw = sa * (255 - pa); // shadow weight in 1/65025
    const int outA255 = pa * 255 + sw;
    if (outA255 == 0)
        return qRgba(0, 0, 0, 0);
    auto mix = [&](int pc, int sc) { return (pc * pa * 255 + sc * sw + outA255 / 2) / outA255; };
    return qRgba(mix(qRed(pic), qRed(shadowRgb)), mix(qGreen(pic), qGreen(shadowRgb)),
                 mix(qBlue(pic), qBlue(shadowRgb)), (outA255 + 127) / 255);
}

} // namespace

int softShadowMargin(int radius)
{
    return platform::roundi(2.5 * std::clamp(radius, 0, kMaxRadius));
}

QImage softShadow(const QImage &picture, const SoftShadowParams &p, QPoint *pictureAt)
{
    if (picture.isNull())
        return {};
    const int radius = std::clamp(p.radius, 0, kMaxRadius);
    const int m = softShadowMargin(radius);
    const int w = picture.width(), h = picture.height();
    const int cw = w + 2 * m + std::abs(p.dx), ch = h + 2 * m + std::abs(p.dy);
    const int px = m + std::max(0, -p.dx), py = m + std::max(0, -p.dy);
    const int sx = px + p.dx, sy = py + p.dy; // the shadow's shape origin
    if (pictureAt)
        *pictureAt = QPoint(px, py);

    QImage out(cw, ch, QImage::Format_ARGB32);
    if (out.isNull())
        return {};
    // An RGB888 photo is read as it is, saving a 32-bit copy of it.
    const bool rgb888 = picture.format() == QImage::Format_RGB888;
    const QImage src = rgb888 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    const int intensity = std::clamp(p.intensity, 0, 100);
    const QRgb shadowRgb = p.color & 0x00ffffff;

    // Shadow alpha in 0..255 × 256 for every canvas pixel.
    std::vector<std::int32_t> fx, fy;
    QImage shape; // Grayscale8 canvas-sized alpha, only for pictures with transparency
    if (isOpaque(picture)) {
        // The blurred rectangle is a product of two blurred spans.
        fx = spanCoverage(cw, sx, sx + w, radius);
        fy = spanCoverage(ch, sy, sy + h, radius);
    } else {
        shape = QImage(cw, ch, QImage::Format_Grayscale8);
        shape.fill(0);
        for (int y = 0; y < h; ++y) {
            const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
            uchar *d = shape.scanLine(sy + y) + sx;
            for (int x = 0; x < w; ++x)
                d[x] = static_cast<uchar>(qAlpha(s[x]));
        }
        detail::gaussianBlurPlane(detail::planeOf(shape), radius);
    }

    uchar *outBits = out.bits();
    const qsizetype outBpl = out.bytesPerLine();
    parallelRows(ch, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb *o = reinterpret_cast<QRgb *>(outBits + y * outBpl);
            const uchar *shapeLine = shape.isNull() ? nullptr : shape.constScanLine(y);
            const std::int64_t ry = fy.empty() ? 0 : fy[y];
            for (int x = 0; x < cw; ++x) {
                int a; // shadow alpha 0..255
                if (shapeLine)
                    a = shapeLine[x];
                else
                    a = static_cast<int>((fx[x] * ry * 255 + (1ll << 31)) >> 32);
                a = (a * intensity + 50) / 100;
                o[x] = shadowRgb | (static_cast<QRgb>(a) << 24);
            }
            const int iy = y - py;
            if (iy < 0 || iy >= h)
                continue;
            QRgb *d = o + px;
            if (rgb888) {
                const uchar *s = src.constScanLine(iy);
                for (int x = 0; x < w; ++x)
                    d[x] = qRgb(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
                continue;
            }
            const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(iy));
            if (shapeLine == nullptr) {
                std::memcpy(d, s, sizeof(QRgb) * w);
            } else {
                for (int x = 0; x < w; ++x)
                    d[x] = over(s[x], shadowRgb, qAlpha(d[x]));
            }
        }
    });
    return out;
}

QImage flattenOnWhite(const QImage &picture)
{
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB888);
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB888);
    if (out.isNull())
        return {};
    const int w = src.width();
    uchar *outBits = out.bits();
    const qsizetype outBpl = out.bytesPerLine();
    parallelRows(src.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
            uchar *d = outBits + y * outBpl;
            for (int x = 0; x < w; ++x) {
                const int a = qAlpha(s[x]);
                const int ia = 255 - a;
                d[3 * x] = static_cast<uchar>((qRed(s[x]) * a + 255 * ia + 127) / 255);
                d[3 * x + 1] = static_cast<uchar>((qGreen(s[x]) * a + 255 * ia + 127) / 255);
                d[3 * x + 2] = static_cast<uchar>((qBlue(s[x]) * a + 255 * ia + 127) / 255);
            }
        }
    });
    return out;
}

} // namespace platform::raster

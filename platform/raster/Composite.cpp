#include "Composite.h"

#include "Parallel.h"
#include "PixelMath.h"

#include <algorithm>
#include <cstdint>

namespace platform::raster {

namespace {

QImage argb32(const QImage &img)
{
    return img.format() == QImage::Format_ARGB32 ? img : img.convertToFormat(QImage::Format_ARGB32);
}

// Sets the alpha byte of each ARGB32 pixel of `picture` rows [0, h) and
// columns [0, w) to alphaOf(mask row pointer, x).
template <typename AlphaOf>
void setAlpha(QImage &picture, const QImage &mask, int w, int h, AlphaOf alphaOf)
{
    std::uint8_t *bits = picture.bits();
    const std::ptrdiff_t bpl = picture.bytesPerLine();
    parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb *d = reinterpret_cast<QRgb *>(bits + y * bpl);
            const std::uint8_t *m = mask.constScanLine(y);
            for (int x = 0; x < w; ++x)
                d[x] = (d[x] & 0x00ffffffu) | (QRgb(alphaOf(m, x)) << 24);
        }
    });
}

} // namespace

void ApplyMaskAlpha(QImage &picture, const QImage &mask)
{
    if (picture.isNull())
        return;
    picture = argb32(picture);
    if (mask.isNull())
        return;
    const QImage m = mask.format() == QImage::Format_RGB888 ? mask : mask.convertToFormat(QImage::Format_RGB888);
    const int w = std::min(picture.width(), m.width()), h = std::min(picture.height(), m.height());
    setAlpha(picture, m, w, h, [](const std::uint8_t *row, int x) { return row[x * 3]; });
}

bool intensityToAlpha(QImage &picture, const QImage &mask)
{
    if (picture.isNull() || mask.size() != picture.size())
        return false;
    picture = argb32(picture);
    const QImage m = mask.format() == QImage::Format_RGB888 ? mask : mask.convertToFormat(QImage::Format_RGB888);
    setAlpha(picture, m, picture.width(), picture.height(), [](const std::uint8_t *row, int x) {
        const std::uint8_t *p = row + x * 3;
        return (61 * p[0] + 174 * p[1] + 21 * p[2]) >> 8; // non-negative: div 256
    });
    return true;
}

void compositeOver(QImage &dest, const QImage &source, const CompositeParams &p)
{
    if (dest.isNull() || source.isNull())
        return;
    if (dest.format() != QImage::Format_RGB888 && dest.format() != QImage::Format_ARGB32)
        dest = dest.convertToFormat(dest.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    const QRect target = p.target.isEmpty() ? QRect(QPoint(0, 0), source.size()) : p.target.normalized();
    const QRect visible = target.intersected(dest.rect());
    const int master = std::clamp(p.masterAlpha, 0, 255);
    if (visible.isEmpty() || master == 0)
        return;
    const QImage src = target.size() == source.size()
                           ? argb32(source)
                           : argb32(stretch(source, target.width(), target.height(), p.resampler));
    if (src.isNull())
        return;
    const bool destAlpha = dest.format() == QImage::Format_ARGB32;
    std::uint8_t *dBits = dest.bits();
    const std::ptrdiff_t dBpl = dest.bytesPerLine();
    const int x0 = visible.left(), x1 = visible.right() + 1;
    parallelRows(visible.height(), [&](int r0, int r1) {
        for (int r = r0; r < r1; ++r) {
            const int y = visible.top() + r;
            const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y - target.top()));
            std::uint8_t *drow = dBits + y * dBpl;
            for (int x = x0; x < x1; ++x) {
                const QRgb sp = s[x - target.left()];
                const unsigned a = master == 255 ? qAlpha(sp) : div255(qAlpha(sp) * unsigned(master));
                if (a == 0)
                    continue;
                const unsigned sr = qRed(sp), sg = qGreen(sp), sb = qBlue(sp);
                if (!destAlpha) {
                    std::uint8_t *d = drow + x * 3;
                    if (a == 255) {
                        d[0] = std::uint8_t(sr);
                        d[1] = std::uint8_t(sg);
                        d[2] = std::uint8_t(sb);
                    } else {
                        d[0] = std::uint8_t(div255(sr * a + d[0] * (255 - a)));
                        d[1] = std::uint8_t(div255(sg * a + d[1] * (255 - a)));
                        d[2] = std::uint8_t(div255(sb * a + d[2] * (255 - a)));
                    }
                    continue;
                }
                QRgb &d = reinterpret_cast<QRgb *>(drow)[x];
                const unsigned da = qAlpha(d);
                if (a == 255 || da == 0) {
                    d = qRgba(int(sr), int(sg), int(sb), int(a));
                    continue;
                }
                // Weights in 255² units: source a·255, dest da·(255 − a).
                const unsigned ws = a * 255, wd = da * (255 - a);
                const unsigned wsum = ws + wd;
                const unsigned outA = div255(wsum);
                auto mix = [&](unsigned s8, unsigned d8) { return int((s8 * ws + d8 * wd + wsum / 2) / wsum); };
                d = qRgba(mix(sr, unsigned(qRed(d))), mix(sg, unsigned(qGreen(d))), mix(sb, unsigned(qBlue(d))),
                          int(outA));
            }
        }
    });
}

} // namespace platform::raster

/*
 * Composites one picture into a page. StretchDraw rounds the destination to whole pixels, clips it
 * to the page and works out the source columns once; parallel workers then fill separate rows.
 * Each pixel comes from a direct lookup, boxAverage or bilinear and is either stored or mixed in
 * by blendOver. Pixels are not premultiplied, so the averaging helpers weigh colour by alpha and
 * divide that weight out again.
 */
#include "platform/view/StretchDraw.h"

#include "platform/Arith.h"
#include "platform/raster/Parallel.h"
#include "platform/view/FrameDrag.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

inline QRgb blendOver(QRgb dst, QRgb src, int alpha /* 0..255, already times master */)
{
    if (alpha <= 0)
        return dst;
    const int da = qAlpha(dst);
    // Over a fully transparent pixel there is no colour to mix with, so the source colour is taken
    // whole and keeps its own alpha.
    if (alpha >= 255 || da == 0)
        return qRgba(qRed(src), qGreen(src), qBlue(src), alpha >= 255 ? 255 : alpha);
    if (da == 255) {
        const int ia = 255 - alpha;
        return qRgba((qRed(src) * alpha + qRed(dst) * ia + 127) / 255,
                     (qGreen(src) * alpha + qGreen(dst) * ia + 127) / 255,
                     (qBlue(src) * alpha + qBlue(dst) * ia + 127) / 255, 255);
    }
    // General "source over" of two non-premultiplied pixels.
    const int dw = da * (255 - alpha); // destination weight × 255
    // Both weights carry a factor of 255, and this sum is above zero because alpha is. With both
    // alphas 128, dw is 16256 and the sum 48896, so the result has alpha 192, and red 255 over red
    // 0 gives 170.
    const int outA255 = alpha * 255 + dw;
    const int outA = (outA255 + 127) / 255;
    auto ch = [&](int s, int d) { return (s * alpha * 255 + d * dw + outA255 / 2) / outA255; };
    return qRgba(ch(qRed(src), qRed(dst)), ch(qGreen(src), qGreen(dst)), ch(qBlue(src), qBlue(dst)), outA);
}

// Box average of source pixels [x0, x1) × [y0, y1), premultiplied inside.
QRgb boxAverage(const QImage &src, int x0, int x1, int y0, int y1)
{
    // One pixel adds up to 255 × 255 to a colour sum, so a large box would overflow 32 bits.
    quint64 r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y1; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = x0; x < x1; ++x) {
            const QRgb p = line[x];
            const int pa = qAlpha(p);
            r += quint64(qRed(p)) * pa;
            g += quint64(qGreen(p)) * pa;
            b += quint64(qBlue(p)) * pa;
            a += pa;
        }
    }
    const quint64 n = quint64(x1 - x0) * quint64(y1 - y0);
    if (a == 0 || n == 0)
        return 0;
    // Colour is divided by the summed alpha, alpha by the pixel count. One opaque red and one
    // transparent pixel give full red at alpha 128, not a darkened red.
    return qRgba(int((r + a / 2) / a), int((g + a / 2) / a), int((b + a / 2) / a), int((a + n / 2) / n));
}

QRgb bilinear(const QImage &src, double fx, double fy)
{
    const int w = src.width(), h = src.height();
    // Whole coordinates are pixel centres here. Clamping repeats the edge pixels outward and keeps
    // the four reads inside the picture.
    fx = std::clamp(fx, 0.0, double(w - 1));
    fy = std::clamp(fy, 0.0, double(h - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double tx = fx - x0, ty = fy - y0;
    const QRgb *l0 = reinterpret_cast<const QRgb *>(src.constScanLine(y0));
    const QRgb *l1 = reinterpret_cast<const QRgb *>(src.constScanLine(y1));
    const QRgb p[4] = {l0[x0], l0[x1], l1[x0], l1[x1]};
    const double wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        const double pa = qAlpha(p[i]) * wt[i];
        r += qRed(p[i]) * pa;
        g += qGreen(p[i]) * pa;
        b += qBlue(p[i]) * pa;
        a += pa;
    }
    if (a <= 0)
        return 0;
    return qRgba(int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5), std::clamp(int(a + 0.5), 0, 255));
}

} // namespace

void StretchDraw(QImage &target, const QImage &srcIn, const RealRect &dst, Resampler resampler, DrawMode mode,
                 int masterAlpha)
{
    if (srcIn.isNull() || target.isNull())
        return;
    const QImage src = srcIn.format() == QImage::Format_ARGB32 ? srcIn : srcIn.convertToFormat(QImage::Format_ARGB32);
    // The edges are rounded, not the size, so two layers that share the edge 10.4 both use 10 and
    // meet without a gap.
    const int l = roundi(dst.left), t = roundi(dst.top);
    const int r = roundi(dst.right), b = roundi(dst.bottom);
    const int dw = r - l, dh = b - t;
    if (dw <= 0 || dh <= 0)
        return;
    // Clipping only limits the loops. Source positions are still counted from the unclipped l and
    // t, so with l = -5 the page column 0 shows layer column 5 and the scale stays the same.
    const int x0 = std::max(l, 0), x1 = std::min(r, target.width());
    const int y0 = std::max(t, 0), y1 = std::min(b, target.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const int sw = src.width(), sh = src.height();
    const int master = std::clamp(masterAlpha, 0, 255);
    if (mode == DrawMode::Blend && master == 0)
        return;
    const bool oneToOne = dw == sw && dh == sh;
    // Both axes must shrink or keep their size for the box average; a layer made narrower but
    // taller goes through bilinear.
    const bool shrink = dw <= sw && dh <= sh;
    const bool smooth = resampler != Resampler::Nearest && !oneToOne;

    // Source column of every target column (nearest), or span start (box).
    std::vector<int> colStart(x1 - x0), colEnd(x1 - x0);
    for (int x = x0; x < x1; ++x) {
        const int i = x - l;
        if (oneToOne) {
            colStart[x - x0] = i;
        } else if (smooth && shrink) {
            // Neighbouring spans share their borders, so no source column is skipped or counted
            // twice: 10 columns drawn into 4 give 0-2, 2-5, 5-7 and 7-10, ends exclusive. The
            // product is 64-bit so that it cannot overflow before the division.
            const int s0 = int(qint64(i) * sw / dw);
            colStart[x - x0] = s0;
            colEnd[x - x0] = std::max(s0 + 1, int(qint64(i + 1) * sw / dw));
        } else {
            // The centre of the target column is mapped back: 2 columns drawn into 5 give 0, 0, 1,
            // 1, 1.
            colStart[x - x0] = std::min(sw - 1, int((i + 0.5) * sw / dw));
        }
    }

    // Detach once here: scanLine() on a shared picture would copy it from every worker at once.
    uchar *const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    parallelRows(
        y1 - y0,
        [&](int ra, int rb) {
            for (int y = y0 + ra; y < y0 + rb; ++y) {
                QRgb *out = reinterpret_cast<QRgb *>(targetBits + y * targetStride);
                const int j = y - t;
                int sy = oneToOne ? j : std::min(sh - 1, int((j + 0.5) * sh / dh));
                const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
                int sy0 = 0, sy1 = 0;
                if (smooth && shrink) {
                    sy0 = int(qint64(j) * sh / dh);
                    sy1 = std::max(sy0 + 1, int(qint64(j + 1) * sh / dh));
                }
                for (int x = x0; x < x1; ++x) {
                    QRgb p;
                    if (!smooth) {
                        p = line[colStart[x - x0]];
                    } else if (shrink) {
                        p = boxAverage(src, colStart[x - x0], colEnd[x - x0], sy0, sy1);
                    } else {
                        // The last 0.5 turns an edge-based position into the centre-based one
                        // bilinear expects. Enlarging 2 columns to 4, the second column gives 1.5
                        // × 2 / 4 - 0.5 = 0.25.
                        p = bilinear(src, (x - l + 0.5) * sw / dw - 0.5, (j + 0.5) * sh / dh - 0.5);
                    }
                    if (mode == DrawMode::Opaque)
                        out[x] = p;
                    else
                        out[x] = blendOver(out[x], p, (qAlpha(p) * master + 127) / 255);
                }
            }
        },
        256); // a thread per 256 rows at least: small layers are not worth the start-up
}

} // namespace platform

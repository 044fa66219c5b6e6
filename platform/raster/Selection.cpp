#include "Selection.h"

#include "Parallel.h"
#include "PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::raster {

Selection Selection::rectangle(QSize pictureSize, const QRect &rect)
{
    if (pictureSize.isEmpty())
        return {};
    QImage mask(pictureSize, QImage::Format_Grayscale8);
    mask.fill(0);
    const QRect r = rect.normalized().intersected(QRect(QPoint(0, 0), pictureSize));
    for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y)
        std::fill_n(mask.scanLine(y) + r.left(), r.width(), std::uint8_t(255));
    return Selection(std::move(mask));
}

Selection Selection::fromMask(const QImage &mask)
{
    if (mask.isNull())
        return {};
    if (mask.format() == QImage::Format_Grayscale8)
        return Selection(mask);
    return Selection(mask.convertToFormat(QImage::Format_Grayscale8));
}

int Selection::value(int x, int y) const
{
    if (isEmpty())
        return 255;
    if (x < 0 || y < 0 || x >= m_mask.width() || y >= m_mask.height())
        return 0;
    return m_mask.constScanLine(y)[x];
}

void Selection::invert()
{
    if (isEmpty())
        return;
    const int w = m_mask.width();
    for (int y = 0; y < m_mask.height(); ++y) {
        std::uint8_t *p = m_mask.scanLine(y);
        for (int x = 0; x < w; ++x)
            p[x] = std::uint8_t(255 - p[x]);
    }
}

namespace {

// One box pass of half-width k along a line of n samples read with stride
// `inStride` and written with `outStride`; samples beyond the ends repeat the
// end values. The sum is divided with rounding, so a monotone line stays monotone.
void boxLine(const std::uint8_t *in, std::ptrdiff_t inStride, std::uint8_t *out, std::ptrdiff_t outStride, int n, int k)
{
    const int window = 2 * k + 1;
    const int half = window / 2;
    auto at = [&](int i) { return int(in[std::clamp(i, 0, n - 1) * inStride]); };
    int sum = 0;
    for (int i = -k; i <= k; ++i)
        sum += at(i);
    for (int i = 0; i < n; ++i) {
        out[i * outStride] = std::uint8_t((sum + half) / window);
        sum += at(i + k + 1) - at(i - k);
    }
}

} // namespace

void Selection::feather(double radius)
{
    if (isEmpty() || !(radius >= 1.0))
        return;
    // Three passes of a (2k+1) box reach 6k+1 pixels: about `radius` in all.
    const int k = std::max(1, int(std::lround((radius - 1.0) / 6.0)));
    const int w = m_mask.width(), h = m_mask.height();
    QImage tmp(w, h, QImage::Format_Grayscale8);
    const std::ptrdiff_t bplM = m_mask.bytesPerLine(), bplT = tmp.bytesPerLine();
    for (int pass = 0; pass < 3; ++pass) {
        // Pointers are taken before the threads start: scanLine() may detach.
        std::uint8_t *maskBits = m_mask.bits();
        std::uint8_t *tmpBits = tmp.bits();
        // Rows: mask -> tmp.
        parallelRows(h, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                boxLine(maskBits + y * bplM, 1, tmpBits + y * bplT, 1, w, k);
        });
        // Columns: tmp -> mask, walking down the rows with one running sum per
        // column so memory is read row after row. Column strips are independent.
        parallelRows(
            w,
            [&](int x0, int x1) {
                const int n = x1 - x0;
                const int window = 2 * k + 1, half = window / 2;
                std::vector<int> sum(n, 0);
                auto row = [&](int y) { return tmpBits + std::clamp(y, 0, h - 1) * bplT + x0; };
                for (int y = -k; y <= k; ++y) {
                    const std::uint8_t *r = row(y);
                    for (int i = 0; i < n; ++i)
                        sum[i] += r[i];
                }
                for (int y = 0; y < h; ++y) {
                    std::uint8_t *d = maskBits + y * bplM + x0;
                    const std::uint8_t *in = row(y + k + 1), *out = row(y - k);
                    for (int i = 0; i < n; ++i) {
                        d[i] = std::uint8_t((sum[i] + half) / window);
                        sum[i] += in[i] - out[i];
                    }
                }
            },
            64);
    }
}

bool limitToSelection(QImage &result, const QImage &original, const Selection &selection)
{
    if (selection.isEmpty())
        return true;
    if (result.size() != original.size() || result.format() != original.format() || selection.size() != result.size()
        || result.depth() % 8 != 0)
        return false;
    const int w = result.width();
    const int channels = result.depth() / 8;
    const QImage &mask = selection.mask();
    std::uint8_t *rBits = result.bits();
    const std::uint8_t *oBits = original.constBits();
    const std::uint8_t *mBits = mask.constBits();
    const std::ptrdiff_t rBpl = result.bytesPerLine(), oBpl = original.bytesPerLine(), mBpl = mask.bytesPerLine();
    parallelRows(result.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t *r = rBits + y * rBpl;
            const std::uint8_t *o = oBits + y * oBpl;
            const std::uint8_t *m = mBits + y * mBpl;
            for (int x = 0; x < w; ++x) {
                const unsigned a = m[x];
                if (a == 255)
                    continue;
                std::uint8_t *rp = r + x * channels;
                const std::uint8_t *op = o + x * channels;
                if (a == 0) {
                    for (int c = 0; c < channels; ++c)
                        rp[c] = op[c];
                    continue;
                }
                for (int c = 0; c < channels; ++c)
                    rp[c] = std::uint8_t(div255(rp[c] * a + op[c] * (255 - a)));
            }
        }
    });
    return true;
}

} // namespace platform::raster

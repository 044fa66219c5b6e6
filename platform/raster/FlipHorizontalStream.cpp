/*
 * Mirrors picture rows left to right as bands arrive, handing them out in the same order. push
 * leaves the caller's rows alone and mirrors into a buffer of its own, while pushBand takes over
 * the band, mirrors it in place and returns it for reuse. Both advance the same row count, and
 * rows beyond the picture's height are dropped.
 */
#include "FlipHorizontalStream.h"

#include "Parallel.h"

#include <algorithm>
#include <cstring>

namespace platform::raster {

namespace {
// Rows [0, count) of `from` mirrored into `to` (which may be `from`), over the cores.
void mirrorRows(const uchar *from, uchar *to, qsizetype fromStride, qsizetype toStride, int width, int count)
{
    parallelRows(count, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar *src = from + y * fromStride;
            uchar *dst = to + y * toStride;
            // When copying, the middle pixel of an odd width needs its step too: width 5 pairs
            // 0-4, 1-3 and 2-2.
            for (int l = 0, r = width - 1; l <= r; ++l, --r) {
                // Saved first, because in place the next copy overwrites it.
                uchar left[3];
                std::memcpy(left, src + l * 3, 3);
                std::memcpy(dst + l * 3, src + r * 3, 3);
                std::memcpy(dst + r * 3, left, 3);
            }
        }
    });
}
} // namespace

void FlipHorizontalStream::push(const uchar *rows, qsizetype stride, int count,
                                const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_height - m_in);
    if (count <= 0)
        return;
    const qsizetype rowBytes = qsizetype(m_width) * 3;
    // The buffer is reused, so a row passed to take holds only until the next push.
    m_rows.resize(size_t(rowBytes) * size_t(count));
    mirrorRows(rows, m_rows.data(), stride, rowBytes, m_width, count);
    for (int y = 0; y < count; ++y)
        take(m_rows.data() + y * rowBytes);
    m_in += count;
}

std::vector<uchar> FlipHorizontalStream::pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                                  const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_height - m_in);
    if (count <= 0)
        return band;
    mirrorRows(band.data(), band.data(), stride, stride, m_width, count);
    for (int y = 0; y < count; ++y)
        take(band.data() + y * stride);
    m_in += count;
    return band;
}

} // namespace platform::raster

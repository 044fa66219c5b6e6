/*
 * Gives out a picture's rows bottom to top by one of two routes. push and pushBand end in hold,
 * which stacks bands in m_held and calls take only once m_in reaches m_height, so all output comes
 * during the last push. pushFromFile skips the stack, reading bands from the last row upward, and
 * is refused once rows have been pushed.
 */
#include "FlipStream.h"

#include "FileRead.h"
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform::raster {

namespace {
constexpr qsizetype kBandBytes = qsizetype(4) << 20;
} // namespace

FlipStream::FlipStream(int width, int height, int band) : m_width(width), m_height(height)
{
    const qsizetype rowBytes = std::max<qsizetype>(1, qsizetype(width) * 3);
    // std::clamp needs low <= high, so the upper bound stays at least 1 even for height 0. At
    // width 1000 a row is 3000 bytes, so 4194304 / 3000 gives 1398 rows, or the height if less.
    m_band =
        std::clamp(band > 0 ? band : int(std::min<qsizetype>(kBandBytes / rowBytes, height)), 1, std::max(1, height));
}

void FlipStream::push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_height - m_in);
    if (count <= 0)
        return;
    const qsizetype rowBytes = qsizetype(m_width) * 3;
    // The rows must outlive this call, so they are copied, without any stride padding.
    std::vector<uchar> copy(size_t(rowBytes) * size_t(count));
    for (int r = 0; r < count; ++r)
        std::memcpy(copy.data() + r * rowBytes, rows + r * stride, size_t(rowBytes));
    hold(std::move(copy), rowBytes, count, take);
}

std::vector<uchar> FlipStream::pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                        const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_height - m_in);
    if (count > 0)
        hold(std::move(band), stride, count, take);
    return {};
}

// Keeps the rows; after the last one, gives every row out bottom-up, letting
// each band go once its top row is out.
void FlipStream::hold(std::vector<uchar> rows, qsizetype stride, int count,
                      const std::function<void(const uchar *)> &take)
{
    m_held.push_back({std::move(rows), stride, m_in, count});
    m_in += count;
    if (m_in < m_height)
        return;
    for (; !m_held.empty(); m_held.pop_back()) {
        const HeldRows &b = m_held.back();
        for (int r = b.count - 1; r >= 0; --r)
            take(b.bytes.data() + r * b.stride);
    }
}

bool FlipStream::pushFromFile(int fd, qint64 offset, qsizetype rowBytes,
                              const std::function<void(const uchar *row)> &take)
{
    if (m_in > 0)
        return false;
    const qsizetype pixelBytes = qsizetype(m_width) * 3;
    std::vector<uchar> band(size_t(rowBytes) * size_t(m_band));
    // Height 10 with a band of 4 reads rows 6-9, 2-5, then 0-1.
    for (int end = m_height; end > 0;) {
        const int first = std::max(0, end - m_band), count = end - first;
        std::atomic<bool> whole{true};
        // Rows are read a piece each on several threads: a copy out of the
        // system's cache runs faster spread over the cores.
        parallelRows(
            count,
            [&](int r0, int r1) {
                // Leaves out padding after the piece's last row, which the file may lack at its
                // end.
                const qint64 size = qint64(r1 - r0 - 1) * rowBytes + pixelBytes;
                if (!readFileAt(fd, band.data() + r0 * rowBytes, size, offset + qint64(first + r0) * rowBytes))
                    whole = false;
            },
            32);
        // Lower bands may already have gone to take by now.
        if (!whole)
            return false;
        for (int r = count - 1; r >= 0; --r)
            take(band.data() + r * rowBytes);
        end = first;
    }
    // Later pushes then find no rows left to accept.
    m_in = m_height;
    return true;
}

} // namespace platform::raster

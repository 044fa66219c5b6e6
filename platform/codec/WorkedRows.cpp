/*
 * Runs the band work over rows arriving from top to bottom and hands each finished row to the
 * receiver. push works on a packed copy, pushBand in the caller's own buffer, which it returns for
 * reuse; both end in work(), which counts the rows done. Bands must therefore come in order.
 */
#include "WorkedRows.h"

#include <algorithm>
#include <cstring>

namespace platform::codec {

WorkedRows::WorkedRows(int width, int height, BandWork work) : m_width(width), m_height(height), m_work(std::move(work))
{
}

void WorkedRows::push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take)
{
    // The work changes its rows in place, and these are the caller's.
    const qsizetype rowBytes = qsizetype(m_width) * 3;
    m_copy.resize(size_t(rowBytes) * size_t(std::max(0, count)));
    for (int y = 0; y < count; ++y)
        std::memcpy(m_copy.data() + y * rowBytes, rows + y * stride, size_t(rowBytes));
    work(m_copy.data(), rowBytes, count, take);
}

std::vector<uchar> WorkedRows::pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                        const std::function<void(const uchar *)> &take)
{
    work(band.data(), stride, count, take);
    return band;
}

void WorkedRows::work(uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take)
{
    // Rows beyond the height are dropped: with 96 of 100 rows done, a band of 8 gives 4.
    count = std::min(count, m_height - m_in);
    if (!m_failure.isEmpty() || count <= 0)
        return;
    QString error;
    if (m_work && !m_work(rows, stride, m_in, count, m_width, error)) {
        // The text doubles as the stop flag, so it must not stay empty.
        m_failure = error.isEmpty() ? QStringLiteral("обработка прервана") : error;
        return;
    }
    m_in += count;
    for (int y = 0; y < count; ++y)
        take(rows + y * stride);
}

} // namespace platform::codec

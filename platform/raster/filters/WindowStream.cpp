#include "WindowStream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::raster {

namespace {
// Rows made per window at the least, and at the least this many times the
// rows it needs on each side: the rows filtered twice stay a small share.
constexpr int kMinBand = 256;
constexpr int kBandPerReach = 8;
} // namespace

WindowStream::WindowStream(int width, int height, int reach, Filter filter, int band)
    : m_width(width), m_height(height), m_reach(std::max(0, reach)),
      m_band(band > 0 ? band : std::max(kMinBand, kBandPerReach * std::max(0, reach))), m_filter(std::move(filter)),
      m_stride((qsizetype(width) * 3 + 3) & ~qsizetype(3))
{
    m_band = std::clamp(m_band, 1, std::max(1, height));
}

WindowStream::WindowStream(int width, int height, int reach, RowPass rows, BandPass band, int bandRows)
    : WindowStream(width, height, reach, Filter(), bandRows)
{
    m_rowPass = std::move(rows);
    m_bandPass = std::move(band);
}

void WindowStream::push(const uchar *rows, qsizetype stride, int count,
                        const std::function<void(const uchar *row)> &take)
{
    if (m_rows.empty()) {
        // Room for a band and what it needs on both sides, once the first rows are here.
        const int capacity = std::min(m_height, m_band + 2 * m_reach);
        m_rows.resize(size_t(m_stride) * size_t(capacity));
    }
    // The last source row the next band needs.
    const auto due = [&] { return std::min(m_height, std::min(m_height, m_next + m_band) + m_reach); };
    for (int i = 0; i < count && m_first + m_count < m_height;) {
        // As many rows as the next band still needs, worked on together.
        const int n = std::min(count - i, due() - (m_first + m_count));
        uchar *at = m_rows.data() + m_count * m_stride;
        for (int r = 0; r < n; ++r)
            std::memcpy(at + r * m_stride, rows + (i + r) * stride, size_t(m_width) * 3);
        m_count += n;
        i += n;
        // Near the bottom one row may complete more than one band.
        while (m_next < m_height && m_first + m_count >= due()) {
            // The rows come in small pieces from some readers: they are worked on
            // together, a band's worth at a time, to spread them over the cores.
            if (m_rowPass && m_passed < m_count)
                m_rowPass(m_rows.data() + m_passed * m_stride, m_stride, m_count - m_passed);
            m_passed = m_count;
            emitBand(take);
        }
    }
}

// Filters the window and gives out rows [m_next, m_next + band); keeps the rows
// the next band needs above it.
void WindowStream::emitBand(const std::function<void(const uchar *)> &take)
{
    const int end = std::min(m_height, m_next + m_band);
    if (m_bandPass) {
        m_out.resize(size_t(m_stride) * size_t(m_band));
        m_bandPass(m_rows.data(), m_stride, m_first, m_next, end - m_next, m_out.data(), m_stride);
        for (int y = m_next; y < end; ++y)
            take(m_out.data() + (y - m_next) * m_stride);
    } else {
        const QImage window(m_rows.data(), m_width, m_count, m_stride, QImage::Format_RGB888);
        QImage done = m_filter(window);
        if (done.format() != QImage::Format_RGB888)
            done.convertTo(QImage::Format_RGB888);
        if (done.size() != window.size())
            throw std::bad_alloc(); // the filter had no memory for its result
        for (int y = m_next; y < end; ++y)
            take(done.constScanLine(y - m_first));
    }
    m_next = end;
    const int keepFrom = std::max(0, m_next - m_reach);
    const int dropped = keepFrom - m_first;
    m_count -= dropped;
    m_passed -= dropped;
    std::memmove(m_rows.data(), m_rows.data() + dropped * m_stride, size_t(m_count) * size_t(m_stride));
    m_first = keepFrom;
}

} // namespace platform::raster

#include "RotateStream.h"

#include "Geometry.h"

#include <algorithm>
#include <cstring>

namespace platform::raster {

namespace {
// Rows of the result made at once: enough to keep the cores busy, few enough to stay a band.
constexpr qsizetype kBandBytes = qsizetype(8) << 20;
constexpr int kMinBandRows = 32, kMaxBandRows = 1024;
} // namespace

RotateStream::RotateStream(int width, int height, double degrees, QRgb fill, int band)
    : m_sourceSize(width, height), m_degrees(degrees), m_fill(fill), m_size(rotatedSize(QSize(width, height), degrees)),
      m_outStride((qsizetype(m_size.width()) * 3 + 3) & ~qsizetype(3)), m_rows(size_t(std::max(0, height))),
      m_pointers(size_t(std::max(0, height)), nullptr)
{
    m_band = band > 0 ? band : int(std::clamp<qsizetype>(kBandBytes / m_outStride, kMinBandRows, kMaxBandRows));
    m_band = std::clamp(m_band, 1, std::max(1, m_size.height()));
}

void RotateStream::push(const uchar *rows, qsizetype stride, int count,
                        const std::function<void(const uchar *row)> &take)
{
    const size_t rowBytes = size_t(m_sourceSize.width()) * 3;
    for (int i = 0; i < count && m_in < m_sourceSize.height(); ++i) {
        std::vector<uchar> &row = m_rows[size_t(m_in)];
        row.assign(rows + i * stride, rows + i * stride + rowBytes);
        m_pointers[size_t(m_in++)] = row.data();
        emitReady(take);
    }
}

// Makes and gives out every band whose source rows are in, then lets go of the
// source rows that no band still to come reads.
void RotateStream::emitReady(const std::function<void(const uchar *)> &take)
{
    bool emitted = false;
    while (m_next < height()) {
        const int end = std::min(height(), m_next + m_band);
        if (rotateSourceRows(m_sourceSize, m_degrees, m_next, end).second >= m_in)
            break;
        if (m_out.empty())
            m_out.resize(size_t(m_outStride) * size_t(m_band));
        rotateRows(m_pointers.data(), m_sourceSize, m_degrees, m_fill, m_next, end, m_out.data(), m_outStride);
        for (int y = m_next; y < end; ++y)
            take(m_out.data() + (y - m_next) * m_outStride);
        m_next = end;
        emitted = true;
    }
    if (!emitted)
        return;
    int needed = m_sourceSize.height();
    for (int y = m_next; y < height(); y += m_band)
        needed = std::min(needed, rotateSourceRows(m_sourceSize, m_degrees, y, std::min(height(), y + m_band)).first);
    for (; m_dropped < std::min(needed, m_in); ++m_dropped) {
        std::vector<uchar>().swap(m_rows[size_t(m_dropped)]);
        m_pointers[size_t(m_dropped)] = nullptr;
    }
}

} // namespace platform::raster

#include "RotateStream.h"

#include "Geometry.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::raster {

namespace {
// Rows of the result made at once: enough to keep the cores busy, few enough to stay a band.
constexpr qsizetype kBandBytes = qsizetype(24) << 20;
constexpr int kMinBandRows = 64, kMaxBandRows = 1024;
} // namespace

RotateStream::RotateStream(int width, int height, double degrees, QRgb fill)
    : m_sourceWidth(width), m_sourceHeight(height), m_degrees(degrees), m_fill(fill),
      m_size(rotatedSize(QSize(width, height), degrees))
{
}

void RotateStream::push(const uchar *rows, qsizetype stride, int count,
                        const std::function<void(const uchar *row)> &take)
{
    if (m_source.isNull()) {
        m_source = QImage(m_sourceWidth, m_sourceHeight, QImage::Format_RGB888);
        if (m_source.isNull())
            throw std::bad_alloc();
    }
    count = std::min(count, m_sourceHeight - m_rows);
    for (int i = 0; i < count; ++i, ++m_rows)
        std::memcpy(m_source.scanLine(m_rows), rows + i * stride, size_t(m_sourceWidth) * 3);
    if (count == 0 || m_rows < m_sourceHeight)
        return;
    const qsizetype rowBytes = (qsizetype(width()) * 3 + 3) & ~qsizetype(3);
    const int band = int(std::clamp<qsizetype>(kBandBytes / rowBytes, kMinBandRows, kMaxBandRows));
    std::vector<uchar> out(size_t(rowBytes) * size_t(std::min(band, height())));
    for (int y0 = 0; y0 < height(); y0 += band) {
        const int y1 = std::min(height(), y0 + band);
        rotateRows(m_source, m_degrees, m_fill, y0, y1, out.data(), rowBytes);
        for (int y = y0; y < y1; ++y)
            take(out.data() + (y - y0) * rowBytes);
    }
    m_source = QImage();
}

} // namespace platform::raster

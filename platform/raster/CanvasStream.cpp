/*
 * Centres a picture on a canvas of another size while its rows arrive in bands. The constructor
 * works out the overlap and prepares the fill; push then hands out canvas rows from top to bottom,
 * counting source rows taken in and canvas rows given out separately. Bands must come in source
 * order, and the lower fill appears only once the last source row is in.
 */
#include "CanvasStream.h"

#include <QColor>
#include <algorithm>
#include <cstring>

namespace platform::raster {

// m_placed is computed from m_sourceSize and m_origin, so those must stay declared before it.
CanvasStream::CanvasStream(int sourceWidth, int sourceHeight, int width, int height, QRgb fill)
    : m_sourceSize(sourceWidth, sourceHeight), m_height(height),
      m_origin((width - sourceWidth) / 2, (height - sourceHeight) / 2),
      m_placed(QRect(m_origin, m_sourceSize).intersected(QRect(0, 0, width, height))),
      m_row(width, 1, QImage::Format_RGB888)
{
    m_row.fill(QColor::fromRgba(fill));
    m_fillRow = m_row.copy();
}

void CanvasStream::giveFillRows(int end, const std::function<void(const uchar *)> &take)
{
    for (; m_next < std::min(end, m_height); ++m_next)
        take(m_fillRow.constBits());
}

void CanvasStream::push(const uchar *rows, qsizetype stride, int count,
                        const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_sourceSize.height() - m_in);
    if (count <= 0)
        return;
    giveFillRows(m_placed.top(), take);
    // A 10-row source on a 4-row canvas has origin -3, so only source rows 3 to 6 are used.
    const int first = std::max(m_in, m_placed.top() - m_origin.y());
    const int last = std::min(m_in + count, m_placed.bottom() + 1 - m_origin.y());
    const qsizetype skip = qsizetype(m_placed.left() - m_origin.x()) * 3;
    // A row that fills the canvas's width is given out where it is.
    const bool whole = m_placed.width() == width();
    uchar *middle = m_row.bits() + qsizetype(m_placed.left()) * 3;
    for (int y = first; y < last && !m_placed.isEmpty(); ++y, ++m_next) {
        const uchar *src = rows + (y - m_in) * stride + skip;
        if (whole) {
            take(src);
            continue;
        }
        // The fill on both sides remains from the constructor.
        std::memcpy(middle, src, size_t(m_placed.width()) * 3);
        take(m_row.constBits());
    }
    m_in += count;
    if (m_in == m_sourceSize.height())
        giveFillRows(m_height, take);
}

} // namespace platform::raster

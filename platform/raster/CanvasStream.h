#pragma once
// resizeCanvas (Geometry.h) on a picture that arrives a band of rows at a time:
// fill rows above, each source row placed (clipped) between fill, fill rows
// below. Nothing is kept but one row of the canvas; the bytes are resizeCanvas's.
// It does not read the picture's file; the banded jobs feed it.
#include <QImage>
#include <QRect>
#include <QRgb>
#include <functional>

namespace platform::raster {

class CanvasStream {
public:
    // A sourceWidth × sourceHeight RGB888 source on a width × height canvas of
    // `fill`; both sizes positive.
    CanvasStream(int sourceWidth, int sourceHeight, int width, int height, QRgb fill);
    int width() const { return m_row.width(); }
    int height() const { return m_height; }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);

private:
    void giveFillRows(int end, const std::function<void(const uchar *)> &take);

    QSize m_sourceSize;
    int m_height;
    QPoint m_origin;  // where the source's top left corner lands on the canvas
    QRect m_placed;   // the part of the canvas the source covers
    QImage m_row;     // a canvas row: fill, the source's part rewritten in it
    QImage m_fillRow; // a row of fill alone
    int m_in = 0;     // source rows in
    int m_next = 0;   // the first canvas row not given out
};

} // namespace platform::raster

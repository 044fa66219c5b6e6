#pragma once
// rotate (Geometry.h) on a picture that arrives a band of rows at a time: the
// source is kept whole, since any row of the result may need any row of it,
// but the turned picture is given out a band at a time as it is made, so the
// memory is the source and a band, not two pictures. Bytes as rotate gives them.
// It does not read files; the banded JPEG job feeds it.
#include <QImage>
#include <QRgb>
#include <functional>
#include <vector>

namespace platform::raster {

class RotateStream {
public:
    // A width × height RGB888 source turned by `degrees` clockwise, corners `fill`.
    RotateStream(int width, int height, double degrees, QRgb fill);
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // The next `count` source rows (3 bytes a pixel); after the last one `take`
    // gets every row of the result.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);

private:
    int m_sourceWidth, m_sourceHeight;
    double m_degrees;
    QRgb m_fill;
    QSize m_size;
    QImage m_source; // made with the first rows
    int m_rows = 0;  // source rows in
};

} // namespace platform::raster

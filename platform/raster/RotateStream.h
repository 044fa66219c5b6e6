#pragma once
// rotate (Geometry.h) on a picture that arrives a band of rows at a time: a band
// of the result is made as soon as the source rows it reads are in, and source
// rows no later band reads are let go. A turn by a small angle so keeps only the
// slanted part of the source its rows cross; a quarter or half turn, whose first
// row reads the whole source, keeps all of it, but never two pictures. The bytes
// are rotate's. It does not read files; the banded jobs feed it.
#include <QImage>
#include <QRgb>
#include <functional>
#include <vector>

namespace platform::raster {

class RotateStream {
public:
    // A width × height RGB888 source turned by `degrees` clockwise, corners `fill`;
    // `band`: rows of the result made at once, 0 for about 8 MB of them.
    RotateStream(int width, int height, double degrees, QRgb fill, int band = 0);
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);

private:
    void emitReady(const std::function<void(const uchar *)> &take);

    QSize m_sourceSize;
    double m_degrees;
    QRgb m_fill;
    QSize m_size;
    int m_band;
    qsizetype m_outStride;
    std::vector<std::vector<uchar>> m_rows; // the source rows kept (others empty)
    std::vector<const uchar *> m_pointers;  // into m_rows, for the turning
    std::vector<uchar> m_out;               // a band of the result
    int m_in = 0;                           // source rows in
    int m_next = 0;                         // the first result row not given out
    int m_dropped = 0;                      // source rows below it are let go
};

} // namespace platform::raster

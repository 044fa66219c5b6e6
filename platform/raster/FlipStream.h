#pragma once
// flipVertical (Geometry.h) on a picture that arrives a band of rows at a time.
// The first row out is the last row in, so pushed rows are all kept (a band
// handed over is kept as it is, not copied) and given out bottom-up after the
// last one. A source that is a file of plain rows is read from it instead, a
// band at a time from the bottom, so that only a band is ever in memory.
#include <QtGlobal>
#include <deque>
#include <functional>
#include <vector>

namespace platform::raster {

class FlipStream {
public:
    // A width × height RGB888 source; `band`: rows read from a file at once, 0 for about 4 MB of them.
    FlipStream(int width, int height, int band = 0);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);
    // push for a band its caller is done with: the band is kept as it is. Gives back no buffer.
    std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                const std::function<void(const uchar *row)> &take);
    bool readsFile() const { return true; }
    // Every result row from the source in `fd` (row y at offset + y * rowBytes,
    // 3 bytes a pixel); false when the file is shorter than the source.
    bool pushFromFile(int fd, qint64 offset, qsizetype rowBytes, const std::function<void(const uchar *row)> &take);

private:
    void hold(std::vector<uchar> rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take);

    int m_width, m_height, m_band;
    struct HeldRows {
        std::vector<uchar> bytes;
        qsizetype stride;
        int first, count; // the source rows it holds
    };
    std::deque<HeldRows> m_held; // every source row in, in bands
    int m_in = 0;                // source rows in
};

} // namespace platform::raster

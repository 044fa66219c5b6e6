#pragma once
// flipHorizontal (Geometry.h) on a picture that arrives a band of rows at a time:
// each row is mirrored as it comes, in the band itself when the band is handed
// over. The bytes are flipHorizontal's; it keeps no more than a band.
#include <QtGlobal>
#include <functional>
#include <vector>

namespace platform::raster {

class FlipHorizontalStream {
public:
    // A width × height RGB888 source.
    FlipHorizontalStream(int width, int height) : m_width(width), m_height(height) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);
    // push for a band its caller is done with: mirrored where it is, and given back.
    std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                const std::function<void(const uchar *row)> &take);

private:
    int m_width, m_height;
    int m_in = 0;              // source rows in
    std::vector<uchar> m_rows; // mirrored copies of pushed rows
};

} // namespace platform::raster

#pragma once
// A whole-picture filter run on a picture that arrives a band of rows at a time:
// rows in, finished rows out, with only a window of rows in memory.
//
// The filter is given a window of consecutive full-width rows (RGB888) and must
// give every row of it the value that row has in the whole picture whenever the
// `reach` rows above and below it are in the window, or the picture's own edge
// is nearer: blurs, sharpening, morphology and local contrast are such filters.
// Rows nearer a cut edge of the window are thrown away and made again in the next
// window, so the result is byte for byte that of the filter on the whole picture.
// It does not read files; the banded jobs feed it.
#include <QImage>
#include <functional>
#include <vector>

namespace platform::raster {

class WindowStream {
public:
    // Gets a picture sharing the window's rows (it must not write to them
    // without detaching, as any QImage does) and returns the filtered rows.
    using Filter = std::function<QImage(const QImage &window)>;

    // `band`: rows made per window, 0 for a size that keeps the rows made twice few.
    WindowStream(int width, int height, int reach, Filter filter, int band = 0);

    // A separable filter in two parts, which makes no row twice: `rows` works on
    // rows in place as they come (each row alone), `band` makes result rows
    // [y0, y0 + count) into `out` from the worked rows held from picture row
    // `first` on (every row within `reach` of them, or up to the picture's edge).
    using RowPass = std::function<void(uchar *rows, qsizetype stride, int count)>;
    using BandPass = std::function<void(const uchar *window, qsizetype stride, int first, int y0, int count, uchar *out,
                                        qsizetype outStride)>;
    WindowStream(int width, int height, int reach, RowPass rows, BandPass band, int bandRows = 0);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);

private:
    void emitBand(const std::function<void(const uchar *)> &take);

    int m_width, m_height, m_reach, m_band;
    Filter m_filter;
    RowPass m_rowPass;
    BandPass m_bandPass;
    std::vector<uchar> m_out; // a band of results, for m_bandPass
    qsizetype m_stride;
    std::vector<uchar> m_rows; // source rows [m_first, m_first + m_count)
    int m_first = 0, m_count = 0;
    int m_passed = 0; // rows of the window the row pass has been over
    int m_next = 0;   // the first row not given out yet
};

} // namespace platform::raster

#include "Separable.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <vector>

namespace platform::raster::detail {

Plane planeOf(QImage &img)
{
    Plane p;
    switch (img.format()) {
    case QImage::Format_RGB888:
        p.channels = 3;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        p.channels = 4;
        break;
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        p.channels = 1;
        break;
    default:
        return p;
    }
    p.bits = img.bits(); // detaches
    p.width = img.width();
    p.height = img.height();
    p.bytesPerLine = img.bytesPerLine();
    return p;
}

void runSeparable(const Plane &p, const LineFilter &rowFilter, const LineFilter &columnFilter)
{
    if (!p.bits || p.width <= 0 || p.height <= 0)
        return;
    const int ch = p.channels;
    if (rowFilter) {
        const int lanes = ch;
        parallelRows(p.height, [&](int y0, int y1) {
            std::vector<Sample> in(static_cast<size_t>(p.width) * lanes), out(in.size());
            for (int y = y0; y < y1; ++y) {
                uchar *line = p.bits + y * p.bytesPerLine;
                const int n = p.width * lanes;
                for (int i = 0; i < n; ++i)
                    in[i] = static_cast<Sample>(line[i] << 8);
                rowFilter(in.data(), out.data(), p.width, lanes);
                for (int i = 0; i < n; ++i)
                    line[i] = toByte(out[i]);
            }
        }, 8);
    }
    if (columnFilter) {
        // Strips of 64 bytes keep a strip's two work buffers inside the cache
        // for photo heights while each row access still fills a cache line.
        const int stripPixels = std::max(1, 64 / ch);
        const int strips = (p.width + stripPixels - 1) / stripPixels;
        parallelRows(strips, [&](int s0, int s1) {
            std::vector<Sample> in(static_cast<size_t>(p.height) * stripPixels * ch), out(in.size());
            for (int s = s0; s < s1; ++s) {
                const int x0 = s * stripPixels;
                const int lanes = std::min(stripPixels, p.width - x0) * ch;
                for (int y = 0; y < p.height; ++y) {
                    const uchar *line = p.bits + y * p.bytesPerLine + x0 * ch;
                    Sample *d = in.data() + static_cast<size_t>(y) * lanes;
                    for (int k = 0; k < lanes; ++k)
                        d[k] = static_cast<Sample>(line[k] << 8);
                }
                columnFilter(in.data(), out.data(), p.height, lanes);
                for (int y = 0; y < p.height; ++y) {
                    uchar *line = p.bits + y * p.bytesPerLine + x0 * ch;
                    const Sample *d = out.data() + static_cast<size_t>(y) * lanes;
                    for (int k = 0; k < lanes; ++k)
                        line[k] = toByte(d[k]);
                }
            }
        }, 1);
    }
}

} // namespace platform::raster::detail

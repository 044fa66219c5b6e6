#include "Separable.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <vector>

namespace platform::raster::detail {

namespace {

constexpr int kBlockPixels = 16;
constexpr size_t kBlockBytes = size_t(1) << 20;

// One picture row into every `lanes`-th group of samples, and back; the channel
// count is a constant inside so that the copies unroll.
template <int Ch>
void gatherRowT(const uchar *line, Sample *d, int width, int lanes)
{
    for (int x = 0; x < width; ++x, line += Ch, d += lanes)
        for (int c = 0; c < Ch; ++c)
            d[c] = line[c] << 8;
}

template <int Ch>
void scatterRowT(const Sample *s, uchar *line, int width, int lanes)
{
    for (int x = 0; x < width; ++x, line += Ch, s += lanes)
        for (int c = 0; c < Ch; ++c)
            line[c] = toByte(s[c]);
}

void gatherRow(const uchar *line, Sample *d, int width, int ch, int lanes)
{
    switch (ch) {
    case 1:
        return gatherRowT<1>(line, d, width, lanes);
    case 3:
        return gatherRowT<3>(line, d, width, lanes);
    default:
        return gatherRowT<4>(line, d, width, lanes);
    }
}

void scatterRow(const Sample *s, uchar *line, int width, int ch, int lanes)
{
    switch (ch) {
    case 1:
        return scatterRowT<1>(s, line, width, lanes);
    case 3:
        return scatterRowT<3>(s, line, width, lanes);
    default:
        return scatterRowT<4>(s, line, width, lanes);
    }
}

} // namespace

namespace {
void runPasses(const uchar *src, qsizetype srcBpl, const Plane &p, const LineFilter &rowFilter,
               const LineFilter &columnFilter);
}

void toFilterFormat(QImage &img)
{
    switch (img.format()) {
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_Grayscale8:
        break;
    default:
        img.convertTo(QImage::Format_RGB888);
        break;
    }
}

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
    runPasses(p.bits, p.bytesPerLine, p, rowFilter, columnFilter);
}

void runSeparable(const QImage &source, const Plane &target, const LineFilter &rowFilter,
                  const LineFilter &columnFilter)
{
    if (!target.bits || source.size() != QSize(target.width, target.height))
        return;
    const uchar *src = source.constBits();
    const qsizetype srcBpl = source.bytesPerLine();
    if (!rowFilter) {
        const size_t rowBytes = static_cast<size_t>(target.width) * target.channels;
        for (int y = 0; y < target.height; ++y)
            std::copy_n(src + y * srcBpl, rowBytes, target.bits + y * target.bytesPerLine);
        runPasses(target.bits, target.bytesPerLine, target, rowFilter, columnFilter);
        return;
    }
    runPasses(src, srcBpl, target, rowFilter, columnFilter);
}

namespace {

void runPasses(const uchar *src, qsizetype srcBpl, const Plane &p, const LineFilter &rowFilter,
               const LineFilter &columnFilter)
{
    if (!p.bits || p.width <= 0 || p.height <= 0)
        return;
    const int ch = p.channels;
    if (rowFilter) {
        // Blocks of rows side by side: sample x of the block holds every row's pixel x,
        // so a filter step works on many lanes at once instead of one pixel's channels.
        // Wide rows take fewer rows a block (a multiple of four, for whole vectors), so that
        // a block's samples stay near a megabyte however wide the picture.
        const size_t rowSamples = static_cast<size_t>(p.width) * ch * sizeof(Sample);
        int kBlockRows = kBlockPixels;
        while (kBlockRows > 4 && rowSamples * kBlockRows > kBlockBytes)
            kBlockRows /= 2;
        const int blocks = (p.height + kBlockRows - 1) / kBlockRows;
        parallelRows(
            blocks,
            [&](int b0, int b1) {
                std::vector<Sample> in(static_cast<size_t>(p.width) * kBlockRows * ch), out(in.size());
                for (int b = b0; b < b1; ++b) {
                    const int y0 = b * kBlockRows;
                    const int rows = std::min(kBlockRows, p.height - y0);
                    const int lanes = rows * ch;
                    for (int r = 0; r < rows; ++r)
                        gatherRow(src + (y0 + r) * srcBpl, in.data() + r * ch, p.width, ch, lanes);
                    rowFilter(in.data(), out.data(), p.width, lanes);
                    for (int r = 0; r < rows; ++r)
                        scatterRow(out.data() + r * ch, p.bits + (y0 + r) * p.bytesPerLine, p.width, ch, lanes);
                }
            },
            1);
    }
    if (columnFilter) {
        // Strips as wide as the row blocks are tall: the same lane counts for both
        // passes, and a strip's two work buffers stay inside the cache for photo heights.
        const int stripPixels = kBlockPixels;
        const int strips = (p.width + stripPixels - 1) / stripPixels;
        parallelRows(
            strips,
            [&](int s0, int s1) {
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
            },
            1);
    }
}

} // namespace

} // namespace platform::raster::detail

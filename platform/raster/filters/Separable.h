#pragma once
// Runs a 1-D line filter over the rows and then the columns of an 8-bit
// interleaved picture (1, 3 or 4 channels), in place. The shared engine of the
// separable filters here; not meant for callers outside this folder.
//
// Lines are handed to the filter as 32-bit samples (8-bit value << 8, a width
// the vector units convert to and from floats directly) laid out
// as `lanes` interleaved lanes: a block of rows has (rows × channels) lanes, a strip
// of columns has (strip width × channels) lanes, so the column pass walks down
// the picture a strip at a time and never needs a second picture-sized buffer.
#include <QImage>
#include <cstdint>
#include <functional>

namespace platform::raster::detail {

using Sample = std::int32_t;

// in: n × lanes samples; out: the same; the filter must not read out.
using LineFilter = std::function<void(const Sample *in, Sample *out, int n, int lanes)>;

struct Plane {
    uchar *bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    int channels = 0;
};

// Leaves RGB888, RGB32, ARGB32 and Grayscale8 as they are and converts any other
// format to RGB888: the formats the per-channel filters here work on.
void toFilterFormat(QImage &img);

// Plane over a picture in RGB888 (3), RGB32 / ARGB32 / ARGB32_Premultiplied (4)
// or Grayscale8 / Alpha8 (1). The picture is detached first.
Plane planeOf(QImage &img);

// Rows with rowFilter, then columns with columnFilter. Either may be empty (pass skipped).
void runSeparable(const Plane &p, const LineFilter &rowFilter, const LineFilter &columnFilter);

// The same with the rows read from `source` (same size and layout as `target`,
// which need not be initialised) and everything written to `target`: saves
// copying a shared picture before filtering it.
void runSeparable(const QImage &source, const Plane &target, const LineFilter &rowFilter,
                  const LineFilter &columnFilter);

inline uchar toByte(Sample s)
{
    return static_cast<uchar>((s + 128) >> 8);
}

} // namespace platform::raster::detail

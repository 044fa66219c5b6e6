#pragma once
// Wave: every row slides sideways along a sine of the row number, like a
// reflection in rippled water. Pure function; the result keeps the size and
// format (RGB888, RGB32 or ARGB32; others come back as RGB888).
#include "platform/raster/Selection.h"

#include <QImage>

namespace platform::raster {

struct WaveParams {
    int amplitude = 0;       // 0..1000 pixels, largest sideways shift; 0 = unchanged
    int wavelength = 100;    // 1..100000 pixels, rows per full wave
    int phase = 0;           // 0..359 degrees, where in the wave the top row starts
    bool reflective = false; // false: beyond an edge the edge pixel repeats; true: the picture mirrors there
};

// Row y is shifted by amplitude × sin(2π y / wavelength + phase), sampled linearly.
QImage wave(const QImage &picture, const WaveParams &p);
// The same, its effect kept only inside the selection (blended by the mask).
QImage wave(const QImage &picture, const WaveParams &p, const Selection &selection);

} // namespace platform::raster

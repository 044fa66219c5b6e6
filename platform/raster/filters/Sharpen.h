#pragma once
// Unsharp sharpening, in place: the picture plus a multiple of its difference
// from a blurred copy. RGB888, RGB32, ARGB32 (alpha kept) and Grayscale8;
// other formats are converted to RGB888 first.
#include "platform/raster/Selection.h"

#include <QImage>

namespace platform::raster {

struct SharpenParams {
    int intensity = 0;     // 0..100; 0 = unchanged, 100 adds four times the detail
    int neighbourhood = 4; // 1..50 pixels; the blur's sigma is half of it
};

// out = in + (intensity / 25) × (in − blur(in, neighbourhood / 2)), clamped to 0..255.
void sharpen(QImage &img, const SharpenParams &p);
// The same, its effect kept only inside the selection (blended by the mask).
void sharpen(QImage &img, const SharpenParams &p, const Selection &selection);
// The rows above and below a row that its sharpened value depends on.
int sharpenReach(const SharpenParams &p);

} // namespace platform::raster

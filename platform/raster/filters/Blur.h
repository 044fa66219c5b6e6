#pragma once
// Gaussian-like blur of a whole picture, in place.
// Accepts RGB888 photos, RGB32, ARGB32 (blurred premultiplied, so transparent
// pixels do not bleed their colour) and Grayscale8; other formats are converted
// to RGB888 first. Edges repeat the border pixel, so a flat picture stays flat.
//
// Which blur to use: this one for photo effects and page operations (fast at any
// radius, alpha-aware, honours a selection). text::GaussianBlur
// (text/GaussianBlur.h) only where the styled text renderer's exact kernel and
// rounding are wanted (text shadows).
#include "platform/raster/Selection.h"

#include <QImage>

namespace platform::raster {

struct BlurParams {
    double radius = 0; // 0..500 pixels, the Gaussian's sigma; 0 = unchanged
};

// Radii from 2.5 up are three box passes per direction with the Gaussian's variance
// (a close match whose cost does not grow with the radius); smaller ones use the exact kernel.
void blur(QImage &img, const BlurParams &p);
// The rows above and below a row that its blurred value depends on.
int blurReach(const BlurParams &p);
// The same, its effect kept only inside the selection (blended by the mask).
void blur(QImage &img, const BlurParams &p, const Selection &selection);

} // namespace platform::raster

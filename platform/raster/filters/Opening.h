#pragma once
// Morphological opening (erosion, then dilation) with a square window, per
// channel, in place: removes light details smaller than the window and leaves
// flat areas and larger shapes as they are. RGB888, RGB32, ARGB32, Grayscale8;
// other formats are converted to RGB888 first.
#include "platform/raster/Selection.h"

#include <QImage>

namespace platform::raster {

struct OpeningParams {
    int size = 0; // 0..255 pixels, side of the square window; 0 and 1 = unchanged
};

// Minimum over size × size, then maximum over the mirrored window, so that the
// picture does not shift for even sizes. Beyond the edges nothing counts.
void opening(QImage &img, const OpeningParams &p);
// The same, its effect kept only inside the selection (blended by the mask).
void opening(QImage &img, const OpeningParams &p, const Selection &selection);
// The rows above and below a row that its opened value depends on.
int openingReach(const OpeningParams &p);

} // namespace platform::raster

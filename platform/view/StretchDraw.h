#pragma once
// Drawing one layer's picture into a 32-bit page: the editors' compositing rule.
#include "platform/raster/Resample.h"

#include <QImage>

namespace platform {

struct RealRect;

using raster::Resampler;

// Opaque copies the layer's pixels; Blend lays them "source over".
enum class DrawMode { Opaque, Blend };

// Draws `src` stretched to `dst` (picture pixels, edges rounded half to even)
// into `target` (Format_ARGB32), clipped to it, with the given resampler, draw
// mode and master alpha. Blend is "source over" with the pixel's alpha times
// the master alpha; opaque copies the pixels. Nearest takes the nearest source
// pixel; any other resampler smooths: a box average when shrinking, linear when
// enlarging.
void StretchDraw(QImage &target, const QImage &src, const RealRect &dst, Resampler resampler, DrawMode mode,
                 int masterAlpha);

} // namespace platform

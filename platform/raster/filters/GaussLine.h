#pragma once
// The 1-D Gaussian line filter behind blur, sharpen and soft shadow.
#include "Separable.h"

namespace platform::raster::detail {

// A line filter approximating a Gaussian of the given sigma (> 0).
LineFilter gaussianLineFilter(double sigma);
// How far that filter reaches on each side of a sample (0 when sigma <= 0).
int gaussianLineReach(double sigma);

// Blurs a plane in place with a Gaussian of the given sigma; sigma <= 0 does nothing.
void gaussianBlurPlane(const Plane &p, double sigma);
// Blurs `source` into `target` (same size and layout, contents ignored); with
// sigma <= 0 the picture is copied.
void gaussianBlurPlane(const QImage &source, const Plane &target, double sigma);

} // namespace platform::raster::detail

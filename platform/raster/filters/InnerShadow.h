#pragma once
// Inner shadow: a soft shadow falling inward from the four edges of a picture,
// as if the picture lay slightly below the surface around it.
// In-place; RGB888, RGB32 and ARGB32 pictures (alpha is left as it is); other
// formats are converted to RGB888 first.
#include "platform/raster/Selection.h"

#include <QImage>
#include <QRgb>

namespace platform::raster {

struct InnerShadowParams {
    int radius = 0;             // 0..1000 pixels: how far the shadow reaches inward; 0 = no shadow
    QRgb color = qRgb(0, 0, 0); // shadow colour (its alpha is ignored)
};

// The shadow is the area outside the picture blurred into it with a Gaussian of
// sigma = radius / 2: half strength on the edge rows and columns, three quarters
// in the corners, under 3 % at the radius. No offset.
void innerShadow(QImage &img, const InnerShadowParams &p);
// The same, its effect kept only inside the selection (blended by the mask).
void innerShadow(QImage &img, const InnerShadowParams &p, const Selection &selection);

} // namespace platform::raster

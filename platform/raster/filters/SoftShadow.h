#pragma once
// Soft drop shadow: the picture's shape (its alpha, or the whole rectangle for
// an opaque picture) blurred, tinted and laid under the picture, on a canvas
// enlarged to hold it. Pure functions; the input is left alone.
#include <QImage>
#include <QPoint>
#include <QRgb>

namespace platform::raster {

struct SoftShadowParams {
    int radius = 0;             // 0..500 pixels, the blur's sigma; 0 = a hard-edged shadow
    int dx = 0;                 // -10000..10000 pixels, shadow offset to the right (negative: left)
    int dy = 0;                 // -10000..10000 pixels, shadow offset downwards (negative: up)
    int intensity = 100;        // 0..100, shadow opacity in percent; 0 = no shadow
    QRgb color = qRgb(0, 0, 0); // shadow colour (its alpha is ignored)
};

// Canvas margin around the shadow's shape: round(2.5 × radius), halves to even,
// where the blur has fallen below 1 %. The canvas grows by that margin on every
// side plus the offset on the side the shadow points to; without an offset the
// picture thus sits round(2.5 × radius) in from the left and top.
int softShadowMargin(int radius);

// Result: Format_ARGB32, (w + 2m + |dx|) × (h + 2m + |dy|), m = softShadowMargin(radius);
// the picture is drawn over the shadow with its top-left corner at
// (m + max(0, −dx), m + max(0, −dy)), returned through pictureAt when given.
QImage softShadow(const QImage &picture, const SoftShadowParams &p, QPoint *pictureAt = nullptr);

// Merges an ARGB32 picture over white and drops the alpha: Format_RGB888, same size.
QImage flattenOnWhite(const QImage &picture);

} // namespace platform::raster

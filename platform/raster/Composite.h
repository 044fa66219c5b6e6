#pragma once
// Alpha from masks and drawing one picture over another.
//
// In-place operations on the destination picture. Pictures with alpha are
// Format_ARGB32 (not premultiplied); the functions convert their inputs as
// needed, so any readable format may be passed.
#include "Resample.h"

#include <QImage>
#include <QRect>

namespace platform::raster {

// For every pixel (x, y) of `picture` its alpha becomes the red channel of
// `mask` at (x, y); green and blue of the mask are ignored. `picture` becomes
// ARGB32. Where the mask is smaller than the picture, the pixels it does not
// cover keep their alpha (an opaque picture stays opaque there) instead of
// reading outside the mask.
void ApplyMaskAlpha(QImage &picture, const QImage &mask);

// Alpha of every pixel := the intensity (61 R + 174 G + 21 B) div 256 of the
// mask pixel at the same place (white 255, black 0). `picture` becomes ARGB32.
// Returns false and changes nothing when the sizes differ (stretch the mask
// first, e.g. with stretch(mask, w, h, Resampler::Draft)).
bool intensityToAlpha(QImage &picture, const QImage &mask);

struct CompositeParams {
    QRect target;                             // destination rectangle the source is stretched into;
                                              // empty = the source's own size at (0, 0)
    Resampler resampler = Resampler::Nearest; // how the source is stretched when the sizes differ
    int masterAlpha = 255;                    // 0..255, multiplies every source pixel's alpha (255 = as is)
};

// Draws `source` (its alpha, times the master alpha / 255, is the coverage)
// over `dest`, clipped to dest. RGB888 dest: d = s·a + d·(1 − a). ARGB32 dest:
// the usual "over" of two non-premultiplied pictures. Other dest formats are
// converted to RGB888 / ARGB32 first. Rounded to nearest.
void compositeOver(QImage &dest, const QImage &source, const CompositeParams &p = {});

} // namespace platform::raster

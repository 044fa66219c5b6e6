#pragma once
// Fewer colours: two-colour threshold and ordered dither, reduction to n
// colours, and the way back to 24 bits.
//
// Pure functions. Input any format (converted to RGB888; alpha is ignored).
// The reduced pictures come back as Format_Indexed8 with a palette of at most
// the asked number of colours (a third of the memory of the photo); toRgb24()
// turns them back into RGB888 photos.
#include <QImage>

namespace platform::raster {

// Black where the pixel's grey (77 R + 150 G + 29 B) / 256, rounded, is below the mean
// grey of the whole picture, white elsewhere (a flat picture becomes white).
QImage thresholdMeanGrey(const QImage &photo);

// Black and white by ordered dithering of the grey with the 8 × 8 Bayer
// matrix: flat grey g gives about g / 255 of the pixels white.
QImage orderedDither(const QImage &photo);

// At most `colors` colours (2..256, clamped), no dithering: median cut over a
// 15-bit histogram, each box represented by the mean of its pixels, every
// pixel mapped to the nearest palette colour.
QImage reduceColors(const QImage &photo, int colors);

// Any picture to Format_RGB888 (alpha dropped); RGB888 is returned as it is.
QImage toRgb24(const QImage &picture);

} // namespace platform::raster

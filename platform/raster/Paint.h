#pragma once
// Simple painting on a picture: one-pixel rectangle outlines and tiling a
// texture. In-place operations on RGB888 or ARGB32 pictures (others are
// converted to RGB888 / ARGB32 first); colours are QRgb (0xAARRGGBB).
#include <QImage>
#include <QRect>
#include <QRgb>

namespace platform::raster {

// A one-pixel outline along the border pixels of `rect` (QRect's own edges:
// for (l, t, r, b) with r/b exclusive the lines are at x = l, x = r - 1,
// y = t, y = b - 1), clipped to the picture.
void drawRectOutline(QImage &picture, const QRect &rect, QRgb color);

// `count` nested outlines, outline i along `rect` shrunk by i on every side:
// a line `count` pixels thick just inside the rectangle.
void drawNestedOutlines(QImage &picture, const QRect &rect, int count, QRgb color);

// Draws `texture` 1:1 at (i × tw, j × th) for i = 0 … W div tw and
// j = 0 … H div th (tw × th its size, W × H the target's), covering `target`
// completely; tiles are clipped at the right and bottom edges. The texture is
// converted to the target's format; nothing happens for a null texture.
void TileTexture(const QImage &texture, QImage &target);

} // namespace platform::raster

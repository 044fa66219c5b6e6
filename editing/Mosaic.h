#pragma once
// The mosaic effect: a lattice of hexagons, squares or diamonds is drawn as outlines
// into a TBinaryMask, every cell is found as a connected region of a TIndexMask, and
// each region is painted with the photo's average colour inside it; outlines are black
// or hidden, and the result can be smoothed. Works in place on a 24-bit picture.
//
// Rounding is to the nearest integer with halves to even; div truncates toward zero.
#include "UBinaryMask.h"
#include "UIndexMask.h"
#include "UPixels.h"

#include <QImage>
#include <QString>
#include <array>

namespace editing {

enum class MosaicShape { Hexagon, Square };

// The cell forms offered to the user: name for the command line, caption, shape, angle.
struct MosaicForm {
    const char *name;
    const char *caption;
    MosaicShape shape;
    double angle; // degrees
};
inline constexpr std::array<MosaicForm, 3> kMosaicForms{{
    {"hexagon", "Шестиугольник", MosaicShape::Hexagon, 0.0},
    {"square", "Квадрат", MosaicShape::Square, 0.0},
    {"diamond", "Ромб", MosaicShape::Square, 45.0},
}};
// The form with that command-line name, or nullptr.
const MosaicForm *findMosaicForm(const QString &name);

// Points each fill list holds before it has to grow.
inline constexpr int kFillListCapacity = 10000;

struct MosaicGeometry {
    int cells = 0;     // N actually used: the requested count, at least 1
    double area = 0.0; // A = W × H / N, pixels per cell
    int side = 0;      // hexagon side t or square side q in pixels, at least 1
};

// The cell count for the "Элементы" setting (1..50): round(k × (W × H × k)), k = elements / 500.
// Can be 0 for a tiny photo; MakeMosaic then makes one cell.
int mosaicCellCount(int width, int height, int elements);

// A and the side for a W × H picture and a cell count (0 is taken as 1, so a tiny photo
// becomes a single cell instead of failing on the division; a side is never below 1 pixel).
MosaicGeometry mosaicGeometry(int width, int height, int cellCount, MosaicShape shape);

// Draws the lattice's outlines of width `outlineWidth` into the mask (lines are clipped
// to it; those wholly outside are skipped). `angle` in degrees turns the cell's corners.
void drawMosaicOutlines(TBinaryMask &mask, const MosaicGeometry &geometry, double angle, int outlineWidth,
                        MosaicShape shape);

// Labels the connected inside areas of `mask` into `labels` (same size) with 1, 2, …
// and returns one more than the number of regions. The mask is consumed: every pixel
// ends up outline. The fill moves down, right, and left from the first point of each
// list only; a list that needs more than `listCapacity` points grows, so a large cell
// is still one region.
int labelRegions(TBinaryMask &mask, TIndexMask &labels, int listCapacity = kFillListCapacity);

// Gives every label ≤ 0 the value of the pixel before it in row order; outline pixels
// ahead of the first region take that region (0 only when there is no region at all).
void hideOutlines(TIndexMask &labels);

// The whole effect, in place: `picture` becomes Format_RGB888 of the same size. `angle`
// is in degrees (0 or 45); an outline width below 1 hides the outlines; smoothing averages
// every 2 × 2 group of painted pixels (the last row then repeats the one above it).
// A null picture is left alone. Returns the geometry used.
MosaicGeometry MakeMosaic(QImage &picture, int cellCount, double angle, bool smoothing, int outlineWidth,
                          MosaicShape shape);

} // namespace editing

#pragma once
// The frame generator: builds a mitred frame of any size from one small square tile
// (a piece of the frame's top edge: its top row is the outer edge, its bottom row
// touches the photo) and lays the photo inside.
//
// The border is first built at tile resolution in a picture F whose every edge is
// exactly S pixels thick (S = tile side): the tile repeated along the top, mirrored for
// the bottom, turned for the sides, the corners cut on their diagonals. F is then scaled
// once, nearest-neighbour, over the result, so the corner work does not grow with the
// photo. Pure functions: nothing here shows anything or reads settings.
//
// All rounding is to the nearest integer with halves to even.
#include "decoration/Controls.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace decoration {

namespace frametexts {
inline const QString kGeneratingHint = QStringLiteral("Идёт генерация рамки... Пожалуйста, подождите");
inline const QString kChooseHint =
    QStringLiteral("Выберите рамку и дважды кликните по её эскизу. Для применения оформления нажмите \"Применить\"");
inline const QString kUndoCaption = QStringLiteral("Отменить наложение рамки");
inline const QString kNoTile = QStringLiteral("Не выбрана рамка или её файл не удалось прочитать.");
inline const QString kNoPhoto = QStringLiteral("Нет изображения для оформления.");
} // namespace frametexts

struct FrameSettings {
    int thicknessPercent = controls::FWid.start; // `FWid` 1..25, percent of the photo's width
    bool keepProportions = false;                // the framed picture keeps the photo's proportions
    bool innerShadow = false;                    // inner shadow on the photo first; ignored while keepProportions is on
};

// Sizes of one frame. Without kept proportions u = t and the photo sits at (t, t).
struct FrameGeometry {
    int S = 0;  // tile side
    int t = 0;  // frame thickness at the left and right, result pixels (at least 1)
    int u = 0;  // thickness at the top and bottom
    int Fw = 0; // border picture F at tile resolution
    int Fh = 0;
    int n = 0;    // tiles in the top and bottom strips: round(Fw / S)
    int m = 0;    // tiles in the side strips: round(Fh / S)
    QSize result; // R
    QPoint photo; // top-left corner of the photo in R
};

// t = round(percent / 100 × W); without kept proportions Fw = round(S / t × (W + 2t)),
// Fh likewise, R = (W + 2t) × (H + 2t). Kept proportions, r = W / H: a portrait photo takes
// t = round(t / 1.3), u = round(t / r), F scaled by S / u and R = (W + 2t) × (H + 2u);
// otherwise u = round(t / r), F scaled by S / t and R = (W + 2t − 2) × (H + 2u); the photo
// then sits at (t − 1, u). A thickness that rounds to 0 on a tiny photo is taken as 1.
FrameGeometry frameGeometry(QSize photo, int tileSide, int thicknessPercent, bool keepProportions);

// The tile as a square ARGB32 picture (alpha kept as loaded). A tile that is not square
// is stretched along the edge to its height, so its profile across the frame stays whole.
// Null for a null tile.
QImage squareFrameTile(const QImage &tile);

// Reads a tile file; a null picture and `error` set when it cannot be read.
QImage loadFrameTile(const QString &path, QString *error = nullptr);

// The border picture F (ARGB32, Fw × Fh) of a square tile: edges S thick, the middle
// fully transparent. Pixels that would fall outside F (very thin pictures) are dropped.
QImage buildFrameBorder(const QImage &squareTile, int Fw, int Fh);

// Nearest-neighbour scaling of an ARGB32 picture, as the frame uses it for its strips and
// its border: the first and last pixels of each row and column map to the first and last,
// so a picture's outer rows survive any shrinking. Null for an empty size.
QImage scaleNearest(const QImage &picture, QSize size);

struct FrameResult {
    QImage picture; // RGB888 from GenerateFrame, ARGB32 from frameTarget
    FrameGeometry geometry;
    QString error; // empty on success (one of frametexts)
    bool ok() const { return error.isEmpty() && !picture.isNull(); }
};

// Frames a photo (read as 24-bit): with kept proportions off, F is scaled over the whole
// result as it is and the photo (with its inner shadow, radius round(W / 90), when asked)
// is copied at (t, t); with kept proportions on, the photo is copied at (t − 1, u) first and
// F is blended over it by its alpha, so the border covers the photo's edge. Pixels covered
// by neither stay black. The result is 24-bit (RGB888, transparency over black).
FrameResult GenerateFrame(const QImage &photo, const QImage &tile, const FrameSettings &settings);

// How the framed target is laid into the calendar dialogs' result.
enum class FrameTargetDraw {
    Copy,  // a page: its pixels replace what is there
    Blend, // a layer: drawn over by its alpha
};

// The calendar dialogs' framing (kept proportions off): R is (W + 2t) × (H + 2t) ARGB32,
// F is scaled into R without its last column and last row (they stay fully transparent),
// then the target is drawn at (t, t) by `draw`.
FrameResult frameTarget(const QImage &target, const QImage &tile, int thicknessPercent, FrameTargetDraw draw);

} // namespace decoration

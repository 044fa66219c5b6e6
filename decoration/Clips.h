#pragma once
// Decorations (clip-art) as free layers over the photo: each one is a layer of
// the view's stack at its own size, placed a step away from the last one, with its own
// opacity; flattening the stack lays them into the photo in stacking order (the
// last added on top). The page moves and resizes the layers with the mouse; the
// command line places them by numbers. Nothing here shows anything.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class LayeredCanvas;
}

namespace decoration {

// `ClipTR` runs 1..255, default 1; the current layer's opacity is 255 − position
// (1 gives 254, 255 makes the layer invisible). Positions outside are clamped.
inline constexpr int kClipTRMin = 1;
inline constexpr int kClipTRMax = 255;
inline constexpr int kClipTRDefault = 1;
int clipOpacity(int clipTR);

// Where a new decoration of `size` goes, so that it never hides the last one added:
// the first at the top-left corner, each next one a step (a twentieth of the photo's
// shorter side, at least 8 pixels) right of and below the last layer. Where that would
// push it past the photo's right or bottom edge it goes back to the corner, or, when
// the last one is at the corner itself, stays one step away from it.
QPoint nextDecorationPosition(const platform::LayeredCanvas &stack, const QSize &size);

// Appends `picture` (ARGB32 keeps its alpha) as a layer at nextDecorationPosition() at
// its own size, box shown, free to move and resize; it becomes the current layer. The photo
// (layer 0) becomes locked and not selectable. Returns the new layer's index, -1 for a null picture.
int addDecoration(platform::LayeredCanvas &stack, const QImage &picture);

// Sets the current layer's opacity from a `ClipTR` position. The photo is never
// touched: false (and no change) when the current layer is layer 0.
bool setCurrentDecorationTransparency(platform::LayeredCanvas &stack, int clipTR);

// Reads a decoration file with its alpha channel; a null picture and `error`
// (Russian) when it cannot be read.
QImage loadDecoration(const QString &path, QString *error = nullptr);

// A decoration placed by numbers: at `position` (top-left when not given), stretched
// to `size` (its own size when not given).
struct PlacedDecoration {
    QImage picture;
    std::optional<QPoint> position;
    std::optional<QSize> size;
};

struct ClipsResult {
    QImage picture; // RGB888, the photo's size
    int layers = 0; // decoration layers flattened
};

// The photo with every decoration added as the page adds them, then placed (those
// without a position at the top-left corner), then
// `clipTR` (when given) applied to the last one, flattened as the page's "Применить"
// flattens. Null decorations are skipped.
ClipsResult flattenDecorations(const QImage &photo, const std::vector<PlacedDecoration> &decorations,
                               std::optional<int> clipTR = std::nullopt);

} // namespace decoration

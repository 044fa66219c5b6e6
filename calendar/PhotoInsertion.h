#pragma once
// The photo on a calendar page: cut to fill the layout's photo area (the cover
// crop of CalendarPhoto.h, shared with the 12-month set), shaped by
// a mask picture's intensity or surrounded by a frame built from a frame tile,
// and laid as the topmost layer of the canvas on the photo rectangle, where
// the next flatten merges it. Pure functions of pictures, plus the one step
// (`InsertPhoto`) that reads the mask and tile files and works on a canvas.
//
// All rounding is to the nearest integer with halves to even.
#include "calendar/CalendarPhoto.h"
#include "calendar/CalendarTypes.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {
class LayeredCanvas;
}

namespace calendar {

// How the photo is decorated ("Простое фото", "Наложить рамку", "Использовать маску").
enum class PhotoDecoration { Simple, Frame, Mask };

struct PhotoParams {
    PhotoDecoration decoration = PhotoDecoration::Simple;
    QString frameTile = QStringLiteral("PhotoFrame"); // frame tile file; the initial text names no file
    int framePercent = 5;                             // 2..35, of the framed picture's width
    QString maskFile = QStringLiteral("MaskFile");    // mask picture; the initial text names no file
};

inline const QString kChooseFrame = QStringLiteral("Пожалуйста, выберите рамку.");
inline const QString kChooseMask = QStringLiteral("Пожалуйста, выберите маску.");

// Alpha of every pixel := the intensity (61 R + 174 G + 21 B) div 256 of the
// mask stretched smoothly to the picture. `picture` becomes ARGB32.
void maskPhoto(QImage &picture, const QImage &mask);

// The framed photo: the frame generator's construction with kept proportions
// (thickness round(percent / 100 × width), the portrait rule, the photo at
// (t − 1, u) under the border). ARGB32; null when the tile or photo is null.
QImage framePhotoPicture(const QImage &photo, const QImage &tile, int percent);
// The whole page framed (no photo on it): the border stretched over a
// (W + 2t) × (H + 2t) result and the page at (t, t). ARGB32.
QImage framePagePicture(const QImage &page, const QImage &tile, int percent);

struct InsertResult {
    bool inserted = false;   // a photo layer was added
    bool pageFramed = false; // no photo: the frame went around the whole page
    QSize scaled;            // with `inserted`: the photo after the cover scaling
    QPoint offset;           // and the window's top-left corner in it
    TRect rect;              // the photo rectangle used
    QStringList messages;    // kChooseMask or kChooseFrame (also for a file that cannot be read)
};

// Adds the photo as the top layer on `area` (Blend, nearest), masks or frames
// it and selects it; with no photo but the frame chosen, frames the whole
// page. A zero area (the layout has none) does nothing at all. A mask that
// names no file stops after the plain photo; a missing tile leaves it
// unframed. The caller flattens.
InsertResult InsertPhoto(platform::LayeredCanvas &canvas, const TRect &area, const QImage &photo, const PhotoParams &p);

} // namespace calendar

#pragma once
// The photo of a calendar page: cropped to cover the layout's photo area and
// laid on top of the calendar layers. Headless; the calendar editor and the
// 12-month set use the same functions.
//
// Crop rule (nearest-neighbour, as the editor previews it): with p = photo
// width / height and q = area width / height, when p ≠ q the photo is scaled
// to round(Hr × p) × Hr (p ≥ q) or Wr × round(Wr / p) (p < q) and the centred
// Wr × Hr window is kept, offsets round(|scaled − area| / 2); when p = q
// exactly the photo stays whole and is stretched into the area when drawn.
// Rounding is halves to even.
#include "calendar/CalendarTypes.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace platform {
class LayeredCanvas;
}

namespace calendar {

struct CroppedPhoto {
    QImage picture; // Format_ARGB32; the window, or the whole photo when p = q
    QSize scaled;   // the photo's size after the cover scaling
    QPoint offset;  // the window's top-left corner in the scaled photo
};

// Null picture for a null photo or an empty area.
CroppedPhoto CropPhotoToArea(const QImage &photo, TRect area);

// Adds the cropped photo as the top layer at `area` (blend, nearest); does
// nothing for a null photo or an all-zero area. Returns the crop it used.
CroppedPhoto InsertCalendarPhoto(platform::LayeredCanvas &canvas, TRect area, const QImage &photo);

} // namespace calendar

#pragma once
// Zoom and placement arithmetic of the layered canvas, apart from any widget.
// The photo view's zoom is in percent: 100 shows one picture pixel on one device
// pixel; the editors work with a scale (screen pixels per picture pixel).
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace platform {

constexpr double kMinZoom = 1.0;   // percent
constexpr double kMaxZoom = 800.0; // percent; the zoom slider ends there too
constexpr double kWheelZoomStep = 1.1;

// Zoom that shows the whole content in the viewport: 100 when it already fits,
// else the largest zoom at which it fits, minus one percentage point
// (1600 × 1200 in 800 × 600 gives 49). Empty content or viewport gives 100.
double fitZoom(const QSize &content, const QSize &viewport);

// The editors' page fit, as a scale (screen pixels per picture pixel): the
// content fills the viewport along its tighter axis, then shrinks by 1.1 to
// leave a margin around the page; it may enlarge a small page. 0 when the
// content or the viewport is empty.
double pageFitScale(const QSize &content, const QSize &viewport);

// Zoom after `steps` wheel notches (positive zooms in), kept within kMinZoom..kMaxZoom.
double wheelZoom(double zoom, double steps);

// Clamps a requested zoom; returns a value <= 0 unchanged so callers can ignore it.
double clampZoom(double zoom);

// Placement of the content on screen: the content rectangle (in picture pixels)
// scaled by zoom/100, centred when smaller than the viewport, else shifted by the scroll offset.
struct ViewMapping {
    QRectF content;     // picture-pixel rectangle shown (bounding rect of the layers)
    double scale = 1.0; // screen pixels per picture pixel
    QPointF origin;     // where content.topLeft() lands on screen

    QPointF toScreen(const QPointF &picture) const { return origin + (picture - content.topLeft()) * scale; }
    QPointF toPicture(const QPointF &screen) const { return content.topLeft() + (screen - origin) / scale; }
    QRectF toScreen(const QRectF &picture) const { return QRectF(toScreen(picture.topLeft()), picture.size() * scale); }
};

// `scroll` is the scroll-bar position in screen pixels; `viewport` in screen pixels.
ViewMapping makeMapping(const QRectF &content, double scale, const QSizeF &viewport, const QPointF &scroll);

// The scroll position that puts picture point `picture` at screen point `screen`
// when `content` is laid out at `scale` in `viewport` (see makeMapping); halves
// round away from zero. The scroll bars clamp it; an axis that is centred
// ignores it. Zooming around the cursor and keeping the picture in place when
// the content changes both come to this.
QPoint scrollToShow(const QPointF &picture, const QPointF &screen, const QRectF &content, double scale,
                    const QSizeF &viewport);

// Scroll bars for `content` picture pixels at `scale` in a view whose `room`
// (the view without bars) is given in view pixels. Both bars are decided
// together: one appearing narrows the room by `barExtent` for the other.
// `range` is the largest scroll position per axis, `page` the visible part.
struct ScrollLayout {
    QSize range;
    QSize page;
};
ScrollLayout scrollLayout(const QSizeF &content, double scale, const QSize &room, int barExtent);

} // namespace platform

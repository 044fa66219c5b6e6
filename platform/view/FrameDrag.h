#pragma once
// Geometry of dragging a layer's frame with the mouse: which edges a handle
// moves, the rectangle a drag gives, and the owning windows' resize rule.
// Pure functions over rectangles in picture pixels; no widgets, no state.
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <functional>

namespace platform {

// Rectangle of four reals (left, top, right, bottom) in picture pixels.
struct RealRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool operator==(const RealRect &) const = default;
    // Integer rectangle (left, top, right, bottom), each edge rounded half to even.
    QRect rounded() const;
    static RealRect fromEdges(int left, int top, int right, int bottom)
    {
        return {double(left), double(top), double(right), double(bottom)};
    }
};

// Which part of the selection frame a drag holds.
enum class DragState { None, Move, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

bool dragsLeft(DragState d);
bool dragsRight(DragState d);
bool dragsTop(DragState d);
bool dragsBottom(DragState d);

// Keys and mouse buttons held during a drag (bit set).
enum ShiftFlag : unsigned {
    ShiftKey = 1u << 0,
    CtrlKey = 1u << 1,
    AltKey = 1u << 2,
    LeftButton = 1u << 3,
    RightButton = 1u << 4,
    MiddleButton = 1u << 5,
};
using ShiftState = unsigned;

// Called while the frame is dragged with the old location and the proposed new
// one, which it may change.
using ResizeHook = std::function<void(const RealRect &oldRect, RealRect &newRect, DragState drag, ShiftState shift)>;

// The owning windows' resize rule: Ctrl makes the resize symmetric about the
// old centre (half sizes at least 2); when `aspect` (width / height) is given,
// the proportion lock follows. A move or an empty shift state keeps the
// proposal. Roundings are halves to even.
void ConstrainResize(const RealRect &oldRect, RealRect &newRect, DragState drag, ShiftState shift,
                     double aspect = 0 /* 0 = no proportion lock */);
ResizeHook MakeResizeHook(double aspect = 0);

// `start` moved (Move) or with the edges that `drag` holds shifted by (dx, dy);
// None gives `start`.
RealRect draggedRect(const RealRect &start, DragState drag, double dx, double dy);

// The photo view's layer drag in whole pixels: Move shifts `start` by `delta`;
// a corner handle moves that corner while the opposite one stays, each side at
// least 1. With `keepProportions` the side that grew relatively more wins and
// the other follows start's height / width ratio (halves to even).
// Other handles give `start`.
QRect draggedLayerRect(const QRect &start, DragState handle, const QPoint &delta, bool keepProportions);

// The corner of `rect` (screen pixels) within `tolerance` of `pos` on both
// axes, tried top-left, top-right, bottom-left, bottom-right; None when none is.
DragState cornerAt(const QRectF &rect, const QPointF &pos, double tolerance);

// Keeps the rectangle at least minWidth × minHeight, holding the edges the drag does not move.
void keepMinimumSize(RealRect &r, DragState drag, double minWidth, double minHeight);

} // namespace platform

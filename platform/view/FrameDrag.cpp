/*
 * Turns a held handle and a mouse offset into a new rectangle. The editors' frame goes through
 * draggedRect, then ConstrainResize by way of a hook, then keepMinimumSize, each working on the
 * result of the one before. draggedLayerRect is the whole-pixel route for the photo view and
 * applies its own limits. A corner counts as two edges in the drags... tests, so the resizing code
 * can treat each edge by itself.
 */
#include "platform/view/FrameDrag.h"

#include "platform/Arith.h"

#include <algorithm>
#include <cmath>

namespace platform {

QRect RealRect::rounded() const
{
    // QRect's right/bottom are inclusive; ours are exclusive edges.
    const int l = roundi(left), t = roundi(top);
    // Edges are rounded, not sizes: 0.5 and 2.5 become 0 and 2, which gives an inclusive right of
    // 1 and a width of 2.
    const int r = roundi(right), b = roundi(bottom);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// ---------------------------------------------------------------------------
// Resize rule

bool dragsLeft(DragState d)
{
    return d == DragState::Left || d == DragState::TopLeft || d == DragState::BottomLeft;
}
bool dragsRight(DragState d)
{
    return d == DragState::Right || d == DragState::TopRight || d == DragState::BottomRight;
}
bool dragsTop(DragState d)
{
    return d == DragState::Top || d == DragState::TopLeft || d == DragState::TopRight;
}
bool dragsBottom(DragState d)
{
    return d == DragState::Bottom || d == DragState::BottomLeft || d == DragState::BottomRight;
}

void ConstrainResize(const RealRect &oldRect, RealRect &newRect, DragState drag, ShiftState shift, double aspect)
{
    // Mouse buttons are bits of `shift` too, so a drag that reports only LeftButton still gets the
    // proportion lock.
    if (drag == DragState::Move || drag == DragState::None || shift == 0)
        return;
    // The dragged edge sets the half size and the opposite edge mirrors it. With an old span of 0
    // to 100 and the right edge pulled to 120, the centre is 50, hw is 70 and the result runs from
    // -20 to 120. An axis that is not dragged keeps its old half size.
    if (shift & CtrlKey) {
        const double cx = (oldRect.left + oldRect.right) / 2;
        const double cy = (oldRect.top + oldRect.bottom) / 2;
        double hw = oldRect.width() / 2;
        double hh = oldRect.height() / 2;
        if (dragsLeft(drag))
            hw = cx - newRect.left;
        if (dragsRight(drag))
            hw = newRect.right - cx;
        if (dragsTop(drag))
            hh = cy - newRect.top;
        if (dragsBottom(drag))
            hh = newRect.bottom - cy;
        // Also catches an edge pulled past the centre, where the half size would be negative.
        hw = std::max(hw, 2.0);
        hh = std::max(hh, 2.0);
        newRect = {cx - hw, cy - hh, cx + hw, cy + hh};
    }
    // Top and bottom handles set the height and the width follows; the others set the width and
    // the height follows. With aspect 2, a width of 101 gives 50.5, rounded to 50.
    if (aspect > 0) {
        if (drag == DragState::Top || drag == DragState::Bottom)
            newRect.right = newRect.left + double(roundHalfEven(aspect * std::abs(newRect.top - newRect.bottom)));
        else
            newRect.bottom = newRect.top + double(roundHalfEven(std::abs(newRect.right - newRect.left) / aspect));
    }
}

ResizeHook MakeResizeHook(double aspect)
{
    // `aspect` is captured by value because the hook outlives this call.
    return [aspect](const RealRect &oldRect, RealRect &newRect, DragState drag, ShiftState shift) {
        ConstrainResize(oldRect, newRect, drag, shift, aspect);
    };
}

RealRect draggedRect(const RealRect &start, DragState drag, double dx, double dy)
{
    RealRect r = start;
    if (drag == DragState::Move) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
        return r;
    }
    if (dragsLeft(drag))
        r.left += dx;
    if (dragsRight(drag))
        r.right += dx;
    if (dragsTop(drag))
        r.top += dy;
    if (dragsBottom(drag))
        r.bottom += dy;
    return r;
}

QRect draggedLayerRect(const QRect &s, DragState handle, const QPoint &delta, bool keepProportions)
{
    if (handle == DragState::Move)
        return QRect(s.topLeft() + delta, s.size());
    if (handle != DragState::TopLeft && handle != DragState::TopRight && handle != DragState::BottomLeft
        && handle != DragState::BottomRight)
        return s;
    const bool movesLeft = dragsLeft(handle);
    const bool movesTop = dragsTop(handle);
    // The corner that stays. It is built from left + width because QRect::right() is one pixel
    // less.
    const int ax = movesLeft ? s.left() + s.width() : s.left();
    const int ay = movesTop ? s.top() + s.height() : s.top();
    int w = std::max(1, s.width() + (movesLeft ? -delta.x() : delta.x()));
    int h = std::max(1, s.height() + (movesTop ? -delta.y() : delta.y()));
    // From 100 × 50, a pull to 150 × 60 gives 150 × 75, while one to 110 × 80 gives 160 × 80.
    if (keepProportions && s.width() > 0 && s.height() > 0) {
        const double ratio = double(s.height()) / s.width();
        if (double(w) * ratio >= h)
            h = std::max(1, roundi(w * ratio));
        else
            w = std::max(1, roundi(h / ratio));
    }
    // Placed from the fixed corner only now, after the limits and the ratio have settled w and h.
    return QRect(QPoint(movesLeft ? ax - w : ax, movesTop ? ay - h : ay), QSize(w, h));
}

DragState cornerAt(const QRectF &r, const QPointF &pos, double tolerance)
{
    const struct {
        QPointF c;
        DragState d;
    } corners[] = {{r.topLeft(), DragState::TopLeft},
                   {r.topRight(), DragState::TopRight},
                   {r.bottomLeft(), DragState::BottomLeft},
                   {r.bottomRight(), DragState::BottomRight}};
    for (const auto &c : corners)
        if (std::abs(pos.x() - c.c.x()) <= tolerance && std::abs(pos.y() - c.c.y()) <= tolerance)
            return c.d;
    return DragState::None;
}

void keepMinimumSize(RealRect &r, DragState drag, double minWidth, double minHeight)
{
    // A width below 0, left by edges that crossed, is mended here too: left 0, right -5 and
    // minimum 1 give right 1 when the right edge is held.
    if (r.width() < minWidth) {
        if (dragsLeft(drag))
            r.left = r.right - minWidth;
        else
            r.right = r.left + minWidth;
    }
    if (r.height() < minHeight) {
        if (dragsTop(drag))
            r.top = r.bottom - minHeight;
        else
            r.bottom = r.top + minHeight;
    }
}

} // namespace platform

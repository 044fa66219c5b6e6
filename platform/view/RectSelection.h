#pragma once
// The rectangle selection of the photo view, in picture pixels.
// Rectangles are (left, top, right, bottom) with right and bottom exclusive, so
// the rectangle (50, 50)-(950, 550) covers 900 × 500 pixels.
// Dragging keeps the rectangle inside the picture and at least one pixel big;
// with an aspect ratio (height / width) set, each resize keeps height = width × ratio,
// and a ratio in whole parts keeps it exactly (3:2 gives 3k × 2k).
// The ratio does not reshape the current rectangle; it governs the next drag.
#include "platform/view/Proportion.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

class RectSelection {
public:
    enum class Handle { None, Inside, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    bool isActive() const { return m_active; }
    QRect rect() const { return m_rect; } // meaningful only when active

    // Bounds the rectangle must stay in (the picture: (0, 0, width, height)).
    void setBounds(const QSize &pictureSize);
    QSize bounds() const { return m_bounds; }

    // Selects (left, top)-(right, bottom), clipped to the bounds.
    void select(int left, int top, int right, int bottom);
    void select(const QRect &r) { select(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    void clear();

    // 0 or less switches the constraint off.
    void setAspectRatio(double heightPerWidth) { m_ratio = Proportion{0, 0, heightPerWidth > 0 ? heightPerWidth : 0}; }
    void setAspectRatio(const Proportion &ratio) { m_ratio = ratio; }
    double aspectRatio() const { return m_ratio.heightPerWidth(); }

    bool movable = true;
    bool resizable = true;

    // Which handle lies under p (picture pixels); `tolerance` in picture pixels.
    Handle hitTest(const QPointF &p, double tolerance) const;

    // A drag from the rectangle `start` with the mouse moved by `delta` picture pixels.
    void beginDrag(Handle h);
    void dragTo(const QPoint &delta);
    void endDrag() { m_drag = Handle::None; }
    Handle dragging() const { return m_drag; }

    // The pure computation behind dragTo: the rectangle that results from dragging
    // handle h of `start` by `delta` under the current bounds and ratio.
    QRect dragged(const QRect &start, Handle h, const QPoint &delta) const;

private:
    QRect clipped(const QRect &r) const;

    bool m_active = false;
    QRect m_rect;
    QSize m_bounds;
    Proportion m_ratio;
    Handle m_drag = Handle::None;
    QRect m_dragStart;
};

} // namespace platform

#include "platform/view/RectSelection.h"

#include "platform/Arith.h"

#include <QPointF>
#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

bool hasBounds(const QSize &b)
{
    return b.width() > 0 && b.height() > 0;
}

} // namespace

void RectSelection::setBounds(const QSize &pictureSize)
{
    m_bounds = pictureSize;
    if (m_active) {
        m_rect = clipped(m_rect);
        if (m_rect.isEmpty())
            clear(); // the picture shrank away from under the rectangle
    }
}

QRect RectSelection::clipped(const QRect &r) const
{
    if (!hasBounds(m_bounds))
        return r;
    return r.intersected(QRect(QPoint(0, 0), m_bounds));
}

void RectSelection::select(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const QRect r = clipped(QRect(left, top, right - left, bottom - top));
    if (r.width() < 1 || r.height() < 1) {
        clear();
        return;
    }
    m_rect = r;
    m_active = true;
}

void RectSelection::clear()
{
    m_active = false;
    m_rect = QRect();
    m_drag = Handle::None;
}

RectSelection::Handle RectSelection::hitTest(const QPointF &p, double tol) const
{
    if (!m_active)
        return Handle::None;
    const double l = m_rect.left(), t = m_rect.top();
    const double r = l + m_rect.width(), b = t + m_rect.height();
    const bool inY = p.y() >= t - tol && p.y() <= b + tol;
    const bool inX = p.x() >= l - tol && p.x() <= r + tol;
    if (!inX || !inY)
        return Handle::None;
    if (resizable) {
        const bool nl = std::abs(p.x() - l) <= tol, nr = std::abs(p.x() - r) <= tol;
        const bool nt = std::abs(p.y() - t) <= tol, nb = std::abs(p.y() - b) <= tol;
        if (nt && nl)
            return Handle::TopLeft;
        if (nt && nr)
            return Handle::TopRight;
        if (nb && nl)
            return Handle::BottomLeft;
        if (nb && nr)
            return Handle::BottomRight;
        if (nl)
            return Handle::Left;
        if (nr)
            return Handle::Right;
        if (nt)
            return Handle::Top;
        if (nb)
            return Handle::Bottom;
    }
    if (p.x() >= l && p.x() < r && p.y() >= t && p.y() < b)
        return Handle::Inside;
    return Handle::None;
}

void RectSelection::beginDrag(Handle h)
{
    if (!m_active || h == Handle::None)
        return;
    if (h == Handle::Inside ? !movable : !resizable)
        return;
    m_drag = h;
    m_dragStart = m_rect;
}

void RectSelection::dragTo(const QPoint &delta)
{
    if (m_drag == Handle::None)
        return;
    m_rect = dragged(m_dragStart, m_drag, delta);
}

QRect RectSelection::dragged(const QRect &start, Handle h, const QPoint &delta) const
{
    const bool bounded = hasBounds(m_bounds);
    const int W = bounded ? m_bounds.width() : INT_MAX / 4;
    const int H = bounded ? m_bounds.height() : INT_MAX / 4;
    const int L = start.left(), T = start.top();
    const int R = L + start.width(), B = T + start.height();

    if (h == Handle::None)
        return start;
    if (h == Handle::Inside) {
        int x = L + delta.x(), y = T + delta.y();
        if (bounded) {
            x = std::clamp(x, 0, std::max(0, W - start.width()));
            y = std::clamp(y, 0, std::max(0, H - start.height()));
        }
        return clipped(QRect(x, y, start.width(), start.height()));
    }

    const bool movesLeft = h == Handle::Left || h == Handle::TopLeft || h == Handle::BottomLeft;
    const bool movesRight = h == Handle::Right || h == Handle::TopRight || h == Handle::BottomRight;
    const bool movesTop = h == Handle::Top || h == Handle::TopLeft || h == Handle::TopRight;
    const bool movesBottom = h == Handle::Bottom || h == Handle::BottomLeft || h == Handle::BottomRight;
    const bool movesX = movesLeft || movesRight;
    const bool movesY = movesTop || movesBottom;

    // The side opposite the handle stays put; the rectangle grows away from it.
    const int anchorX = movesLeft ? R : L;
    const int dirX = movesLeft ? -1 : 1;
    const int anchorY = movesTop ? B : T;
    const int dirY = movesTop ? -1 : 1;
    const int availW = dirX > 0 ? W - anchorX : anchorX;
    const int availH = dirY > 0 ? H - anchorY : anchorY;

    int w = start.width(), h2 = start.height();
    if (movesX)
        w = dirX * ((movesLeft ? L : R) + delta.x() - anchorX);
    if (movesY)
        h2 = dirY * ((movesTop ? T : B) + delta.y() - anchorY);

    if (!m_ratio.isFree()) {
        // Width leads; a corner follows whichever side the mouse pulled further.
        const double ratio = m_ratio.heightPerWidth();
        if (!movesX)
            w = roundi(h2 / ratio);
        else if (movesY)
            w = std::max(w, roundi(h2 / ratio));
        const QSize s = sizeInRatio(m_ratio, w, QSize(availW, availH));
        w = s.width();
        h2 = s.height();
    } else {
        w = std::clamp(w, 1, std::max(1, availW));
        h2 = std::clamp(h2, 1, std::max(1, availH));
    }

    const int x0 = dirX > 0 ? anchorX : anchorX - w;
    const int y0 = dirY > 0 ? anchorY : anchorY - h2;
    return QRect(x0, y0, w, h2);
}

} // namespace platform

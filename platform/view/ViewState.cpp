/*
 * Holds the zoom, scroll position, view sizes and pan of a canvas and feeds them to the
 * ViewGeometry functions. The caller passes the content rectangle each time. showAt and panTo both
 * end in setScroll, which clamps to the current zoom and room; changing the zoom or viewport does
 * not clamp the scroll again, so one of these calls has to follow.
 */
#include "platform/view/ViewState.h"

#include <algorithm>

namespace platform {

void ViewState::setZoomUnit(ZoomUnit unit)
{
    if (unit == m_unit)
        return;
    // Read before m_unit changes, while the unit still describes m_zoom; 50 percent then becomes
    // 0.5.
    const double percent = zoomPercent();
    m_unit = unit;
    m_zoom = unit == ZoomUnit::Percent ? percent : percent / 100.0;
}

bool ViewState::setZoomPercent(double percent)
{
    const double z = clampZoom(percent);
    // Compared after clamping, so asking for 900 at 800 reports no change.
    if (!(z > 0) || z == zoomPercent())
        return false;
    m_zoom = m_unit == ZoomUnit::Percent ? z : z / 100.0;
    return true;
}

void ViewState::setViewport(const QSize &view, const QSize &room, int barExtent)
{
    m_viewSize = view.expandedTo(QSize(0, 0));
    m_room = room.expandedTo(QSize(0, 0));
    m_barExtent = barExtent;
}

ScrollLayout ViewState::scrollLayout(const QRectF &content) const
{
    return platform::scrollLayout(content.size(), scale(), m_room, m_barExtent);
}

void ViewState::setScroll(const QPoint &p, const QRectF &content)
{
    const QSize range = scrollLayout(content).range;
    m_scroll = QPoint(std::clamp(p.x(), 0, range.width()), std::clamp(p.y(), 0, range.height()));
}

ViewMapping ViewState::mapping(const QRectF &content) const
{
    return makeMapping(content, scale(), QSizeF(m_viewSize), QPointF(m_scroll));
}

void ViewState::showAt(const QPointF &picture, const QPointF &screen, const QRectF &content)
{
    setScroll(scrollToShow(picture, screen, content, scale(), QSizeF(m_viewSize)), content);
}

double ViewState::fitZoomPercent(const QSize &content) const
{
    // fitZoom works in device pixels: a room of 400 at a ratio of 2 counts as 800.
    const QSize device(int(m_room.width() * m_deviceRatio), int(m_room.height() * m_deviceRatio));
    return fitZoom(content, device);
}

void ViewState::beginPan(const QPointF &at)
{
    m_panning = true;
    m_panStart = at;
    m_panScrollStart = m_scroll;
}

void ViewState::panTo(const QPointF &at, const QRectF &content)
{
    if (!m_panning)
        return;
    const QPoint d = (at - m_panStart).toPoint();
    // Measured from the start of the pan, so rounding does not add up over many moves. Moving 10
    // to the right lowers the scroll by 10, and the content follows the pointer.
    setScroll(m_panScrollStart - d, content);
}

} // namespace platform

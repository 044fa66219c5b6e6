#include "platform/view/ViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

double fitZoom(const QSize &content, const QSize &viewport)
{
    if (content.isEmpty() || viewport.isEmpty())
        return 100.0;
    if (viewport.width() >= content.width() && viewport.height() >= content.height())
        return 100.0;
    const double sx = 100.0 * viewport.width() / content.width();
    const double sy = 100.0 * viewport.height() / content.height();
    // One point below the exact fit keeps the scroll bars away.
    return std::max(kMinZoom, std::min(sx, sy) - 1.0);
}

double pageFitScale(const QSize &content, const QSize &viewport)
{
    if (content.isEmpty() || viewport.isEmpty())
        return 0;
    const double dw = content.width(), dh = content.height();
    const double cw = viewport.width(), ch = viewport.height();
    const double s = (dw / dh >= cw / ch) ? cw / dw : ch / dh;
    return s / 1.1;
}

double clampZoom(double zoom)
{
    if (!(zoom > 0))
        return zoom;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double wheelZoom(double zoom, double steps)
{
    return std::clamp(zoom * std::pow(kWheelZoomStep, steps), kMinZoom, kMaxZoom);
}

ViewMapping makeMapping(const QRectF &content, double scale, const QSizeF &viewport, const QPointF &scroll)
{
    ViewMapping m;
    m.content = content;
    m.scale = scale;
    const double w = content.width() * scale;
    const double h = content.height() * scale;
    // Smaller than the window: centred, whole pixels so that 100 % stays sharp.
    m.origin.setX(w <= viewport.width() ? std::floor((viewport.width() - w) / 2) : -scroll.x());
    m.origin.setY(h <= viewport.height() ? std::floor((viewport.height() - h) / 2) : -scroll.y());
    return m;
}

QPoint scrollToShow(const QPointF &picture, const QPointF &screen, const QRectF &content, double scale,
                    const QSizeF &viewport)
{
    const QPointF at = makeMapping(content, scale, viewport, {}).toScreen(picture);
    return QPoint(int(std::lround(at.x() - screen.x())), int(std::lround(at.y() - screen.y())));
}

ScrollLayout scrollLayout(const QSizeF &content, double scale, const QSize &room, int barExtent)
{
    const int cw = int(std::ceil(content.width() * scale));
    const int ch = int(std::ceil(content.height() * scale));
    bool needH = cw > room.width(), needV = ch > room.height();
    if (needH && !needV)
        needV = ch > room.height() - barExtent;
    if (needV && !needH)
        needH = cw > room.width() - barExtent;
    const int vw = room.width() - (needV ? barExtent : 0);
    const int vh = room.height() - (needH ? barExtent : 0);
    return {QSize(std::max(0, cw - vw), std::max(0, ch - vh)), QSize(std::max(1, vw), std::max(1, vh))};
}

} // namespace platform

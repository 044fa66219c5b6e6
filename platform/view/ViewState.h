#pragma once
// ViewState: where a layered canvas sits on screen — the zoom, the device
// ratio, the view's size, the scroll position and a pan in progress. It knows
// nothing of layers: every call that needs the laid-out content takes its
// rectangle in picture pixels. LayeredCanvas holds one for both interaction
// styles; the widget copies the scroll position to its scroll bars.
//
// The zoom is one stored value, device pixels per picture pixel, read either as
// a factor (the editors' scale; they leave the device ratio at 1) or as a percent
// (the photo view: 100 shows one picture pixel on one device pixel). It is kept
// in its owner's unit, so that what was set reads back unchanged.
#include "platform/view/ViewGeometry.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace platform {

class ViewState {
public:
    enum class ZoomUnit { Factor, Percent };
    void setZoomUnit(ZoomUnit unit); // the zoom shown stays
    double zoom() const { return m_unit == ZoomUnit::Factor ? m_zoom : m_zoom / 100.0; }
    void setZoom(double factor) { m_zoom = m_unit == ZoomUnit::Factor ? factor : factor * 100.0; }
    double zoomPercent() const { return m_unit == ZoomUnit::Percent ? m_zoom : m_zoom * 100.0; }
    // Clamps to kMinZoom..kMaxZoom; false, and nothing changes, for a value <= 0
    // or the zoom already shown.
    bool setZoomPercent(double percent);
    double deviceRatio() const { return m_deviceRatio; }
    void setDeviceRatio(double ratio) { m_deviceRatio = ratio; }
    double scale() const { return zoom() / m_deviceRatio; } // view pixels per picture pixel

    QSize viewSize() const { return m_viewSize; }
    // `room` is the view without scroll bars; a bar `barExtent` wide narrows the
    // room for the other bar (see scrollLayout). The editors pass the view as
    // the room and 0.
    void setViewport(const QSize &view, const QSize &room, int barExtent);
    QSize room() const { return m_room; }

    QPoint scroll() const { return m_scroll; }
    ScrollLayout scrollLayout(const QRectF &content) const;
    void setScroll(const QPoint &p, const QRectF &content); // clamped to the scroll range
    ViewMapping mapping(const QRectF &content) const;
    // Scrolls so that picture point `picture` lands at view point `screen`, as far as the range allows.
    void showAt(const QPointF &picture, const QPointF &screen, const QRectF &content);
    // fitZoom() of `content` in the room, measured in device pixels.
    double fitZoomPercent(const QSize &content) const;

    // A pan drags the picture with the mouse: the scroll position follows the
    // mouse's way from where it was pressed, in whole pixels.
    void beginPan(const QPointF &at);
    void panTo(const QPointF &at, const QRectF &content);
    void endPan() { m_panning = false; }
    bool panning() const { return m_panning; }

private:
    ZoomUnit m_unit = ZoomUnit::Factor;
    double m_zoom = 1; // in m_unit
    double m_deviceRatio = 1;
    QSize m_viewSize{800, 600};
    QSize m_room{800, 600};
    int m_barExtent = 0;
    QPoint m_scroll{0, 0};
    bool m_panning = false;
    QPointF m_panStart;
    QPoint m_panScrollStart;
};

} // namespace platform

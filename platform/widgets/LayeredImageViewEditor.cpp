/*
 * Turns Qt's mouse, wheel, scroll and resize events into calls on the layered canvas, and paints
 * its document, layers and selection frame. Mouse positions are mapped from the viewport to
 * document coordinates first; a press may start a drag, moves feed it, and the release ends it.
 * Changes travel back through the canvas's changed signal, which brings the scroll bars into step
 * and repaints the viewport, or just the frame's surroundings while a drag runs. m_lastFrameRect
 * remembers where the frame was last, so that its old place can be repainted too.
 */
#include "platform/widgets/LayeredImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace platform {

namespace {

// Packs Qt's separate key and button sets into the one flag set that DragTo takes; Ctrl with the
// left button gives CtrlKey | LeftButton, and nothing held gives 0.
ShiftState shiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    ShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ShiftKey;
    if (mods & Qt::ControlModifier)
        s |= CtrlKey;
    if (mods & Qt::AltModifier)
        s |= AltKey;
    if (buttons & Qt::LeftButton)
        s |= LeftButton;
    if (buttons & Qt::RightButton)
        s |= RightButton;
    if (buttons & Qt::MiddleButton)
        s |= MiddleButton;
    return s;
}

} // namespace

// The editor style of the canvas widget: the editors' frame drags, their zoom
// (held by the canvas) and their painting with each layer's draw mode and resampler.

void LayeredImageView::setUpEditor()
{
    setObjectName(QStringLiteral("ImgView"));
    m_background = QColor(128, 128, 128);
    // Without tracking, Qt sends moves only while a button is held, and editorMove could not
    // change the cursor on hover.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the exposed area before painting, so editorPaint must fill all of it
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    connect(&m_layers, &LayeredCanvas::changed, this, &LayeredImageView::editorCanvasChanged);
    // A new zoom moves everything, also in the middle of a drag (wheel with the button held).
    connect(&m_layers, &LayeredCanvas::scaleChanged, viewport(), qOverload<>(&QWidget::update));
    m_layers.SetViewSize(viewport()->size());
}

// Maps two opposite corners of the frame to the viewport; normalized() keeps the size positive if
// the edges have crossed. The result is a null rectangle when there is no frame to show, which
// united() ignores and editorPaint tests for.
QRectF LayeredImageView::editorFrameRect() const
{
    const SelectionFrame *f = m_layers.Frame();
    if (!f || !f->visible || !f->child)
        return {};
    const QPointF a = m_layers.MapToView({f->location.left, f->location.top});
    const QPointF b = m_layers.MapToView({f->location.right, f->location.bottom});
    return QRectF(a, b).normalized();
}

void LayeredImageView::editorCanvasChanged()
{
    syncScrollBars();
    if (m_layers.Dragging() != DragState::None) {
        // Only the area the frame left and the area it covers now.
        const QRectF now = editorFrameRect();
        // Handles reach 3.5 pixels beyond the frame, so a margin of 9 covers them and the pen. A
        // frame moved from x 100..200 to 110..210 repaints about 91..219.
        const qreal m = kHandleSize + 2;
        viewport()->update(m_lastFrameRect.united(now).adjusted(-m, -m, m, m).toAlignedRect());
        m_lastFrameRect = now;
        return;
    }
    m_lastFrameRect = editorFrameRect();
    viewport()->update();
}

void LayeredImageView::editorResize()
{
    // The new size has to reach the canvas first, because the bars take their range from it.
    m_layers.SetViewSize(viewport()->size());
    syncScrollBars();
}

void LayeredImageView::editorScroll()
{
    // While the bars are being set from the canvas, their values must not go back to it: one may
    // already be new and the other still old.
    if (m_syncingBars)
        return;
    m_layers.SetScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    m_lastFrameRect = editorFrameRect();
    viewport()->update();
}

void LayeredImageView::editorPaint(QPaintEvent *event)
{
    QPainter p(viewport());
    // Filled before the null check, so an empty canvas still clears the exposed area.
    p.fillRect(event->rect(), m_background);
    const QImage &doc = m_layers.Document();
    if (doc.isNull())
        return;
    const double s = m_layers.Scale();
    const QPointF o = m_layers.DocumentOrigin();
    const QRectF docRect(o, QSizeF(doc.width() * s, doc.height() * s));
    p.setClipRect(event->rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_layers.DocumentResampler() == Resampler::Draft);
    p.drawImage(docRect, doc);

    // Index order is stacking order: a higher layer is painted over the lower ones.
    for (int i = 0; i < m_layers.LayerCount(); ++i) {
        const BitmapLayer *l = m_layers.BitmapAt(i);
        if (!l || !l->visible || l->picture.isNull())
            continue;
        const QRectF r(m_layers.MapToView({l->location.left, l->location.top}),
                       m_layers.MapToView({l->location.right, l->location.bottom}));
        if (!r.intersects(QRectF(event->rect())))
            continue;
        // Opacity counts in Blend mode only, where 128 gives about 0.5. Opaque mode replaces what
        // lies below, transparent pixels included, instead of blending with it.
        p.setOpacity(l->drawMode == DrawMode::Blend ? l->opacity / 255.0 : 1.0);
        p.setCompositionMode(l->drawMode == DrawMode::Opaque ? QPainter::CompositionMode_Source
                                                             : QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::SmoothPixmapTransform, l->resampler == Resampler::Draft);
        p.drawImage(r, l->picture);
    }
    // The last layer's opacity and mode would otherwise carry over to the frame.
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QRectF f = editorFrameRect();
    if (f.isNull())
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen dash(Qt::black, 1, Qt::DashLine);
    // Black dashes over a solid white line keep the frame visible on dark and light pictures
    // alike.
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(f);
    p.setPen(dash);
    p.drawRect(f);
    const double h = kHandleSize / 2.0;
    const double xs[3] = {f.left(), f.center().x(), f.right()};
    const double ys[3] = {f.top(), f.center().y(), f.bottom()};
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The middle of the 3 by 3 grid is left out, which leaves eight handles.
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi)
            if (xi != 1 || yi != 1)
                p.drawRect(QRectF(xs[xi] - h, ys[yi] - h, kHandleSize, kHandleSize));
}

void LayeredImageView::editorWheel(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    // A purely horizontal wheel movement does not zoom and goes to the base class.
    if (dy == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Only the sign counts: a delta of 30 and one of 120 both make one zoom step.
    m_layers.WheelZoom(dy > 0 ? LayeredCanvas::Wheel::Up : LayeredCanvas::Wheel::Down);
    event->accept();
}

void LayeredImageView::editorPress(QMouseEvent *event)
{
    const QPointF p = m_layers.MapViewPoint(event->position());
    // The reach is 4.5 view pixels, converted to document units so that it stays the same on
    // screen: 2.25 at scale 2, 9 at scale 0.5.
    const double handle = (kHandleSize / 2.0 + 1) / m_layers.Scale();
    const DragState hit = m_layers.HitFrame(p, handle);
    if (hit != DragState::None) {
        // The frame lies above every layer and takes the press.
        m_layers.BeginDrag(hit, p);
        return;
    }
    BitmapLayer *layer = m_layers.LayerAt(p);
    if (layer) {
        // A pressed layer selects itself and can be dragged at once.
        m_layers.SelectLayer(layer);
        // Sent after the selection, so a directly connected listener already finds the layer
        // selected.
        emit layerPressed(layer);
        m_layers.BeginDrag(DragState::Move, p);
        return;
    }
    if (m_selectNoneOnEmpty)
        m_layers.SelectLayer(nullptr);
    emit emptyPressed();
}

void LayeredImageView::editorMove(QMouseEvent *event)
{
    const QPointF p = m_layers.MapViewPoint(event->position());
    // During a drag the cursor keeps its shape, even if the pointer leaves the handle.
    if (m_layers.Dragging() != DragState::None) {
        m_layers.DragTo(p, shiftState(event->modifiers(), event->buttons()));
        return;
    }
    const double handle = (kHandleSize / 2.0 + 1) / m_layers.Scale();
    // Uses the same reach as editorPress, so the cursor shows which frame drag a press would
    // start.
    switch (m_layers.HitFrame(p, handle)) {
    case DragState::Left:
    case DragState::Right:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    case DragState::Top:
    case DragState::Bottom:
        viewport()->setCursor(Qt::SizeVerCursor);
        break;
    case DragState::TopLeft:
    case DragState::BottomRight:
        viewport()->setCursor(Qt::SizeFDiagCursor);
        break;
    case DragState::TopRight:
    case DragState::BottomLeft:
        viewport()->setCursor(Qt::SizeBDiagCursor);
        break;
    case DragState::Move:
        viewport()->setCursor(Qt::SizeAllCursor);
        break;
    case DragState::None:
        viewport()->unsetCursor();
        break;
    }
}

void LayeredImageView::editorRelease()
{
    // A release after a press on empty ground ends no drag and must not report one.
    if (m_layers.Dragging() == DragState::None)
        return;
    m_layers.EndDrag();
    m_lastFrameRect = editorFrameRect();
    viewport()->update();
    emit dragFinished();
}

} // namespace platform

#include "platform/widgets/ImgView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace platform {

ImgView::ImgView(QWidget *parent) : QAbstractScrollArea(parent), m_canvas(new LayeredCanvas(this))
{
    setObjectName(QStringLiteral("ImgView"));
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_canvas, &LayeredCanvas::changed, this, &ImgView::canvasChanged);
    // A new zoom moves everything, also in the middle of a drag (wheel with the button held).
    connect(m_canvas, &LayeredCanvas::scaleChanged, viewport(), qOverload<>(&QWidget::update));
    m_canvas->SetViewSize(viewport()->size());
}

void ImgView::setBackgroundColor(const QColor &c)
{
    m_background = c;
    viewport()->update();
}

QRectF ImgView::frameViewRect() const
{
    const SelectionFrame *f = m_canvas->Frame();
    if (!f || !f->visible || !f->child)
        return {};
    const QPointF a = m_canvas->MapToView({f->location.left, f->location.top});
    const QPointF b = m_canvas->MapToView({f->location.right, f->location.bottom});
    return QRectF(a, b).normalized();
}

void ImgView::canvasChanged()
{
    updateScrollBars();
    if (m_canvas->Dragging() != DragState::None) {
        // Only the area the frame left and the area it covers now.
        const QRectF now = frameViewRect();
        const qreal m = kHandleSize + 2;
        viewport()->update(m_lastFrameRect.united(now).adjusted(-m, -m, m, m).toAlignedRect());
        m_lastFrameRect = now;
        return;
    }
    m_lastFrameRect = frameViewRect();
    viewport()->update();
}

void ImgView::updateScrollBars()
{
    m_syncingBars = true;
    const QSize range = m_canvas->ScrollRange();
    horizontalScrollBar()->setRange(0, range.width());
    verticalScrollBar()->setRange(0, range.height());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setValue(m_canvas->ScrollPosition().x());
    verticalScrollBar()->setValue(m_canvas->ScrollPosition().y());
    m_syncingBars = false;
}

void ImgView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_canvas->SetViewSize(viewport()->size());
    updateScrollBars();
}

void ImgView::scrollContentsBy(int, int)
{
    if (m_syncingBars)
        return;
    m_canvas->SetScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    m_lastFrameRect = frameViewRect();
    viewport()->update();
}

void ImgView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), m_background);
    const QImage &doc = m_canvas->Document();
    if (doc.isNull())
        return;
    const double s = m_canvas->Scale();
    const QPointF o = m_canvas->DocumentOrigin();
    const QRectF docRect(o, QSizeF(doc.width() * s, doc.height() * s));
    p.setClipRect(event->rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_canvas->DocumentResampler() == Resampler::Draft);
    p.drawImage(docRect, doc);

    for (int i = 0; i < m_canvas->LayerCount(); ++i) {
        const BitmapLayer *l = m_canvas->BitmapAt(i);
        if (!l || !l->visible || l->picture.isNull())
            continue;
        const QRectF r(m_canvas->MapToView({l->location.left, l->location.top}),
                       m_canvas->MapToView({l->location.right, l->location.bottom}));
        if (!r.intersects(QRectF(event->rect())))
            continue;
        p.setOpacity(l->drawMode == DrawMode::Blend ? l->opacity / 255.0 : 1.0);
        p.setCompositionMode(l->drawMode == DrawMode::Opaque ? QPainter::CompositionMode_Source
                                                            : QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::SmoothPixmapTransform, l->resampler == Resampler::Draft);
        p.drawImage(r, l->picture);
    }
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QRectF f = frameViewRect();
    if (f.isNull())
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen dash(Qt::black, 1, Qt::DashLine);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(f);
    p.setPen(dash);
    p.drawRect(f);
    const double h = kHandleSize / 2.0;
    const double xs[3] = {f.left(), f.center().x(), f.right()};
    const double ys[3] = {f.top(), f.center().y(), f.bottom()};
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi)
            if (xi != 1 || yi != 1)
                p.drawRect(QRectF(xs[xi] - h, ys[yi] - h, kHandleSize, kHandleSize));
}

ShiftState ImgView::shiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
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

void ImgView::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    if (dy == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    m_canvas->WheelZoom(dy > 0 ? LayeredCanvas::Wheel::Up : LayeredCanvas::Wheel::Down);
    event->accept();
}

void ImgView::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = m_canvas->MapViewPoint(event->position());
    const double handle = (kHandleSize / 2.0 + 1) / m_canvas->Scale();
    const DragState hit = m_canvas->HitFrame(p, handle);
    if (hit != DragState::None) {
        // The frame lies above every layer and takes the press.
        m_canvas->BeginDrag(hit, p);
        return;
    }
    BitmapLayer *layer = m_canvas->LayerAt(p);
    if (layer) {
        // A pressed layer selects itself and can be dragged at once.
        m_canvas->SelectLayer(layer);
        emit layerPressed(layer);
        m_canvas->BeginDrag(DragState::Move, p);
        return;
    }
    if (m_selectNoneOnEmpty)
        m_canvas->SelectLayer(nullptr);
    emit emptyPressed();
}

void ImgView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = m_canvas->MapViewPoint(event->position());
    if (m_canvas->Dragging() != DragState::None) {
        m_canvas->DragTo(p, shiftState(event->modifiers(), event->buttons()));
        return;
    }
    const double handle = (kHandleSize / 2.0 + 1) / m_canvas->Scale();
    switch (m_canvas->HitFrame(p, handle)) {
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

void ImgView::mouseReleaseEvent(QMouseEvent *)
{
    if (m_canvas->Dragging() == DragState::None)
        return;
    m_canvas->EndDrag();
    m_lastFrameRect = frameViewRect();
    viewport()->update();
    emit dragFinished();
}

} // namespace platform

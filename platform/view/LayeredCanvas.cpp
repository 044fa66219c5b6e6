#include "platform/view/LayeredCanvas.h"

#include "platform/Arith.h"
#include "platform/view/ViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

// ---------------------------------------------------------------------------
// LayeredCanvas

static QString percentText(int n)
{
    return QString::number(n) + QLatin1Char('%');
}

LayeredCanvas::LayeredCanvas(QObject *parent) : QObject(parent) {}

LayeredCanvas::~LayeredCanvas() = default;

void LayeredCanvas::SetDocument(const QImage &picture)
{
    m_document = picture.convertToFormat(QImage::Format_ARGB32);
    SetScrollPosition(m_scroll);
    emit changed();
}

void LayeredCanvas::ResizeDocument(int width, int height)
{
    if (width <= 0 || height <= 0)
        m_document = QImage();
    else if (m_document.width() != width || m_document.height() != height)
        m_document = QImage(width, height, QImage::Format_ARGB32);
    SetScrollPosition(m_scroll);
    emit changed();
}

void LayeredCanvas::FillDocument(QRgb color)
{
    if (!m_document.isNull())
        m_document.fill(color);
    emit changed();
}

CanvasLayer *LayeredCanvas::Layer(int index) const
{
    if (index < 0 || index >= LayerCount())
        return nullptr;
    return m_layers[size_t(index)].get();
}

BitmapLayer *LayeredCanvas::BitmapAt(int index) const
{
    CanvasLayer *l = Layer(index);
    return l && l->isBitmap() ? static_cast<BitmapLayer *>(l) : nullptr;
}

int LayeredCanvas::IndexOf(const CanvasLayer *layer) const
{
    for (int i = 0; i < LayerCount(); ++i)
        if (m_layers[size_t(i)].get() == layer)
            return i;
    return -1;
}

BitmapLayer &LayeredCanvas::AddBitmapLayer()
{
    auto layer = std::make_unique<BitmapLayer>();
    BitmapLayer &ref = *layer;
    m_layers.push_back(std::move(layer));
    emit changed();
    return ref;
}

std::vector<BitmapLayer *> LayeredCanvas::BitmapLayers() const
{
    std::vector<BitmapLayer *> out;
    for (const auto &l : m_layers)
        if (l->isBitmap())
            out.push_back(static_cast<BitmapLayer *>(l.get()));
    return out;
}

void LayeredCanvas::forgetFrame()
{
    m_frame = nullptr;
    m_drag = DragState::None;
}

void LayeredCanvas::ClearLayers()
{
    SelectLayer(nullptr);
    forgetFrame();
    m_layers.clear();
    emit changed();
}

void LayeredCanvas::BringToFront(CanvasLayer *layer)
{
    const int i = IndexOf(layer);
    if (i < 0 || i == LayerCount() - 1)
        return;
    auto owned = std::move(m_layers[size_t(i)]);
    m_layers.erase(m_layers.begin() + i);
    m_layers.push_back(std::move(owned));
    emit changed();
}

void LayeredCanvas::SelectLayer(BitmapLayer *layer)
{
    if (layer == m_selected)
        return;
    if (layer && IndexOf(layer) < 0)
        return; // not ours
    if (m_frame) {
        m_frame->child = nullptr;
        m_frame->visible = false;
        m_frame->mouseSensitive = false;
        m_drag = DragState::None;
        emit changed();
    }
    m_selected = layer;
    if (!layer) {
        emit selectionChanged(nullptr);
        return;
    }
    if (m_frame) {
        BringToFront(m_frame);
    } else {
        auto frame = std::make_unique<SelectionFrame>();
        frame->minWidth = 1;
        frame->minHeight = 1;
        m_frame = frame.get();
        m_layers.push_back(std::move(frame));
    }
    m_frame->child = layer;
    m_frame->location = layer->location;
    m_frame->visible = true;
    m_frame->mouseSensitive = true;
    m_frame->hook = m_resizeHook;
    emit changed();
    emit selectionChanged(layer);
}

void LayeredCanvas::DeleteSelectedLayer()
{
    BitmapLayer *layer = m_selected;
    if (!layer)
        return;
    SelectLayer(nullptr);
    const int i = IndexOf(layer);
    if (i >= 0)
        m_layers.erase(m_layers.begin() + i);
    emit changed();
}

void LayeredCanvas::SetLayerInterpolation(bool on)
{
    if (!m_selected)
        return;
    m_selected->resampler = on ? Resampler::Draft : Resampler::Nearest;
    emit changed();
}

void LayeredCanvas::SetLayerOpacity(int alpha)
{
    if (!m_selected)
        return;
    m_selected->masterAlpha = std::clamp(alpha, 0, 255);
    emit changed();
}

void LayeredCanvas::SetDocumentInterpolation(bool on, bool alsoLayers)
{
    m_documentResampler = on ? Resampler::Draft : Resampler::Nearest;
    m_interpolateLayersToo = alsoLayers;
    if (alsoLayers)
        for (BitmapLayer *l : BitmapLayers())
            l->resampler = m_documentResampler;
    emit changed();
}

void LayeredCanvas::PaintInto(QImage &target) const
{
    for (const auto &l : m_layers) {
        if (!l->visible || !l->isBitmap())
            continue;
        const auto *b = static_cast<const BitmapLayer *>(l.get());
        StretchDraw(target, b->bitmap, b->location, b->resampler, b->drawMode, b->masterAlpha);
    }
}

QImage LayeredCanvas::RenderFlattenedCopy()
{
    SelectLayer(nullptr);
    QImage out = m_document.copy();
    PaintInto(out);
    return out;
}

void LayeredCanvas::FlattenLayers()
{
    SelectLayer(nullptr);
    QImage out = m_document.copy();
    PaintInto(out);
    forgetFrame();
    m_layers.clear();
    m_document = out;
    // The calendar editor's choice of smoothing carries over to the new document.
    if (m_interpolateLayersToo)
        SetDocumentInterpolation(m_documentResampler == Resampler::Draft, true);
    emit changed();
}

void LayeredCanvas::ShiftAllLayers(int dx, int dy)
{
    for (const auto &l : m_layers) {
        l->location.left += dx;
        l->location.right += dx;
        l->location.top += dy;
        l->location.bottom += dy;
    }
    emit changed();
}

void LayeredCanvas::RestoreLayer(int index, const QImage &picture, const RealRect &rect)
{
    BitmapLayer *b = BitmapAt(index);
    if (!b)
        return;
    b->bitmap = picture.convertToFormat(QImage::Format_ARGB32);
    b->location = rect;
    if (m_frame && m_frame->child == b)
        m_frame->location = rect;
    emit changed();
}

// ---------------------------------------------------------------------------
// Zoom

void LayeredCanvas::SetScale(double scale)
{
    if (!(scale > 0))
        return;
    // The document point in the middle of the view stays there: zooming in from
    // the whole page shows its middle, not its top-left corner.
    const QPointF middle(m_viewSize.width() / 2.0, m_viewSize.height() / 2.0);
    const QPointF anchor = MapViewPoint(middle);
    m_scale = scale;
    // The box is current before anyone hears of the new zoom.
    m_scaleText = percentText(roundi(m_scale * 100));
    m_scaleCaret = int(m_scaleText.size()) - 1;
    SetScrollPosition(QPoint(roundi(anchor.x() * m_scale - middle.x()),
                             roundi(anchor.y() * m_scale - middle.y())));
    emit scaleChanged(m_scale);
    emit changed();
}

void LayeredCanvas::ZoomToFit()
{
    if (m_document.isNull() || m_viewSize.width() <= 0 || m_viewSize.height() <= 0)
        return;
    SetScale(pageFitScale(m_document.size(), m_viewSize));
}

void LayeredCanvas::ZoomTo100()
{
    SetScale(1);
}

void LayeredCanvas::ZoomFromText(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c != QLatin1Char('%') && !c.isSpace())
            digits += c;
    if (digits.isEmpty())
        return;
    bool ok = false;
    int n = digits.toInt(&ok);
    if (!ok)
        n = -1;
    if (n >= 1 && n <= 2000) {
        SetScale(n / 100.0);
        return;
    }
    // Not a zoom: the box goes back to the current one.
    m_scaleText = percentText(roundi(m_scale * 100));
    m_scaleCaret = int(m_scaleText.size()) - 1;
}

void LayeredCanvas::WheelZoom(Wheel direction)
{
    double s = m_scale;
    if (direction == Wheel::Up)
        s = std::max(s / 1.1, m_minWheelScale);
    else
        s = std::min(s * 1.1, 20.0);
    SetScale(s);
}

// ---------------------------------------------------------------------------
// View geometry

void LayeredCanvas::SetViewSize(const QSize &size)
{
    m_viewSize = size.expandedTo(QSize(0, 0));
    SetScrollPosition(m_scroll);
}

QSize LayeredCanvas::ScrollRange() const
{
    const int sw = int(std::ceil(m_document.width() * m_scale));
    const int sh = int(std::ceil(m_document.height() * m_scale));
    return QSize(std::max(0, sw - m_viewSize.width()), std::max(0, sh - m_viewSize.height()));
}

void LayeredCanvas::SetScrollPosition(const QPoint &p)
{
    const QSize range = ScrollRange();
    m_scroll = QPoint(std::clamp(p.x(), 0, range.width()), std::clamp(p.y(), 0, range.height()));
}

ViewMapping LayeredCanvas::mapping() const
{
    return makeMapping(QRectF(QPointF(0, 0), QSizeF(m_document.size())), m_scale, QSizeF(m_viewSize),
                       QPointF(m_scroll));
}

QPointF LayeredCanvas::DocumentOrigin() const
{
    return mapping().origin;
}

QPointF LayeredCanvas::MapViewPoint(const QPointF &viewPoint) const
{
    return mapping().toPicture(viewPoint);
}

QPointF LayeredCanvas::MapToView(const QPointF &documentPoint) const
{
    return mapping().toScreen(documentPoint);
}

// ---------------------------------------------------------------------------
// Mouse

BitmapLayer *LayeredCanvas::LayerAt(const QPointF &p) const
{
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        CanvasLayer *l = it->get();
        if (!l->visible || !l->isBitmap())
            continue;
        const RealRect &r = l->location;
        if (p.x() >= std::min(r.left, r.right) && p.x() < std::max(r.left, r.right) && p.y() >= std::min(r.top, r.bottom) &&
            p.y() < std::max(r.top, r.bottom))
            return static_cast<BitmapLayer *>(l);
    }
    return nullptr;
}

DragState LayeredCanvas::HitFrame(const QPointF &p, double handle) const
{
    if (!m_frame || !m_frame->visible || !m_frame->mouseSensitive || !m_frame->child)
        return DragState::None;
    const RealRect &r = m_frame->location;
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    auto near = [handle](double a, double b) { return std::abs(a - b) <= handle; };
    const bool l = near(p.x(), r.left), rt = near(p.x(), r.right), hc = near(p.x(), cx);
    const bool t = near(p.y(), r.top), b = near(p.y(), r.bottom), vc = near(p.y(), cy);
    if (t && l)
        return DragState::TopLeft;
    if (t && rt)
        return DragState::TopRight;
    if (b && l)
        return DragState::BottomLeft;
    if (b && rt)
        return DragState::BottomRight;
    if (t && hc)
        return DragState::Top;
    if (b && hc)
        return DragState::Bottom;
    if (l && vc)
        return DragState::Left;
    if (rt && vc)
        return DragState::Right;
    if (p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom)
        return DragState::Move;
    return DragState::None;
}

void LayeredCanvas::BeginDrag(DragState drag, const QPointF &p)
{
    if (!m_frame || !m_frame->child || drag == DragState::None)
        return;
    m_drag = drag;
    m_dragStart = p;
    m_dragRect = m_frame->location;
}

void LayeredCanvas::DragTo(const QPointF &p, ShiftState shift)
{
    if (m_drag == DragState::None || !m_frame || !m_frame->child)
        return;
    RealRect r = draggedRect(m_dragRect, m_drag, p.x() - m_dragStart.x(), p.y() - m_dragStart.y());
    if (m_frame->hook)
        m_frame->hook(m_dragRect, r, m_drag, shift);
    keepMinimumSize(r, m_drag, m_frame->minWidth, m_frame->minHeight);
    m_frame->location = r;
    m_frame->child->location = r;
    emit changed();
}

void LayeredCanvas::EndDrag()
{
    m_drag = DragState::None;
}

} // namespace platform

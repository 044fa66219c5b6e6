#include "text/LayeredCanvas.h"

#include "platform/Arith.h"
#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cmath>

namespace text {

QRect RealRect::rounded() const
{
    // QRect's right/bottom are inclusive; ours are exclusive edges.
    const int l = platform::roundi(left), t = platform::roundi(top);
    const int r = platform::roundi(right), b = platform::roundi(bottom);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// ---------------------------------------------------------------------------
// Resize rule

static bool dragsLeft(DragState d)
{
    return d == DragState::Left || d == DragState::TopLeft || d == DragState::BottomLeft;
}
static bool dragsRight(DragState d)
{
    return d == DragState::Right || d == DragState::TopRight || d == DragState::BottomRight;
}
static bool dragsTop(DragState d)
{
    return d == DragState::Top || d == DragState::TopLeft || d == DragState::TopRight;
}
static bool dragsBottom(DragState d)
{
    return d == DragState::Bottom || d == DragState::BottomLeft || d == DragState::BottomRight;
}

void ConstrainResize(const RealRect &oldRect, RealRect &newRect, DragState drag, ShiftState shift, double aspect)
{
    if (drag == DragState::Move || drag == DragState::None || shift == 0)
        return;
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
        hw = std::max(hw, 2.0);
        hh = std::max(hh, 2.0);
        newRect = {cx - hw, cy - hh, cx + hw, cy + hh};
    }
    if (aspect > 0) {
        if (drag == DragState::Top || drag == DragState::Bottom)
            newRect.right = newRect.left + double(platform::roundHalfEven(aspect * std::abs(newRect.top - newRect.bottom)));
        else
            newRect.bottom = newRect.top + double(platform::roundHalfEven(std::abs(newRect.right - newRect.left) / aspect));
    }
}

ResizeHook MakeResizeHook(double aspect)
{
    return [aspect](const RealRect &oldRect, RealRect &newRect, DragState drag, ShiftState shift) {
        ConstrainResize(oldRect, newRect, drag, shift, aspect);
    };
}

// ---------------------------------------------------------------------------
// Drawing a layer

namespace {

inline QRgb blendOver(QRgb dst, QRgb src, int alpha /* 0..255, already times master */)
{
    if (alpha <= 0)
        return dst;
    const int da = qAlpha(dst);
    if (alpha >= 255 || da == 0)
        return qRgba(qRed(src), qGreen(src), qBlue(src), alpha >= 255 ? 255 : alpha);
    if (da == 255) {
        const int ia = 255 - alpha;
        return qRgba((qRed(src) * alpha + qRed(dst) * ia + 127) / 255, (qGreen(src) * alpha + qGreen(dst) * ia + 127) / 255,
                     (qBlue(src) * alpha + qBlue(dst) * ia + 127) / 255, 255);
    }
    // General "source over" of two non-premultiplied pixels.
    const int dw = da * (255 - alpha); // destination weight × 255
    const int outA255 = alpha * 255 + dw;
    const int outA = (outA255 + 127) / 255;
    auto ch = [&](int s, int d) { return (s * alpha * 255 + d * dw + outA255 / 2) / outA255; };
    return qRgba(ch(qRed(src), qRed(dst)), ch(qGreen(src), qGreen(dst)), ch(qBlue(src), qBlue(dst)), outA);
}

// Box average of source pixels [x0, x1) × [y0, y1), premultiplied inside.
QRgb boxAverage(const QImage &src, int x0, int x1, int y0, int y1)
{
    quint64 r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y1; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = x0; x < x1; ++x) {
            const QRgb p = line[x];
            const int pa = qAlpha(p);
            r += quint64(qRed(p)) * pa;
            g += quint64(qGreen(p)) * pa;
            b += quint64(qBlue(p)) * pa;
            a += pa;
        }
    }
    const quint64 n = quint64(x1 - x0) * quint64(y1 - y0);
    if (a == 0 || n == 0)
        return 0;
    return qRgba(int((r + a / 2) / a), int((g + a / 2) / a), int((b + a / 2) / a), int((a + n / 2) / n));
}

QRgb bilinear(const QImage &src, double fx, double fy)
{
    const int w = src.width(), h = src.height();
    fx = std::clamp(fx, 0.0, double(w - 1));
    fy = std::clamp(fy, 0.0, double(h - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double tx = fx - x0, ty = fy - y0;
    const QRgb *l0 = reinterpret_cast<const QRgb *>(src.constScanLine(y0));
    const QRgb *l1 = reinterpret_cast<const QRgb *>(src.constScanLine(y1));
    const QRgb p[4] = {l0[x0], l0[x1], l1[x0], l1[x1]};
    const double wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        const double pa = qAlpha(p[i]) * wt[i];
        r += qRed(p[i]) * pa;
        g += qGreen(p[i]) * pa;
        b += qBlue(p[i]) * pa;
        a += pa;
    }
    if (a <= 0)
        return 0;
    return qRgba(int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5), std::clamp(int(a + 0.5), 0, 255));
}

} // namespace

void StretchDraw(QImage &target, const QImage &srcIn, const RealRect &dst, Resampler resampler, DrawMode mode,
                 int masterAlpha)
{
    if (srcIn.isNull() || target.isNull())
        return;
    const QImage src = srcIn.format() == QImage::Format_ARGB32 ? srcIn : srcIn.convertToFormat(QImage::Format_ARGB32);
    const int l = platform::roundi(dst.left), t = platform::roundi(dst.top);
    const int r = platform::roundi(dst.right), b = platform::roundi(dst.bottom);
    const int dw = r - l, dh = b - t;
    if (dw <= 0 || dh <= 0)
        return;
    const int x0 = std::max(l, 0), x1 = std::min(r, target.width());
    const int y0 = std::max(t, 0), y1 = std::min(b, target.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const int sw = src.width(), sh = src.height();
    const int master = std::clamp(masterAlpha, 0, 255);
    if (mode == DrawMode::Blend && master == 0)
        return;
    const bool oneToOne = dw == sw && dh == sh;
    const bool shrink = dw <= sw && dh <= sh;
    const bool smooth = resampler == Resampler::Draft && !oneToOne;

    // Source column of every target column (nearest), or span start (box).
    std::vector<int> colStart(x1 - x0), colEnd(x1 - x0);
    for (int x = x0; x < x1; ++x) {
        const int i = x - l;
        if (oneToOne) {
            colStart[x - x0] = i;
        } else if (smooth && shrink) {
            const int s0 = int(qint64(i) * sw / dw);
            colStart[x - x0] = s0;
            colEnd[x - x0] = std::max(s0 + 1, int(qint64(i + 1) * sw / dw));
        } else {
            colStart[x - x0] = std::min(sw - 1, int((i + 0.5) * sw / dw));
        }
    }

    // Detach once here: scanLine() on a shared picture would copy it from every worker at once.
    uchar *const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    platform::parallelRows(y1 - y0, [&](int ra, int rb) {
        for (int y = y0 + ra; y < y0 + rb; ++y) {
            QRgb *out = reinterpret_cast<QRgb *>(targetBits + y * targetStride);
            const int j = y - t;
            int sy = oneToOne ? j : std::min(sh - 1, int((j + 0.5) * sh / dh));
            const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
            int sy0 = 0, sy1 = 0;
            if (smooth && shrink) {
                sy0 = int(qint64(j) * sh / dh);
                sy1 = std::max(sy0 + 1, int(qint64(j + 1) * sh / dh));
            }
            for (int x = x0; x < x1; ++x) {
                QRgb p;
                if (!smooth) {
                    p = line[colStart[x - x0]];
                } else if (shrink) {
                    p = boxAverage(src, colStart[x - x0], colEnd[x - x0], sy0, sy1);
                } else {
                    p = bilinear(src, (x - l + 0.5) * sw / dw - 0.5, (j + 0.5) * sh / dh - 0.5);
                }
                if (mode == DrawMode::Opaque)
                    out[x] = p;
                else
                    out[x] = blendOver(out[x], p, (qAlpha(p) * master + 127) / 255);
            }
        }
    }, 256); // a thread per 256 rows at least: small layers are not worth the start-up
}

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
    m_scaleText = percentText(platform::roundi(m_scale * 100));
    m_scaleCaret = int(m_scaleText.size()) - 1;
    SetScrollPosition(QPoint(platform::roundi(anchor.x() * m_scale - middle.x()),
                             platform::roundi(anchor.y() * m_scale - middle.y())));
    emit scaleChanged(m_scale);
    emit changed();
}

void LayeredCanvas::ZoomToFit()
{
    if (m_document.isNull() || m_viewSize.width() <= 0 || m_viewSize.height() <= 0)
        return;
    const double dw = m_document.width(), dh = m_document.height();
    const double cw = m_viewSize.width(), ch = m_viewSize.height();
    double s = (dw / dh >= cw / ch) ? cw / dw : ch / dh;
    s /= 1.1; // leave a margin around the page
    SetScale(s);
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
    m_scaleText = percentText(platform::roundi(m_scale * 100));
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

QPointF LayeredCanvas::DocumentOrigin() const
{
    const double sw = m_document.width() * m_scale;
    const double sh = m_document.height() * m_scale;
    const double ox = sw <= m_viewSize.width() ? std::floor((m_viewSize.width() - sw) / 2) : -m_scroll.x();
    const double oy = sh <= m_viewSize.height() ? std::floor((m_viewSize.height() - sh) / 2) : -m_scroll.y();
    return {ox, oy};
}

QPointF LayeredCanvas::MapViewPoint(const QPointF &viewPoint) const
{
    const QPointF o = DocumentOrigin();
    return {(viewPoint.x() - o.x()) / m_scale, (viewPoint.y() - o.y()) / m_scale};
}

QPointF LayeredCanvas::MapToView(const QPointF &documentPoint) const
{
    const QPointF o = DocumentOrigin();
    return {o.x() + documentPoint.x() * m_scale, o.y() + documentPoint.y() * m_scale};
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
    const double dx = p.x() - m_dragStart.x(), dy = p.y() - m_dragStart.y();
    RealRect r = m_dragRect;
    if (m_drag == DragState::Move) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    } else {
        if (dragsLeft(m_drag))
            r.left += dx;
        if (dragsRight(m_drag))
            r.right += dx;
        if (dragsTop(m_drag))
            r.top += dy;
        if (dragsBottom(m_drag))
            r.bottom += dy;
    }
    if (m_frame->hook)
        m_frame->hook(m_dragRect, r, m_drag, shift);
    if (r.width() < m_frame->minWidth) {
        if (dragsLeft(m_drag))
            r.left = r.right - m_frame->minWidth;
        else
            r.right = r.left + m_frame->minWidth;
    }
    if (r.height() < m_frame->minHeight) {
        if (dragsTop(m_drag))
            r.top = r.bottom - m_frame->minHeight;
        else
            r.bottom = r.top + m_frame->minHeight;
    }
    m_frame->location = r;
    m_frame->child->location = r;
    emit changed();
}

void LayeredCanvas::EndDrag()
{
    m_drag = DragState::None;
}

} // namespace text

#include "platform/widgets/LayeredImageView.h"

#include "platform/codec/PictureIO.h"
#include "platform/raster/Flatten.h"
#include "platform/raster/Parallel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kGrip = LayeredImageView::kHandleSize;
constexpr int kHitTolerance = 6;   // logical pixels around an edge that still grab it
const QColor kBoxColor(0, 128, 0); // the plain named green

QRect toDeviceAlignedRect(const QRectF &r, double dpr)
{
    // Whole device pixels, so that 100 % puts each picture pixel on one device pixel.
    const int x0 = int(std::floor(r.left() * dpr + 0.5)), y0 = int(std::floor(r.top() * dpr + 0.5));
    const int x1 = int(std::floor(r.right() * dpr + 0.5)), y1 = int(std::floor(r.bottom() * dpr + 0.5));
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Each output pixel is the mean of a 2 × 2 block (32-bit pixels, any of
// RGB32 / ARGB32_Premultiplied); an odd last row or column is dropped.
QImage halvePicture(const QImage &src)
{
    const int w = src.width() / 2, h = src.height() / 2;
    QImage dst(w, h, src.format());
    if (dst.isNull())
        return dst;
    parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar *a = src.constScanLine(2 * y);
            const uchar *b = src.constScanLine(2 * y + 1);
            uchar *d = dst.scanLine(y);
            for (int x = 0; x < w; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    const int s = a[8 * x + ch] + a[8 * x + 4 + ch] + b[8 * x + ch] + b[8 * x + 4 + ch];
                    d[4 * x + ch] = uchar((s + 2) >> 2);
                }
            }
        }
    });
    return dst;
}

// The same from a 24-bit photo, giving the 32-bit form (the same pixels as
// converting first and halving then).
QImage halvePhoto(const QImage &src)
{
    const int w = src.width() / 2, h = src.height() / 2;
    QImage dst(w, h, QImage::Format_RGB32);
    if (dst.isNull())
        return dst;
    parallelRows(h, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar *a = src.constScanLine(2 * y);
            const uchar *b = src.constScanLine(2 * y + 1);
            QRgb *d = reinterpret_cast<QRgb *>(dst.scanLine(y));
            for (int x = 0; x < w; ++x, a += 6, b += 6) {
                const int r = (a[0] + a[3] + b[0] + b[3] + 2) >> 2;
                const int g = (a[1] + a[4] + b[1] + b[4] + 2) >> 2;
                const int bl = (a[2] + a[5] + b[2] + b[5] + 2) >> 2;
                d[x] = qRgb(r, g, bl);
            }
        }
    });
    return dst;
}

Qt::CursorShape cursorFor(RectSelection::Handle h)
{
    using H = RectSelection::Handle;
    switch (h) {
    case H::Inside:
        return Qt::SizeAllCursor;
    case H::Left:
    case H::Right:
        return Qt::SizeHorCursor;
    case H::Top:
    case H::Bottom:
        return Qt::SizeVerCursor;
    case H::TopLeft:
    case H::BottomRight:
        return Qt::SizeFDiagCursor;
    case H::TopRight:
    case H::BottomLeft:
        return Qt::SizeBDiagCursor;
    case H::None:
        break;
    }
    return Qt::CrossCursor;
}

// The logical rectangle a layer's picture covers on screen, rounded the way it
// is drawn, so that the box hugs the pixels actually shown.
QRect layerOnScreen(const ViewMapping &m, const BitmapLayer &l, double dpr)
{
    const QRect dev = toDeviceAlignedRect(m.toScreen(QRectF(l.rect())), dpr);
    const int x0 = int(std::lround(dev.left() / dpr)), y0 = int(std::lround(dev.top() / dpr));
    const int x1 = int(std::lround((dev.left() + dev.width()) / dpr));
    const int y1 = int(std::lround((dev.top() + dev.height()) / dpr));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

LayeredImageView::LayeredImageView(QWidget *parent) : LayeredImageView(InteractionStyle::Photo, parent) {}

LayeredImageView::LayeredImageView(InteractionStyle style, QWidget *parent)
    : QAbstractScrollArea(parent), m_style(style)
{
    if (m_style == InteractionStyle::Editor) {
        setUpEditor();
        return;
    }
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    m_layers.setViewExtent(LayeredCanvas::ViewExtent::Layers);
    m_layers.view().setZoomUnit(ViewState::ZoomUnit::Percent);
    syncViewport();
    m_antsTimer.setInterval(120);
    connect(&m_antsTimer, &QTimer::timeout, this, [this] {
        m_antsOffset = (m_antsOffset + 1) % 8;
        if (m_selection.isActive())
            viewport()->update();
    });
}

LayeredImageView::~LayeredImageView() = default;

// --- layers -------------------------------------------------------------

void LayeredImageView::setCurrentLayer(int i)
{
    if (i < 0 || i >= m_layers.count() || i == m_layers.current())
        return;
    m_layers.setCurrent(i);
    viewport()->update();
    emit layersChanged();
}

void LayeredImageView::endLayerDrag()
{
    // A layer removed under the mouse (the Delete key during a drag): the drag
    // must not go on with whatever layer now has that index.
    if (m_layers.draggedLayer() < 0)
        return;
    m_layers.endLayerDrag();
    m_dragging = false;
    keepViewAcrossContentChange();
}

void LayeredImageView::clear()
{
    endLayerDrag();
    m_layers.clear();
    m_cache.clear();
    deselect();
    pictureChanged();
}

void LayeredImageView::removeAllButBackground()
{
    if (m_layers.count() == 1)
        return;
    endLayerDrag();
    m_layers.removeAllButBackground();
    m_cache.clear();
    refresh();
    emit layersChanged();
}

void LayeredImageView::removeLayer(int i)
{
    if (i <= 0 || i >= m_layers.count())
        return;
    endLayerDrag();
    m_layers.removeLayer(i);
    m_cache.clear();
    refresh();
    emit layersChanged();
}

int LayeredImageView::addLayer()
{
    const int i = m_layers.addLayer();
    emit layersChanged();
    return i;
}

void LayeredImageView::setPicture(const QImage &picture)
{
    setLayerPicture(0, picture);
}

void LayeredImageView::setLayerPicture(int i, const QImage &picture)
{
    if (i < 0 || i >= m_layers.count())
        return;
    m_layers.setPicture(i, picture);
    notifyImageChanged();
}

QString LayeredImageView::loadFile(const QString &path)
{
    ReadResult r = readPicture(path);
    if (!r.ok())
        return r.error.isEmpty() ? QStringLiteral("Не удалось прочитать файл %1").arg(path) : r.error;
    setLayerPicture(m_layers.current(), r.image);
    return {};
}

void LayeredImageView::fillCurrent(const QColor &color)
{
    m_layers.fillCurrent(color);
    notifyImageChanged();
}

void LayeredImageView::mergeAll()
{
    if (m_layers.background().picture.isNull())
        return;
    m_layers.mergeAll(Qt::white, [this](int p) { reportProgress(p); });
    m_cache.clear();
    notifyImageChanged();
}

void LayeredImageView::setLayerPosition(int i, const QPoint &position)
{
    if (i < 0 || i >= m_layers.count())
        return;
    m_layers.layer(i).setPosition(position);
    m_layers.touch();
    refresh();
}

void LayeredImageView::setLayerSize(int i, const QSize &size)
{
    if (i < 0 || i >= m_layers.count())
        return;
    m_layers.layer(i).setSize(size);
    m_layers.touch();
    refresh();
}

void LayeredImageView::setLayerOpacity(int i, int opacity)
{
    if (i < 0 || i >= m_layers.count())
        return;
    m_layers.layer(i).opacity = std::clamp(opacity, 0, 255);
    refresh();
}

#define KADRION_LAYER_FLAG(Setter, field)                                                                              \
    void LayeredImageView::Setter(int i, bool on)                                                                      \
    {                                                                                                                  \
        if (i < 0 || i >= m_layers.count())                                                                            \
            return;                                                                                                    \
        m_layers.layer(i).field = on;                                                                                  \
        m_layers.touch();                                                                                              \
        refresh();                                                                                                     \
    }
KADRION_LAYER_FLAG(setLayerVisible, visible)
KADRION_LAYER_FLAG(setLayerBoxShown, boxShown)
KADRION_LAYER_FLAG(setLayerClipped, clipped)
KADRION_LAYER_FLAG(setLayerLocked, locked)
KADRION_LAYER_FLAG(setLayerSelectable, selectable)
#undef KADRION_LAYER_FLAG

// --- view ---------------------------------------------------------------

void LayeredImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    viewport()->update();
}

double LayeredImageView::deviceRatio() const
{
    return std::max(1.0, devicePixelRatioF());
}

QSize LayeredImageView::viewportDeviceSize() const
{
    // The area without scroll bars: a fitted picture needs none.
    const QSize s = maximumViewportSize();
    const double dpr = deviceRatio();
    return QSize(int(s.width() * dpr), int(s.height() * dpr));
}

void LayeredImageView::fitToWindow()
{
    syncViewport();
    setZoom(fitZoom());
}

void LayeredImageView::setZoom(double percent)
{
    if (!(percent > 0))
        return;
    setZoomAround(percent, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void LayeredImageView::setZoomAround(double percent, const QPointF &anchor)
{
    syncViewport();
    const QPointF pic = mapping().toPicture(anchor);
    if (!m_layers.setZoomPercent(percent))
        return;
    // The scroll bars may take room from the view before the anchor is kept.
    updateScrollBars();
    m_layers.showAt(pic, anchor);
    syncScrollBars();
    viewport()->update();
    emit viewChanged();
}

QRect LayeredImageView::contentRect() const
{
    // While a layer is dragged the stack's extent changes with every mouse move;
    // re-centring the picture under the mouse would make the layer run away.
    return m_layers.viewContent();
}

QPointF LayeredImageView::viewportToPicture(const QPointF &p) const
{
    return mapping().toPicture(p);
}

QPointF LayeredImageView::viewportToSelection(const QPointF &p) const
{
    // The selection is in pixels of the background picture, wherever that layer sits.
    return mapping().toPicture(p) - QPointF(m_layers.background().position());
}

QPointF LayeredImageView::pictureToViewport(const QPointF &p) const
{
    return mapping().toScreen(p);
}

void LayeredImageView::syncViewport()
{
    m_layers.view().setDeviceRatio(deviceRatio());
    m_layers.view().setViewport(viewport()->size(), maximumViewportSize(),
                                style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void LayeredImageView::syncScrollBars()
{
    const bool wasSyncing = m_syncingBars;
    m_syncingBars = true;
    const ScrollLayout bars = m_layers.scrollLayout();
    horizontalScrollBar()->setRange(0, bars.range.width());
    horizontalScrollBar()->setPageStep(bars.page.width());
    verticalScrollBar()->setRange(0, bars.range.height());
    verticalScrollBar()->setPageStep(bars.page.height());
    horizontalScrollBar()->setValue(m_layers.ScrollPosition().x());
    verticalScrollBar()->setValue(m_layers.ScrollPosition().y());
    m_syncingBars = wasSyncing;
}

void LayeredImageView::updateScrollBars()
{
    syncViewport();
    m_layers.layOutView();
    syncScrollBars();
    // Bars that appeared or went away resized the viewport.
    syncViewport();
}

void LayeredImageView::keepViewAcrossContentChange()
{
    // The drag is over and the stack's real extent takes over: keep the
    // background where it was on screen as far as the scroll bars allow.
    const QPointF before = m_layers.view().mapping(m_layers.laidOutExtent()).toScreen(QPointF(0, 0));
    updateScrollBars();
    m_layers.showAt(QPointF(0, 0), before);
    syncScrollBars();
    viewport()->update();
}

void LayeredImageView::setMouseMode(MouseMode mode)
{
    m_mouseMode = mode;
    endLayerDrag();
    m_dragging = false;
    m_layers.endPan();
    viewport()->setCursor(mode == MouseMode::Select ? Qt::CrossCursor : Qt::ArrowCursor);
    viewport()->update();
}

// --- selection ----------------------------------------------------------

void LayeredImageView::selectRect(int left, int top, int right, int bottom)
{
    m_selection.setBounds(m_layers.background().picture.size());
    m_selection.select(left, top, right, bottom);
    if (m_selection.isActive() && m_animated)
        m_antsTimer.start();
    viewport()->update();
    emit selectionChanged();
}

void LayeredImageView::deselect()
{
    if (!m_selection.isActive())
        return;
    m_selection.clear();
    m_antsTimer.stop();
    viewport()->update();
    emit selectionChanged();
}

void LayeredImageView::setSelectionAspectRatio(double heightPerWidth)
{
    m_selection.setAspectRatio(heightPerWidth);
}

void LayeredImageView::setSelectionAnimated(bool on)
{
    m_animated = on;
    if (on && m_selection.isActive())
        m_antsTimer.start();
    else
        m_antsTimer.stop();
    viewport()->update();
}

void LayeredImageView::setDarkenOutsideSelection(bool on)
{
    m_darken = on;
    viewport()->update();
}

// --- notifications --------------------------------------------------------

void LayeredImageView::refresh()
{
    if (QRectF(contentRect()) != m_layers.laidOutExtent())
        updateScrollBars();
    viewport()->update();
}

void LayeredImageView::pictureChanged()
{
    m_selection.setBounds(m_layers.background().picture.size());
    updateScrollBars();
    viewport()->update();
}

void LayeredImageView::notifyImageChanged()
{
    pictureChanged();
    emit imageChanged();
}

void LayeredImageView::reportProgress(int percent)
{
    emit progress(std::clamp(percent, 0, 100));
    // Let the window repaint the progress bar; no user input while the work runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LayeredImageView::ImagaDrawLayerBox(QPainter &painter, const QRect &layerOnScreen)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBoxColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(layerOnScreen.adjusted(-1, -1, 1, 1));
    painter.restore();
}

// --- painting -----------------------------------------------------------

const QImage &LayeredImageView::scaledPicture(int i, const QSize &deviceSize)
{
    const QImage &src = m_layers.layer(i).picture;
    ScaledCache &c = m_cache[i];
    if (c.key != src.cacheKey() || c.levels.empty()) {
        c = ScaledCache{};
        c.key = src.cacheKey();
        c.levels.emplace_back(); // the whole picture in 32-bit form, made when first needed
    }
    auto whole = [&]() -> const QImage & {
        // The photo is shown over white, as it is printed and saved in formats without alpha.
        if (c.levels.front().isNull())
            c.levels.front() = i == 0 && src.hasAlphaChannel()
                                   ? flattenOntoWhite(src).convertToFormat(QImage::Format_RGB32)
                                   : src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                               : QImage::Format_RGB32);
        return c.levels.front();
    };
    const bool down = deviceSize.width() < src.width() || deviceSize.height() < src.height();
    if (!down)
        return whole(); // zoomed in: drawn with pixel replication

    // While a layer is dragged its size changes on every mouse move: a quick
    // scaling then, the careful one once the mouse is released.
    const bool quick = m_dragging && m_layers.draggedLayer() == i;
    if (c.size == deviceSize && !c.image.isNull() && (quick || !c.quick))
        return c.image;

    // Start from the smallest halving that is still at least as big as wanted:
    // a new zoom then costs a small scaling, not one of the whole photo. A photo
    // is halved straight from its 24-bit rows, so a fitted view never holds a
    // 32-bit copy of the whole photo.
    size_t k = 0;
    QSize size = src.size();
    for (;;) {
        const QSize next(size.width() / 2, size.height() / 2);
        if (next.width() < deviceSize.width() || next.height() < deviceSize.height() || next.isEmpty())
            break;
        if (k + 1 == c.levels.size()) {
            const bool photo = k == 0 && c.levels.front().isNull() && src.format() == QImage::Format_RGB888;
            c.levels.push_back(photo ? halvePhoto(src) : halvePicture(k == 0 ? whole() : c.levels[k]));
        }
        ++k;
        size = next;
    }
    const QImage &base = k == 0 ? whole() : c.levels[k];
    c.image = base.size() == deviceSize ? base
                                        : base.scaled(deviceSize, Qt::IgnoreAspectRatio,
                                                      quick ? Qt::FastTransformation : Qt::SmoothTransformation);
    c.size = deviceSize;
    c.quick = quick;
    return c.image;
}

void LayeredImageView::paintEvent(QPaintEvent *event)
{
    if (m_style == InteractionStyle::Editor) {
        editorPaint(event);
        return;
    }
    // A move to a screen of another pixel density reaches the canvas here at the latest.
    syncViewport();
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_background);
    const ViewMapping m = mapping();
    const double dpr = deviceRatio();
    const BitmapLayer &bg = m_layers.background();
    const QRectF bgScreen = m.toScreen(QRectF(bg.rect()));

    for (int i = 0; i < m_layers.count(); ++i) {
        const BitmapLayer &l = m_layers.layer(i);
        if (!l.visible || l.opacity <= 0 || l.picture.isNull() || l.size().isEmpty())
            continue;
        const QRect dev = toDeviceAlignedRect(m.toScreen(QRectF(l.rect())), dpr);
        if (dev.isEmpty())
            continue;
        p.save();
        if (l.clipped && i > 0)
            p.setClipRect(bgScreen);
        p.setOpacity(l.opacity / 255.0);
        const QImage &img = scaledPicture(i, dev.size());
        const QRectF target(dev.left() / dpr, dev.top() / dpr, dev.width() / dpr, dev.height() / dpr);
        if (img.size() == dev.size()) {
            QImage shown = img; // shares the pixels
            shown.setDevicePixelRatio(dpr);
            p.drawImage(target.topLeft(), shown);
        } else {
            // Zoomed in: plain pixel replication keeps pixels crisp.
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(target, img);
        }
        p.restore();
    }

    // Layer boxes, only when there is something above the photo to arrange.
    if (m_layers.count() > 1) {
        for (int i = 0; i < m_layers.count(); ++i) {
            const BitmapLayer &l = m_layers.layer(i);
            if (!l.visible || !l.boxShown || l.size().isEmpty())
                continue;
            ImagaDrawLayerBox(p, layerOnScreen(m, l, dpr));
        }
        if (m_mouseMode == MouseMode::MoveResizeLayers) {
            const BitmapLayer &cur = m_layers.layer(m_layers.current());
            if (cur.visible && cur.selectable && !cur.locked && !cur.size().isEmpty()) {
                const QRectF r = m.toScreen(QRectF(cur.rect()));
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(kBoxColor);
                for (const QPointF &c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                    p.drawRect(QRectF(c.x() - kGrip / 2.0, c.y() - kGrip / 2.0, kGrip, kGrip));
            }
        }
    }

    if (m_selection.isActive()) {
        const QRectF sr = m.toScreen(QRectF(m_selection.rect().translated(bg.position())));
        if (m_darken) {
            QPainterPath outside;
            outside.addRect(bgScreen);
            QPainterPath inside;
            inside.addRect(sr);
            p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 120));
        }
        const QRectF line = sr.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(line);
        QPen ants(Qt::black, 1, Qt::CustomDashLine);
        ants.setDashPattern({4, 4});
        ants.setDashOffset(m_animated ? m_antsOffset : 0);
        p.setPen(ants);
        p.drawRect(line);
        if (m_selection.resizable) {
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.setBrush(Qt::white);
            const QPointF c = sr.center();
            for (const QPointF &g :
                 {sr.topLeft(), sr.topRight(), sr.bottomLeft(), sr.bottomRight(), QPointF(c.x(), sr.top()),
                  QPointF(c.x(), sr.bottom()), QPointF(sr.left(), c.y()), QPointF(sr.right(), c.y())})
                p.drawRect(QRectF(g.x() - kGrip / 2.0, g.y() - kGrip / 2.0, kGrip, kGrip));
        }
    }
}

void LayeredImageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_style == InteractionStyle::Editor) {
        editorResize();
        return;
    }
    updateScrollBars();
    emit viewChanged();
}

void LayeredImageView::scrollContentsBy(int, int)
{
    if (m_style == InteractionStyle::Editor) {
        editorScroll();
        return;
    }
    if (!m_syncingBars)
        m_layers.scrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    viewport()->update();
    emit viewChanged();
}

void LayeredImageView::wheelEvent(QWheelEvent *event)
{
    if (m_style == InteractionStyle::Editor) {
        editorWheel(event);
        return;
    }
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    setZoomAround(wheelZoom(zoom(), steps), event->position());
    event->accept();
}

// --- mouse ----------------------------------------------------------------

DragState LayeredImageView::layerHandleAt(const QPointF &pos, int *layerIndex) const
{
    const ViewMapping m = mapping();
    const int cur = m_layers.current();
    const BitmapLayer &cl = m_layers.layer(cur);
    if (m_layers.count() > 1 && cl.visible && cl.selectable && !cl.locked && !cl.size().isEmpty()) {
        const DragState corner = cornerAt(m.toScreen(QRectF(cl.rect())), pos, kHitTolerance);
        if (corner != DragState::None) {
            *layerIndex = cur;
            return corner;
        }
    }
    const QPointF pic = m.toPicture(pos);
    const int i = m_layers.layerAt(QPoint(int(std::floor(pic.x())), int(std::floor(pic.y()))));
    *layerIndex = i;
    return i >= 0 ? DragState::Move : DragState::None;
}

void LayeredImageView::updateCursor(const QPointF &pos)
{
    if (m_mouseMode == MouseMode::Select) {
        const double tol = kHitTolerance / scale();
        viewport()->setCursor(cursorFor(m_selection.hitTest(viewportToSelection(pos), tol)));
    } else if (m_mouseMode == MouseMode::MoveResizeLayers) {
        int i = -1;
        const DragState h = layerHandleAt(pos, &i);
        Qt::CursorShape c = Qt::ArrowCursor;
        if (h == DragState::TopLeft || h == DragState::BottomRight)
            c = Qt::SizeFDiagCursor;
        else if (h == DragState::TopRight || h == DragState::BottomLeft)
            c = Qt::SizeBDiagCursor;
        else if (h == DragState::Move && !m_layers.layer(i).locked)
            c = Qt::SizeAllCursor;
        viewport()->setCursor(c);
    }
}

void LayeredImageView::mousePressEvent(QMouseEvent *event)
{
    if (m_style == InteractionStyle::Editor) {
        editorPress(event);
        return;
    }
    // The middle button always pans; the left one too when it has nothing else to do.
    const QSize range = m_layers.scrollLayout().range;
    const bool scrollable = range.width() > 0 || range.height() > 0;
    if (scrollable
        && (event->button() == Qt::MiddleButton
            || (event->button() == Qt::LeftButton && m_mouseMode == MouseMode::None))) {
        setFocus(Qt::MouseFocusReason);
        m_layers.beginPan(event->position());
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    m_pressPicture = viewportToPicture(pos);
    if (m_mouseMode == MouseMode::Select) {
        const QSize bounds = m_layers.background().picture.size();
        m_selection.setBounds(bounds);
        const QPointF at = viewportToSelection(pos);
        m_selHandle = m_selection.hitTest(at, kHitTolerance / scale());
        m_newSelection = false;
        if (m_selHandle != RectSelection::Handle::None) {
            m_selection.beginDrag(m_selHandle);
            m_dragging = m_selection.dragging() != RectSelection::Handle::None;
        } else if (QRectF(QPointF(0, 0), QSizeF(bounds)).contains(at)) {
            // A press outside the rectangle starts a new one from that point.
            m_newSelection = true;
            m_dragging = true;
        }
    } else if (m_mouseMode == MouseMode::MoveResizeLayers) {
        int i = -1;
        const DragState handle = layerHandleAt(pos, &i);
        if (i >= 0) {
            setCurrentLayer(i);
            m_dragging = m_layers.beginLayerDrag(i, handle);
        }
    }
    event->accept();
}

void LayeredImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_style == InteractionStyle::Editor) {
        editorMove(event);
        return;
    }
    const QPointF pos = event->position();
    if (m_layers.panning()) {
        m_layers.panTo(pos);
        syncScrollBars();
        return;
    }
    if (!m_dragging) {
        updateCursor(pos);
        return;
    }
    const QPointF pic = viewportToPicture(pos);
    const QPoint delta((pic - m_pressPicture).toPoint());
    if (m_mouseMode == MouseMode::Select) {
        if (m_newSelection) {
            using H = RectSelection::Handle;
            const QPointF at = m_pressPicture - QPointF(m_layers.background().position());
            const QPoint a(int(std::floor(at.x())), int(std::floor(at.y())));
            const bool left = delta.x() < 0, up = delta.y() < 0;
            const H h = up ? (left ? H::TopLeft : H::TopRight) : (left ? H::BottomLeft : H::BottomRight);
            const QRect seed(a.x(), a.y(), 1, 1);
            const QRect r = m_selection.dragged(seed, h, delta);
            m_selection.select(r);
            if (m_selection.isActive() && m_animated)
                m_antsTimer.start();
        } else {
            m_selection.dragTo(delta);
        }
        viewport()->update();
        emit selectionChanged();
    } else if (m_mouseMode == MouseMode::MoveResizeLayers && m_layers.draggedLayer() >= 0) {
        const BitmapLayer &l = m_layers.layer(m_layers.draggedLayer());
        const QRect before = layerOnScreen(mapping(), l, deviceRatio());
        m_layers.dragLayerBy(delta, m_keepProportions || (event->modifiers() & Qt::AltModifier));
        // The content rectangle is frozen during the drag, so only where the layer
        // was and where it is now (with its box and grips) need painting again.
        const QRect after = layerOnScreen(mapping(), l, deviceRatio());
        const int margin = kGrip + 2;
        viewport()->update(before.united(after).adjusted(-margin, -margin, margin, margin));
        emit layersChanged();
    }
}

void LayeredImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_style == InteractionStyle::Editor) {
        editorRelease();
        return;
    }
    if (m_layers.panning() && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        m_layers.endPan();
        viewport()->setCursor(m_mouseMode == MouseMode::Select ? Qt::CrossCursor : Qt::ArrowCursor);
        updateCursor(event->position());
        return;
    }
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        m_selection.endDrag();
        const bool layerDragged = m_layers.draggedLayer() >= 0;
        m_layers.endLayerDrag();
        m_newSelection = false;
        if (layerDragged)
            keepViewAcrossContentChange();
        updateCursor(event->position());
        viewport()->update(); // redraw the dragged layer with careful scaling
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void LayeredImageView::keyPressEvent(QKeyEvent *event)
{
    emit keyPressed(event->key());
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace platform

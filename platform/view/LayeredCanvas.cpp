/*
 * Keeps one list of owned layers, bottom first, with the background at index 0. The photo view
 * works on it by stack index and whole-pixel rectangles; the editors use indices that skip the
 * background, and their selection adds a frame layer to the same list. m_current, m_frame and the
 * frame's child are plain pointers into the list, so whatever removes layers must also reset them.
 * Photo-view edits report through touch(), the editors' through changed(). Zoom and scroll live in
 * m_view, and mapping() converts between view and document points.
 */
#include "platform/view/LayeredCanvas.h"

#include "platform/Arith.h"
#include "platform/view/ViewGeometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

// ---------------------------------------------------------------------------
// The stack

LayeredCanvas::LayeredCanvas(QObject *parent) : QObject(parent)
{
    clear();
}

// Copies the layers themselves and finds each pointer's counterpart by its position in the list.
// The parent and any drag in progress are not taken over.
LayeredCanvas::LayeredCanvas(const LayeredCanvas &other)
    : QObject(nullptr), m_interpolateLayersToo(other.m_interpolateLayersToo), m_resizeHook(other.m_resizeHook),
      m_view(other.m_view), m_extent(other.m_extent), m_laidOut(other.m_laidOut),
      m_minWheelScale(other.m_minWheelScale), m_scaleText(other.m_scaleText), m_scaleCaret(other.m_scaleCaret),
      m_revision(other.m_revision)
{
    for (const auto &l : other.m_layers) {
        // The frame needs its own branch: copied as a plain BitmapLayer it would lose its child,
        // hook and minimum size.
        if (l.get() == other.m_frame) {
            auto frame = std::make_unique<SelectionFrame>(*other.m_frame);
            m_frame = frame.get();
            m_layers.push_back(std::move(frame));
        } else {
            m_layers.push_back(std::make_unique<BitmapLayer>(*l));
        }
    }
    m_current = m_layers[size_t(other.current())].get();
    // The copied child still points into the other canvas, so its index is looked up there and
    // applied here.
    if (m_frame && m_frame->child)
        m_frame->child = m_layers[size_t(other.stackIndex(m_frame->child))].get();
}

LayeredCanvas::~LayeredCanvas() = default;

// Compares addresses and never reads through `layer`, so a null pointer, or one to a layer already
// destroyed, just gives -1.
int LayeredCanvas::stackIndex(const BitmapLayer *layer) const
{
    for (int i = 0; i < count(); ++i)
        if (m_layers[size_t(i)].get() == layer)
            return i;
    return -1;
}

// Needs at least one layer in the list, which is why clear() and mergeAll() push a background
// first. Destroying the others would leave the current layer, the frame and a running drag
// dangling, so all three are reset here.
void LayeredCanvas::keepOnlyBackground()
{
    m_layerDrag = {};
    m_layers.resize(1);
    m_current = m_layers.front().get();
    forgetFrame();
}

int LayeredCanvas::current() const
{
    return stackIndex(m_current);
}

void LayeredCanvas::setCurrent(int i)
{
    if (i < 0 || i >= count())
        return;
    m_current = &layer(i);
    touch();
}

void LayeredCanvas::clear()
{
    m_layers.clear();
    m_layers.push_back(std::make_unique<BitmapLayer>());
    keepOnlyBackground();
    touch();
}

void LayeredCanvas::removeAllButBackground()
{
    keepOnlyBackground();
    touch();
}

void LayeredCanvas::removeLayer(int i)
{
    if (i <= 0 || i >= count())
        return;
    BitmapLayer *gone = &layer(i);
    if (gone == m_frame)
        forgetFrame();
    else if (m_frame && m_frame->child == gone)
        m_frame->child = nullptr;
    // Taken as an index before the erase, since m_current may be the very layer that goes.
    int cur = current();
    m_layerDrag = {};
    m_layers.erase(m_layers.begin() + i);
    // Removing layer 1 turns current 3 into 2, the same layer as before. Removing the current
    // layer itself makes the one below it current. A current layer below i keeps its index.
    if (cur >= i)
        cur = std::max(0, cur - 1);
    m_current = &layer(cur);
    touch();
}

int LayeredCanvas::addLayer()
{
    m_layers.push_back(std::make_unique<BitmapLayer>());
    m_current = m_layers.back().get();
    touch();
    return count() - 1;
}

void LayeredCanvas::setPicture(int i, const QImage &picture)
{
    if (i < 0 || i >= count())
        return;
    BitmapLayer &l = layer(i);
    l.picture = picture;
    l.setSize(picture.size());
    touch();
}

void LayeredCanvas::fillCurrent(const QColor &color)
{
    QImage &p = currentLayer().picture;
    if (p.isNull())
        return;
    QColor c = color;
    c.setAlpha(255);
    p.fill(c);
    touch();
}

QRect LayeredCanvas::boundingRect() const
{
    const QRect base = background().rect();
    QRect r = base;
    for (int i = 1; i < count(); ++i) {
        const BitmapLayer &l = layer(i);
        if (!l.visible || l.size().isEmpty())
            continue;
        // A clipped layer counts only where it overlaps the background, so it can never enlarge
        // the result.
        r = r.united(l.clipped ? l.rect().intersected(base) : l.rect());
    }
    return r;
}

int LayeredCanvas::layerAt(const QPoint &p) const
{
    // The last layer is drawn on top, so the search runs downward; the background can be the
    // answer too.
    for (int i = count() - 1; i >= 0; --i) {
        const BitmapLayer &l = layer(i);
        if (l.visible && l.selectable && l.rect().contains(p))
            return i;
    }
    return -1;
}

QImage LayeredCanvas::flatten(const QColor &matte, const std::function<void(int)> &progress) const
{
    const BitmapLayer &bg = background();
    if (bg.picture.isNull())
        return {};
    if (progress)
        progress(0);
    // Premultiplied ARGB is what QPainter composes fastest and most exactly.
    QImage canvas(bg.picture.size(), QImage::Format_ARGB32_Premultiplied);
    // An opaque matte makes the whole canvas opaque, so dropping alpha at the end loses nothing.
    QColor m = matte;
    m.setAlpha(255);
    canvas.fill(m);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The background is drawn in full whatever its visible and opacity fields say.
        p.drawImage(0, 0, bg.picture);
        // Layer coordinates are relative to the background's origin.
        p.translate(-bg.position());
        // count() is read afresh: the progress callback may let the window run.
        for (int i = 1; i < count(); ++i) {
            const BitmapLayer &l = layer(i);
            if (l.visible && l.opacity > 0 && !l.picture.isNull() && !l.size().isEmpty()) {
                p.setOpacity(std::clamp(l.opacity, 0, 255) / 255.0);
                if (l.picture.size() == l.size())
                    p.drawImage(l.position(), l.picture);
                else
                    p.drawImage(l.rect(), l.picture);
            }
            // Held at 99 at most, so that 100 is reported only once the conversion is done.
            if (progress)
                progress(std::min(99, 100 * i / count()));
        }
    }
    QImage result = canvas.convertToFormat(QImage::Format_RGB888);
    if (progress)
        progress(100);
    return result;
}

void LayeredCanvas::mergeAll(const QColor &matte, const std::function<void(int)> &progress)
{
    QImage merged = flatten(matte, progress);
    // The new background starts as a copy to keep the old one's flags, and it must be made before
    // clear() destroys the original.
    auto bg = std::make_unique<BitmapLayer>(background());
    bg->picture = merged;
    bg->location = RealRect::fromEdges(0, 0, merged.width(), merged.height());
    m_layers.clear();
    m_layers.push_back(std::move(bg));
    keepOnlyBackground();
    touch();
}

// Any earlier drag is dropped first, so a refused start leaves none active. The starting rectangle
// is stored because dragLayerBy() measures from it.
bool LayeredCanvas::beginLayerDrag(int i, DragState handle)
{
    m_layerDrag = {};
    if (i < 0 || i >= count() || layer(i).locked || handle == DragState::None)
        return false;
    m_layerDrag = {i, handle, layer(i).rect(), boundingRect()};
    return true;
}

// `delta` is the whole way from the start of the drag, not the step since the last call: a layer
// that started at x = 10 goes to 13 for delta 3 and then to 15 for delta 5.
void LayeredCanvas::dragLayerBy(const QPoint &delta, bool keepProportions)
{
    if (m_layerDrag.layer < 0)
        return;
    BitmapLayer &l = layer(m_layerDrag.layer);
    const QRect r = draggedLayerRect(m_layerDrag.start, m_layerDrag.handle, delta, keepProportions);
    l.setPosition(r.topLeft());
    // A move leaves the size alone, so a fractional width such as 20.4 is not rounded to whole
    // pixels.
    if (m_layerDrag.handle != DragState::Move)
        l.setSize(r.size());
    touch();
}

void LayeredCanvas::endLayerDrag()
{
    m_layerDrag = {};
}

// ---------------------------------------------------------------------------
// The editors' document and layers

static QString percentText(int n)
{
    return QString::number(n) + QLatin1Char('%');
}

void LayeredCanvas::SetDocument(const QImage &picture)
{
    BitmapLayer &doc = background();
    doc.picture = picture.convertToFormat(QImage::Format_ARGB32);
    doc.setSize(doc.picture.size());
    // Applied again because the extent follows the document's size, which has just changed.
    SetScrollPosition(m_view.scroll());
    emit changed();
}

// A change of size replaces the picture by one with uninitialised pixels and keeps nothing of the
// old content, so it has to be filled or painted before use. The same size keeps the pixels, and a
// side of 0 or less leaves a null picture.
void LayeredCanvas::ResizeDocument(int width, int height)
{
    BitmapLayer &doc = background();
    if (width <= 0 || height <= 0)
        doc.picture = QImage();
    else if (doc.picture.width() != width || doc.picture.height() != height)
        doc.picture = QImage(width, height, QImage::Format_ARGB32);
    doc.setSize(doc.picture.size());
    SetScrollPosition(m_view.scroll());
    emit changed();
}

void LayeredCanvas::FillDocument(QRgb color)
{
    QImage &doc = background().picture;
    if (!doc.isNull())
        doc.fill(color);
    emit changed();
}

// Index 0 is the first layer above the background. The selection frame is counted as well, so the
// result need not hold a picture; BitmapAt() filters it out.
BitmapLayer *LayeredCanvas::Layer(int index) const
{
    if (index < 0 || index >= LayerCount())
        return nullptr;
    return m_layers[size_t(index + 1)].get();
}

BitmapLayer *LayeredCanvas::BitmapAt(int index) const
{
    BitmapLayer *l = Layer(index);
    return l && l->isBitmap() ? l : nullptr;
}

int LayeredCanvas::IndexOf(const BitmapLayer *layer) const
{
    // The document is not one of the editors' layers.
    const int i = stackIndex(layer);
    return i > 0 ? i - 1 : -1;
}

// Goes on top of the list without being selected, unlike addLayer(). The reference stays good
// while the list grows, because the list holds pointers to the layers.
BitmapLayer &LayeredCanvas::AddBitmapLayer()
{
    m_layers.push_back(std::make_unique<BitmapLayer>());
    emit changed();
    return *m_layers.back();
}

std::vector<BitmapLayer *> LayeredCanvas::BitmapLayers() const
{
    std::vector<BitmapLayer *> out;
    for (size_t i = 1; i < m_layers.size(); ++i)
        if (m_layers[i]->isBitmap())
            out.push_back(m_layers[i].get());
    return out;
}

// Only forgets the pointer; the list owns the frame and destroys it.
void LayeredCanvas::forgetFrame()
{
    m_frame = nullptr;
    m_drag = DragState::None;
}

void LayeredCanvas::ClearLayers()
{
    // Deselecting comes first, so listeners hear of it while the layers still exist.
    SelectLayer(nullptr);
    keepOnlyBackground();
    emit changed();
}

// Moves the owning pointer, not the layer, so m_current, m_frame and the frame's child stay valid.
// The background cannot be raised.
void LayeredCanvas::BringToFront(BitmapLayer *layer)
{
    const int i = stackIndex(layer);
    if (i <= 0 || i == count() - 1)
        return;
    auto owned = std::move(m_layers[size_t(i)]);
    m_layers.erase(m_layers.begin() + i);
    m_layers.push_back(std::move(owned));
    emit changed();
}

// A current background stands for no selection in the editors.
BitmapLayer *LayeredCanvas::Selected() const
{
    return m_current == m_layers.front().get() ? nullptr : m_current;
}

// Detaches the frame from the old layer, switches m_current and then puts the frame around the new
// layer. Choosing the layer already selected does nothing, not even a signal, and a pointer that
// is not in the list is ignored.
void LayeredCanvas::SelectLayer(BitmapLayer *layer)
{
    if (layer == Selected())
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
    m_current = layer ? layer : m_layers.front().get();
    if (!layer) {
        emit selectionChanged(nullptr);
        return;
    }
    // One frame is made at the first selection and reused afterwards. It is raised each time
    // because layers added since then lie above it.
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
    // The frame holds its own copy of the rectangle, so code that changes the child's location has
    // to update both.
    m_frame->location = layer->location;
    m_frame->visible = true;
    m_frame->mouseSensitive = true;
    m_frame->hook = m_resizeHook;
    emit changed();
    emit selectionChanged(layer);
}

void LayeredCanvas::DeleteSelectedLayer()
{
    BitmapLayer *layer = Selected();
    if (!layer)
        return;
    // Clears m_current and the frame's child before the layer is destroyed. The index is looked up
    // only afterwards, since slots run by the signals may change the list.
    SelectLayer(nullptr);
    const int i = stackIndex(layer);
    if (i > 0)
        m_layers.erase(m_layers.begin() + i);
    emit changed();
}

void LayeredCanvas::SetLayerInterpolation(bool on)
{
    BitmapLayer *l = Selected();
    if (!l)
        return;
    l->resampler = on ? Resampler::Draft : Resampler::Nearest;
    emit changed();
}

void LayeredCanvas::SetLayerOpacity(int alpha)
{
    BitmapLayer *l = Selected();
    if (!l)
        return;
    l->opacity = std::clamp(alpha, 0, 255);
    emit changed();
}

void LayeredCanvas::SetDocumentInterpolation(bool on, bool alsoLayers)
{
    const Resampler r = on ? Resampler::Draft : Resampler::Nearest;
    background().resampler = r;
    // Remembered for FlattenLayers(), which applies the smoothing again after merging.
    m_interpolateLayersToo = alsoLayers;
    if (alsoLayers)
        for (BitmapLayer *l : BitmapLayers())
            l->resampler = r;
    emit changed();
}

// Draws from the bottom up, so later layers cover earlier ones, and leaves out the background and
// the frame. Locations are used as they stand, so `target` must have the document's pixel grid.
void LayeredCanvas::PaintInto(QImage &target) const
{
    for (size_t i = 1; i < m_layers.size(); ++i) {
        const BitmapLayer &l = *m_layers[i];
        if (!l.visible || !l.isBitmap())
            continue;
        StretchDraw(target, l.picture, l.location, l.resampler, l.drawMode, l.opacity);
    }
}

// Paints on a deep copy, so the document and its layers stay as they are, but the selection is
// lost.
QImage LayeredCanvas::RenderFlattenedCopy()
{
    SelectLayer(nullptr);
    QImage out = Document().copy();
    PaintInto(out);
    return out;
}

void LayeredCanvas::FlattenLayers()
{
    SelectLayer(nullptr);
    QImage out = Document().copy();
    // Has to come before keepOnlyBackground(), which destroys the layers being painted.
    PaintInto(out);
    keepOnlyBackground();
    background().picture = out;
    // The calendar editor's choice of smoothing carries over to the new document.
    if (m_interpolateLayersToo)
        SetDocumentInterpolation(DocumentResampler() == Resampler::Draft, true);
    emit changed();
}

void LayeredCanvas::ShiftAllLayers(int dx, int dy)
{
    // The frame is in the list too, so it shifts along with its child; the background stays.
    for (size_t i = 1; i < m_layers.size(); ++i) {
        RealRect &r = m_layers[i]->location;
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    emit changed();
}

void LayeredCanvas::RestoreLayer(int index, const QImage &picture, const RealRect &rect)
{
    BitmapLayer *b = BitmapAt(index);
    if (!b)
        return;
    b->picture = picture.convertToFormat(QImage::Format_ARGB32);
    b->location = rect;
    if (m_frame && m_frame->child == b)
        m_frame->location = rect;
    emit changed();
}

// ---------------------------------------------------------------------------
// Zoom

void LayeredCanvas::SetScale(double scale)
{
    // Written as a negation so that NaN is turned away along with 0 and negative scales.
    if (!(scale > 0))
        return;
    // The document point in the middle of the view stays there: zooming in from
    // the whole page shows its middle, not its top-left corner.
    const QPointF middle(ViewSize().width() / 2.0, ViewSize().height() / 2.0);
    // Must be read before setZoom(), while the mapping still uses the old zoom.
    const QPointF anchor = MapViewPoint(middle);
    m_view.setZoom(scale);
    // The box is current before anyone hears of the new zoom.
    m_scaleText = percentText(roundi(scale * 100));
    // The caret stands just before the percent sign: "150%" has 4 characters, so it is 3.
    m_scaleCaret = int(m_scaleText.size()) - 1;
    // With a view 400 wide, anchor x 300 and scale 2, the new scroll is 300 × 2 - 200 = 400, which
    // puts the anchor back in the middle.
    SetScrollPosition(QPoint(roundi(anchor.x() * scale - middle.x()), roundi(anchor.y() * scale - middle.y())));
    emit scaleChanged(scale);
    emit changed();
}

void LayeredCanvas::ZoomToFit()
{
    if (Document().isNull() || ViewSize().width() <= 0 || ViewSize().height() <= 0)
        return;
    SetScale(pageFitScale(Document().size(), ViewSize()));
}

void LayeredCanvas::ZoomTo100()
{
    SetScale(1);
}

// Percent signs and spaces are dropped wherever they stand, so "1 50 %" is read as 150. Whole
// numbers from 1 to 2000 are accepted.
bool LayeredCanvas::ZoomFromText(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c != QLatin1Char('%') && !c.isSpace())
            digits += c;
    // An empty entry leaves the stored text alone, while other unusable input resets it below.
    if (digits.isEmpty())
        return false;
    bool ok = false;
    int n = digits.toInt(&ok);
    if (!ok)
        n = -1;
    if (n >= 1 && n <= 2000) {
        SetScale(n / 100.0);
        return true;
    }
    // Not a zoom: the box goes back to the current one.
    m_scaleText = percentText(roundi(Scale() * 100));
    m_scaleCaret = int(m_scaleText.size()) - 1;
    return false;
}

// Up makes the picture smaller: scale 1 becomes 1 / 1.1, about 0.91. Each direction checks only
// its own limit, so a scale already below m_minWheelScale is raised to it by a step up.
void LayeredCanvas::WheelZoom(Wheel direction)
{
    double s = Scale();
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
    m_view.setViewport(size, size, 0);
    SetScrollPosition(m_view.scroll());
}

// Depending on the mode, the extent is either the content of the layers or the document's own
// rectangle starting at (0, 0).
QRectF LayeredCanvas::viewExtent() const
{
    if (m_extent == ViewExtent::Layers)
        return QRectF(viewContent());
    return QRectF(QPointF(0, 0), QSizeF(Document().size()));
}

QRectF LayeredCanvas::scrollExtent() const
{
    // The photo view's scroll bars keep the range of the last layout while a
    // layer is dragged or the layers change under them.
    return m_extent == ViewExtent::Layers ? laidOutExtent() : viewExtent();
}

ViewMapping LayeredCanvas::mapping() const
{
    return m_view.mapping(viewExtent());
}

bool LayeredCanvas::setZoomPercent(double percent)
{
    if (!m_view.setZoomPercent(percent))
        return false;
    layOutView();
    return true;
}

void LayeredCanvas::layOutView()
{
    m_laidOut = viewContent();
    scrollTo(m_view.scroll());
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
    // Stops at 1 to pass over the document, which also keeps the unsigned index from wrapping
    // below 0.
    for (size_t i = m_layers.size() - 1; i >= 1; --i) {
        BitmapLayer *l = m_layers[i].get();
        if (!l->visible || !l->isBitmap())
            continue;
        const RealRect &r = l->location;
        // min and max let a rectangle with swapped edges be hit too. The right and bottom edges
        // are exclusive, so of two layers that only touch, one at most is hit.
        if (p.x() >= std::min(r.left, r.right) && p.x() < std::max(r.left, r.right)
            && p.y() >= std::min(r.top, r.bottom) && p.y() < std::max(r.top, r.bottom))
            return l;
    }
    return nullptr;
}

// Corners are tried before the middles of the sides, and those before the inside, so corners win
// on a frame so small that its handles overlap. With a frame from 0 to 100 both ways and `handle`
// 4, (97, 2) is TopRight, (97, 50) is Right and (97, 20) is Move.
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

// Stores the pointer's position and the frame's rectangle, from which each DragTo() starts afresh.
void LayeredCanvas::BeginDrag(DragState drag, const QPointF &p)
{
    if (!m_frame || !m_frame->child || drag == DragState::None)
        return;
    m_drag = drag;
    m_dragStart = p;
    m_dragRect = m_frame->location;
}

// Works from the stored start with the total offset, so rounding and limits do not pile up over
// many mouse moves, and going back to the start point undoes an unconstrained drag.
void LayeredCanvas::DragTo(const QPointF &p, ShiftState shift)
{
    if (m_drag == DragState::None || !m_frame || !m_frame->child)
        return;
    RealRect r = draggedRect(m_dragRect, m_drag, p.x() - m_dragStart.x(), p.y() - m_dragStart.y());
    if (m_frame->hook)
        m_frame->hook(m_dragRect, r, m_drag, shift);
    // Comes after the hook, so the minimum size holds whatever the hook has made of the rectangle.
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

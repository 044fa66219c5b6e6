#pragma once
// LayeredCanvas: the one layered canvas of the program. An ordered stack of
// positioned pictures (BitmapLayer) with layer 0, the background, at the bottom:
// the photo in the main window's view, the document in the text and calendar
// editors. It keeps one current layer, flattens the stack in the two ways the
// program needs (the photo view's 24-bit picture over a matte; the editors'
// 32-bit document with each layer's draw mode and resampler), runs both drags
// (the photo view's layer move and corner resize, the editors' selection frame)
// and holds the view state of both (zoom, scroll position, view size, pan), so
// that point mapping, zoom, scrolling and drags work headless.
//
// It paints nothing on screen; platform/widgets/LayeredImageView shows it. It
// knows nothing of the windows that own it: the layer panel, the scale box and
// the resize rule are reported through signals, plain values and a hook.
//
// Two sets of names live side by side: the photo view's (count, layer(i) with the
// background at 0, current, flatten) and the editors' (Document, LayerCount and
// Layer(i) counting the layers above the document only, Selected, FlattenLayers).
#include "platform/view/BitmapLayer.h"
#include "platform/view/ViewGeometry.h"
#include "platform/view/ViewState.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class LayeredCanvas : public QObject {
    Q_OBJECT
public:
    enum class Wheel { Up, Down }; // up (away from the user) zooms out

    explicit LayeredCanvas(QObject *parent = nullptr);
    // A copy of the layers (sharing their pixels), the current layer, the frame
    // and the view state; no parent, no connections.
    LayeredCanvas(const LayeredCanvas &other);
    LayeredCanvas &operator=(const LayeredCanvas &) = delete;
    ~LayeredCanvas() override;

    // --- the photo view's stack: layer 0 is the background ---
    int count() const { return int(m_layers.size()); }
    BitmapLayer &layer(int i) { return *m_layers.at(size_t(i)); }
    const BitmapLayer &layer(int i) const { return *m_layers.at(size_t(i)); }
    BitmapLayer &background() { return *m_layers.front(); }
    const BitmapLayer &background() const { return *m_layers.front(); }

    int current() const;
    void setCurrent(int i); // out-of-range indices are ignored
    BitmapLayer &currentLayer() { return *m_current; }

    // Back to one empty background layer.
    void clear();
    // Drops every layer above the background; the background becomes current.
    void removeAllButBackground();
    // Removes layer i (> 0); the current layer moves down when needed. Layer 0 stays.
    void removeLayer(int i);
    // Appends an empty layer on top, makes it current and returns its index.
    int addLayer();

    // Sets the picture of layer i and resets its display size to the picture's size.
    void setPicture(int i, const QImage &picture);
    // The background's picture.
    QImage picture() const { return background().picture; }

    // Fills the current layer's picture with a colour (alpha kept opaque).
    void fillCurrent(const QColor &color);

    // The rectangle, in background pixels, that covers the background and every
    // visible layer that is not clipped to it.
    QRect boundingRect() const;

    // Topmost visible, selectable layer whose rectangle contains p; -1 when none.
    int layerAt(const QPoint &p) const;

    // The photo view's flattening: composes every visible layer (opacity, alpha
    // channel, display size, clipping) over the background. Parts of the
    // background that are transparent show `matte`. The result is RGB888 of the
    // background's size. `progress` (optional) gets 0..100.
    QImage flatten(const QColor &matte = Qt::white, const std::function<void(int)> &progress = {}) const;
    // flatten(), the result becomes the only layer (position (0, 0), current).
    void mergeAll(const QColor &matte = Qt::white, const std::function<void(int)> &progress = {});

    // The photo view's layer drag, a move or a corner resize in whole pixels.
    // Starts dragging layer i by `handle` (Move or a corner); false, and no drag,
    // for a locked or unknown layer. Removing layers ends it.
    bool beginLayerDrag(int i, DragState handle);
    // The layer's start rectangle dragged by `delta` picture pixels (draggedLayerRect).
    void dragLayerBy(const QPoint &delta, bool keepProportions);
    void endLayerDrag();
    int draggedLayer() const { return m_layerDrag.layer; } // -1 while none is dragged
    // The extent a view lays out: boundingRect(), frozen while a layer is dragged
    // so that the picture does not re-centre under the mouse.
    QRect viewContent() const { return m_layerDrag.layer >= 0 ? m_layerDrag.content : boundingRect(); }

    // Changes of layers (not of pixels) bump this; views use it to drop caches.
    quint64 revision() const { return m_revision; }
    void touch() { ++m_revision; }

    // --- the editors' document: the background's picture ---
    const QImage &Document() const { return background().picture; }
    void SetDocument(const QImage &picture);    // converted to Format_ARGB32
    void ResizeDocument(int width, int height); // contents undefined until filled
    void FillDocument(QRgb color);
    Resampler DocumentResampler() const { return background().resampler; }

    // --- the editors' layers: above the document, counted from 0 ---
    int LayerCount() const { return count() - 1; }
    BitmapLayer *Layer(int index) const;         // nullptr when out of range
    BitmapLayer *BitmapAt(int index) const;      // nullptr when not a bitmap layer
    int IndexOf(const BitmapLayer *layer) const; // -1 when not in the list
    BitmapLayer &AddBitmapLayer();               // appended at the top
    void ClearLayers();                          // selects none, forgets the frame
    void BringToFront(BitmapLayer *layer);
    std::vector<BitmapLayer *> BitmapLayers() const;

    // --- the editors' selection: the current layer when it is not the document ---
    BitmapLayer *Selected() const;
    SelectionFrame *Frame() const { return m_frame; }
    void SelectLayer(BitmapLayer *layer); // nullptr selects none
    void SetResizeHook(ResizeHook hook) { m_resizeHook = std::move(hook); }
    void DeleteSelectedLayer();
    void SetLayerInterpolation(bool on);
    void SetLayerOpacity(int alpha); // 0..255
    // Smoothing for the document; with `alsoLayers` (the calendar editor) every layer too.
    void SetDocumentInterpolation(bool on, bool alsoLayers = false);
    bool DocumentInterpolationAlsoLayers() const { return m_interpolateLayersToo; }

    // --- the editors' flattening (StretchDraw of every visible layer) ---
    void FlattenLayers();
    QImage RenderFlattenedCopy();
    // Paints the visible layers above the document at 1:1 into `target` (document size, ARGB32).
    void PaintInto(QImage &target) const;
    void ShiftAllLayers(int dx, int dy);
    void RestoreLayer(int index, const QImage &picture, const RealRect &rect);

    // --- the view, shared by both styles ---
    // What the view lays out: the document (the editors) or every layer's extent
    // (the photo view, viewContent()).
    enum class ViewExtent { Document, Layers };
    void setViewExtent(ViewExtent extent) { m_extent = extent; }
    ViewState &view() { return m_view; }
    const ViewState &view() const { return m_view; }
    QRectF viewExtent() const;

    // --- the photo view's zoom, scrolling and pan (its scroll bars follow) ---
    double zoomPercent() const { return m_view.zoomPercent(); }
    // Values <= 0 and the zoom already shown are ignored (false); others are kept
    // within kMinZoom..kMaxZoom, and the view is laid out again.
    bool setZoomPercent(double percent);
    double fitZoomPercent() const { return m_view.fitZoomPercent(boundingRect().size()); }
    // The extent the scroll bars cover becomes viewExtent(); the scroll position is clamped to it.
    void layOutView();
    QRectF laidOutExtent() const { return QRectF(m_laidOut); }

    // --- scrolling, both styles: over the document, or the layers' extent at the last layout ---
    ScrollLayout scrollLayout() const { return m_view.scrollLayout(scrollExtent()); }
    void scrollTo(const QPoint &p) { m_view.setScroll(p, scrollExtent()); } // clamped to the scroll range
    void showAt(const QPointF &picture, const QPointF &viewPoint) { m_view.showAt(picture, viewPoint, scrollExtent()); }
    void beginPan(const QPointF &at) { m_view.beginPan(at); }
    void panTo(const QPointF &at) { m_view.panTo(at, scrollExtent()); }
    void endPan() { m_view.endPan(); }
    bool panning() const { return m_view.panning(); }

    // --- the editors' zoom and view geometry ---
    double Scale() const { return m_view.zoom(); }
    void SetScale(double scale); // also writes the scale box, round(scale × 100)%
    double MinimumScaleOnWheel() const { return m_minWheelScale; }
    void SetMinimumScaleOnWheel(double s) { m_minWheelScale = s; }
    QString ScaleText() const { return m_scaleText; } // the scale box, e.g. "73%"
    int ScaleCaret() const { return m_scaleCaret; }
    void ZoomToFit();
    void ZoomTo100();
    // A zoom box's text: a whole number of per cent, 1..2000, blanks and "%" ignored. True when it
    // named a zoom (now shown); any other text with something in it sets the box back to the zoom.
    bool ZoomFromText(const QString &text);
    void WheelZoom(Wheel direction);

    QSize ViewSize() const { return m_view.viewSize(); }
    void SetViewSize(const QSize &size);
    QPoint ScrollPosition() const { return m_view.scroll(); }
    void SetScrollPosition(const QPoint &p) { scrollTo(p); }
    QSize ScrollRange() const { return scrollLayout().range; } // maximum scroll position per axis
    QPointF DocumentOrigin() const;                            // document (0, 0) in view coordinates
    ViewMapping mapping() const;                               // viewExtent()'s placement in the view
    QRect ViewportRect() const { return QRect(QPoint(0, 0), m_view.viewSize()); }
    QPointF MapViewPoint(const QPointF &viewPoint) const;
    QPointF MapToView(const QPointF &documentPoint) const;

    // --- mouse, in document coordinates ---
    // Topmost visible bitmap layer under the point, or nullptr.
    BitmapLayer *LayerAt(const QPointF &documentPoint) const;
    // Which part of the visible frame is under the point; `handle` is the
    // handle's half size in document pixels.
    DragState HitFrame(const QPointF &documentPoint, double handle) const;
    void BeginDrag(DragState drag, const QPointF &documentPoint);
    void DragTo(const QPointF &documentPoint, ShiftState shift);
    void EndDrag();
    DragState Dragging() const { return m_drag; }

signals:
    void changed(); // document or layers need repainting
    void scaleChanged(double scale);
    void selectionChanged(platform::BitmapLayer *layer); // layer panel: show for a layer, hide for none

private:
    void forgetFrame();
    QRectF scrollExtent() const;
    int stackIndex(const BitmapLayer *layer) const; // -1 when not in the list
    void keepOnlyBackground();

    std::vector<std::unique_ptr<BitmapLayer>> m_layers; // never empty
    BitmapLayer *m_current = nullptr;                   // never null
    bool m_interpolateLayersToo = false;
    SelectionFrame *m_frame = nullptr;
    ResizeHook m_resizeHook;

    ViewState m_view;
    ViewExtent m_extent = ViewExtent::Document;
    QRect m_laidOut; // the extent the view was last laid out for (photo view)
    double m_minWheelScale = 0.2;
    QString m_scaleText = QStringLiteral("100%");
    int m_scaleCaret = 3;

    DragState m_drag = DragState::None;
    QPointF m_dragStart;
    RealRect m_dragRect;
    quint64 m_revision = 0;

    struct LayerDrag {
        int layer = -1;
        DragState handle = DragState::None;
        QRect start;   // the layer's rectangle when the drag began
        QRect content; // the stack's extent then
    };
    LayerDrag m_layerDrag;
};

} // namespace platform

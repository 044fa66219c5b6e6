#pragma once
// The one widget over the layered canvas. The layers, both flattenings, the
// drag geometry and the view state (zoom, scroll position, view size, pan) live
// in platform::LayeredCanvas; this widget only draws them, forwards the mouse,
// keeps its scroll bars in step with the canvas and reports changes. It never
// reads settings and shows no message boxes. It comes in two interaction styles:
//
// Editor, the editing surface of the text and calendar editors (`ImgView`): the
// document is centred while it is smaller than the view and scrolls when it is
// larger; the selection frame is drawn with its eight handles, and dragging it
// moves or resizes the selected layer through the canvas (and so through the
// owning window's resize hook). The wheel zooms within the canvas's wheel floor.
// The mouse is reported through layerPressed, emptyPressed and dragFinished.
//
// Photo, the main window's zoomable photo view (`Imaga`), with layer boxes and
// a rectangle selection; the rest of this block is about it.
//
// Zoom is in percent of device pixels, so 100 % is pixel-exact on high-density
// screens too. The mouse wheel zooms around the cursor; scroll bars appear when
// the picture is larger than the window, and the middle button (or the left one
// when the mouse mode is none) drags the picture around.
//
// Signals:
//  - imageChanged: a picture of the stack was replaced or its pixels changed
//    through this class (load, fill, merge, setPicture, notifyImageChanged);
//  - viewChanged: zoom or scroll position changed;
//  - progress(percent): a long operation is under way; 100 when it ends;
//  - layersChanged: a layer was added, removed, moved or resized with the mouse,
//    or the current layer changed;
//  - selectionChanged: the rectangle selection was made, moved, resized or removed;
//  - keyPressed(key): every key press reaches the owner (Delete removes a decoration there).
#include "platform/view/FrameDrag.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/view/RectSelection.h"
#include "platform/view/ViewGeometry.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <map>
#include <vector>

namespace platform {

class LayeredImageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class MouseMode { None, Select, MoveResizeLayers };
    enum class InteractionStyle { Photo, Editor };

    explicit LayeredImageView(QWidget *parent = nullptr); // the photo style
    explicit LayeredImageView(InteractionStyle style, QWidget *parent = nullptr);
    ~LayeredImageView() override;

    InteractionStyle interactionStyle() const { return m_style; }
    // The editors' name for layers().
    LayeredCanvas &canvas() { return m_layers; }
    const LayeredCanvas &canvas() const { return m_layers; }
    // Editor style: a press that hits no layer selects none (the calendar
    // editor); otherwise the selection stays (the text editor).
    void setSelectNoneOnEmptyPress(bool on) { m_selectNoneOnEmpty = on; }

    static constexpr int kHandleSize = 7; // logical pixels, side of a handle square

    // --- layers ---------------------------------------------------------
    // Direct access; call refresh() (or notifyImageChanged()) after changing it.
    LayeredCanvas &layers() { return m_layers; }
    const LayeredCanvas &layers() const { return m_layers; }
    int layerCount() const { return m_layers.count(); }
    BitmapLayer &layer(int i) { return m_layers.layer(i); }
    const BitmapLayer &layer(int i) const { return m_layers.layer(i); }

    int currentLayer() const { return m_layers.current(); }
    void setCurrentLayer(int i);

    // Back to one empty background layer; removes the selection.
    void clear();
    void removeAllButBackground();
    void removeLayer(int i);
    // A new empty layer on top; it becomes the current layer. Returns its index.
    int addLayer();

    // The displayed picture: layer 0's picture.
    QImage picture() const { return m_layers.background().picture; }
    // Replaces layer 0's picture (display size follows it) and emits imageChanged.
    void setPicture(const QImage &picture);
    void setLayerPicture(int i, const QImage &picture);

    // Loads a file into the current layer. Returns the reader's error text, empty on success;
    // on failure the layer is left as it was.
    QString loadFile(const QString &path);
    // Fills the current layer's picture with a colour.
    void fillCurrent(const QColor &color);
    // Merges every layer into the background as one RGB888 picture.
    void mergeAll();

    void setLayerPosition(int i, const QPoint &position);
    void setLayerSize(int i, const QSize &size);
    void setLayerOpacity(int i, int opacity);
    void setLayerVisible(int i, bool on);
    void setLayerBoxShown(int i, bool on);
    void setLayerClipped(int i, bool on);
    void setLayerLocked(int i, bool on);
    void setLayerSelectable(int i, bool on);

    // Resizing a layer with the mouse keeps its proportions (as if Alt were held).
    void setKeepProportions(bool on) { m_keepProportions = on; }
    bool keepProportions() const { return m_keepProportions; }

    // --- view -----------------------------------------------------------
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);

    double zoom() const { return m_layers.zoomPercent(); }
    // Values <= 0 are ignored; others are kept within kMinZoom..kMaxZoom.
    void setZoom(double percent);
    // The zoom that fits the whole picture with all its layers (see platform::fitZoom).
    double fitZoom() const { return m_layers.fitZoomPercent(); }
    void fitToWindow();
    // The viewport size in device pixels (what fitZoom measures against).
    QSize viewportDeviceSize() const;

    MouseMode mouseMode() const { return m_mouseMode; }
    void setMouseMode(MouseMode mode);

    // Screen (viewport) and picture coordinates.
    QPointF viewportToPicture(const QPointF &p) const;
    QPointF pictureToViewport(const QPointF &p) const;

    // --- rectangle selection (picture pixels, right and bottom exclusive) ----
    bool hasSelection() const { return m_selection.isActive(); }
    QRect selection() const { return m_selection.rect(); }
    void selectRect(int left, int top, int right, int bottom);
    void deselect();
    // Height per width; 0 frees it. The current rectangle stays; the next resize follows it.
    void setSelectionAspectRatio(double heightPerWidth);
    double selectionAspectRatio() const { return m_selection.aspectRatio(); }
    void setSelectionAnimated(bool on);
    void setSelectionMovable(bool on) { m_selection.movable = on; }
    void setSelectionResizable(bool on) { m_selection.resizable = on; }
    void setDarkenOutsideSelection(bool on);
    RectSelection &selectionModel() { return m_selection; }

    // --- notifications ----------------------------------------------------
    // Redraws after direct changes to layers().
    void refresh();
    // For operations that changed layer pixels through layers(): redraw and emit imageChanged.
    void notifyImageChanged();
    // Emits progress(percent) and lets the window repaint; 100 ends it.
    void reportProgress(int percent);

    // The layer box: a solid green rectangle, pen width 2, no fill, one pixel
    // outside the layer's on-screen rectangle on every side.
    static void ImagaDrawLayerBox(QPainter &painter, const QRect &layerOnScreen);

signals:
    void imageChanged();
    void viewChanged();
    void progress(int percent);
    void layersChanged();
    void selectionChanged();
    void keyPressed(int key);
    // Editor style only.
    void layerPressed(platform::BitmapLayer *layer);
    void emptyPressed();
    void dragFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct ScaledCache {
        qint64 key = 0;             // cacheKey() of the layer's picture
        std::vector<QImage> levels; // the picture in 32-bit form (null until needed), then halved again and again
        QSize size;
        QImage image;       // scaled to `size` device pixels
        bool quick = false; // made with fast scaling during a drag
    };

    double deviceRatio() const;
    double scale() const { return m_layers.view().scale(); } // logical screen pixels per picture pixel
    QRect contentRect() const;                               // the picture-pixel area the scroll bars cover
    ViewMapping mapping() const { return m_layers.mapping(); }
    void syncViewport();   // the viewport's sizes, scroll bar width and device ratio into the canvas
    void syncScrollBars(); // the canvas's scroll range and position onto the scroll bars
    void keepViewAcrossContentChange();
    void endLayerDrag();
    QPointF viewportToSelection(const QPointF &p) const;
    void updateScrollBars();
    void setZoomAround(double percent, const QPointF &viewportAnchor);
    void pictureChanged();
    const QImage &scaledPicture(int i, const QSize &deviceSize);
    DragState layerHandleAt(const QPointF &viewportPos, int *layerIndex) const;
    void updateCursor(const QPointF &viewportPos);

    // The editor style (LayeredImageViewEditor.cpp).
    void setUpEditor();
    void editorCanvasChanged();
    QRectF editorFrameRect() const;
    void editorPaint(QPaintEvent *event);
    void editorResize();
    void editorScroll();
    void editorWheel(QWheelEvent *event);
    void editorPress(QMouseEvent *event);
    void editorMove(QMouseEvent *event);
    void editorRelease();

    InteractionStyle m_style = InteractionStyle::Photo;
    LayeredCanvas m_layers;
    RectSelection m_selection;
    QColor m_background{Qt::white};
    MouseMode m_mouseMode = MouseMode::None;
    bool m_keepProportions = false;
    bool m_animated = true;
    bool m_darken = true;
    int m_antsOffset = 0;
    QTimer m_antsTimer;
    std::map<int, ScaledCache> m_cache;

    // mouse drag state
    bool m_dragging = false;
    QPointF m_pressPicture;
    RectSelection::Handle m_selHandle = RectSelection::Handle::None;
    bool m_newSelection = false;

    // editor style
    bool m_selectNoneOnEmpty = false;
    QRectF m_lastFrameRect;
    bool m_syncingBars = false; // the bars are being set from the canvas, not by the user
};

} // namespace platform

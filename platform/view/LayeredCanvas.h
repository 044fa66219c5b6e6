#pragma once
// LayeredCanvas: the editing surface of the text and calendar workspaces.
// One 32-bit document picture (Format_ARGB32) shown at a zoom, with an ordered
// stack of positioned bitmap layers above it, one selected layer with a
// resizable selection frame, and flattening into the document.
//
// This is the model only: it keeps the view's geometry (client size, scroll
// position, centring) so that point mapping and zoom work headless, but it
// paints nothing on screen; platform/widgets/ImgView shows it. It knows nothing of the
// windows that own it: the layer panel, the scale box and the resize rule are
// reported through signals, plain values and a hook.
#include "platform/view/FrameDrag.h"
#include "platform/view/StretchDraw.h"
#include "platform/view/ViewGeometry.h"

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

// Layer tags in use; every other layer has tag 0.
inline constexpr int TextLayerTag = 55;        // the text editor's text layer (at most one)
inline constexpr int CalendarUnderlayTag = 57; // backing under a generated calendar's month grid

// An entry of the layer list.
class CanvasLayer {
public:
    virtual ~CanvasLayer() = default;
    virtual bool isBitmap() const { return false; }

    RealRect location;   // where it is drawn, document pixels
    bool scaled = true;  // follows the zoom
    bool visible = true;
    int tag = 0;
};

class BitmapLayer : public CanvasLayer {
public:
    bool isBitmap() const override { return true; }

    QImage bitmap;                        // Format_ARGB32, stretched to fill `location`
    int masterAlpha = 255;                // 0..255, multiplied into every pixel
    DrawMode drawMode = DrawMode::Blend;
    Resampler resampler = Resampler::Nearest;
};

// The rubber band around the selected layer. Stays in the list hidden and
// deaf to the mouse while nothing is selected.
class SelectionFrame : public CanvasLayer {
public:
    BitmapLayer *child = nullptr;
    bool mouseSensitive = false;
    double minWidth = 1, minHeight = 1;
    ResizeHook hook;
};

class LayeredCanvas : public QObject {
    Q_OBJECT
public:
    enum class Wheel { Up, Down }; // up (away from the user) zooms out

    explicit LayeredCanvas(QObject *parent = nullptr);
    ~LayeredCanvas() override;

    // --- document ---
    const QImage &Document() const { return m_document; }
    void SetDocument(const QImage &picture);      // converted to Format_ARGB32
    void ResizeDocument(int width, int height);   // contents undefined until filled
    void FillDocument(QRgb color);
    Resampler DocumentResampler() const { return m_documentResampler; }

    // --- layers ---
    int LayerCount() const { return int(m_layers.size()); }
    CanvasLayer *Layer(int index) const;           // nullptr when out of range
    BitmapLayer *BitmapAt(int index) const;        // nullptr when not a bitmap layer
    int IndexOf(const CanvasLayer *layer) const;   // -1 when not in the list
    BitmapLayer &AddBitmapLayer();                 // appended at the top
    void ClearLayers();                            // selects none, forgets the frame
    void BringToFront(CanvasLayer *layer);
    std::vector<BitmapLayer *> BitmapLayers() const;

    // --- selection ---
    BitmapLayer *Selected() const { return m_selected; }
    SelectionFrame *Frame() const { return m_frame; }
    void SelectLayer(BitmapLayer *layer);          // nullptr selects none
    void SetResizeHook(ResizeHook hook) { m_resizeHook = std::move(hook); }
    void DeleteSelectedLayer();
    void SetLayerInterpolation(bool on);
    void SetLayerOpacity(int alpha);               // 0..255
    // Smoothing for the document; with `alsoLayers` (the calendar editor) every layer too.
    void SetDocumentInterpolation(bool on, bool alsoLayers = false);
    bool DocumentInterpolationAlsoLayers() const { return m_interpolateLayersToo; }

    // --- merging ---
    void FlattenLayers();
    QImage RenderFlattenedCopy();
    // Paints document and visible layers at 1:1 into `target` (document size, ARGB32).
    void PaintInto(QImage &target) const;
    void ShiftAllLayers(int dx, int dy);
    void RestoreLayer(int index, const QImage &picture, const RealRect &rect);

    // --- zoom and view geometry ---
    double Scale() const { return m_scale; }
    void SetScale(double scale);                  // also writes the scale box, round(scale × 100)%
    double MinimumScaleOnWheel() const { return m_minWheelScale; }
    void SetMinimumScaleOnWheel(double s) { m_minWheelScale = s; }
    QString ScaleText() const { return m_scaleText; } // the scale box, e.g. "73%"
    int ScaleCaret() const { return m_scaleCaret; }
    void ZoomToFit();
    void ZoomTo100();
    void ZoomFromText(const QString &text);
    void WheelZoom(Wheel direction);

    QSize ViewSize() const { return m_viewSize; }
    void SetViewSize(const QSize &size);
    QPoint ScrollPosition() const { return m_scroll; }
    void SetScrollPosition(const QPoint &p);       // clamped to the scroll range
    QSize ScrollRange() const;                     // maximum scroll position per axis
    QPointF DocumentOrigin() const;                // document (0, 0) in view coordinates
    ViewMapping mapping() const;                   // the document's placement in the view
    QRect ViewportRect() const { return QRect(QPoint(0, 0), m_viewSize); }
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
    void changed();                                 // document or layers need repainting
    void scaleChanged(double scale);
    void selectionChanged(platform::BitmapLayer *layer); // layer panel: show for a layer, hide for none

private:
    void forgetFrame();

    QImage m_document;
    Resampler m_documentResampler = Resampler::Nearest;
    bool m_interpolateLayersToo = false;
    std::vector<std::unique_ptr<CanvasLayer>> m_layers;
    BitmapLayer *m_selected = nullptr;
    SelectionFrame *m_frame = nullptr;
    ResizeHook m_resizeHook;

    double m_scale = 1;
    double m_minWheelScale = 0.2;
    QString m_scaleText = QStringLiteral("100%");
    int m_scaleCaret = 3;
    QSize m_viewSize{800, 600};
    QPoint m_scroll{0, 0};

    DragState m_drag = DragState::None;
    QPointF m_dragStart;
    RealRect m_dragRect;
};

} // namespace platform

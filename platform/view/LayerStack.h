#pragma once
// The layer model of the photo view: an ordered list of positioned pictures with
// layer 0 (the background, normally the photo) at the bottom, one current layer,
// and the flattening of the stack into one 24-bit picture.
// It knows nothing about screens, zoom or the mouse; LayeredImageView draws it.
// Coordinates are pixels of the background picture; layer 0 keeps its picture's
// own size and may sit at any position (normally (0, 0)).
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

struct ViewLayer {
    QImage picture;          // RGB888, or ARGB32 for pictures with an alpha channel
    QPoint position;         // left, top in background pixels
    QSize size;              // display size in background pixels; the picture is stretched to it
    int opacity = 255;       // 0 (invisible) .. 255 (opaque)
    bool visible = true;
    bool boxShown = true;    // the view draws the layer box around it
    bool clipped = false;    // drawn only inside the background's rectangle
    bool locked = false;     // the mouse can neither move nor resize it
    bool selectable = true;  // a click can make it the current layer
    int tag = 0;             // free for the caller

    QRect rect() const { return QRect(position, size); }
};

class LayerStack {
public:
    LayerStack(); // one empty background layer, current layer 0

    int count() const { return int(m_layers.size()); }
    ViewLayer &layer(int i) { return m_layers.at(size_t(i)); }
    const ViewLayer &layer(int i) const { return m_layers.at(size_t(i)); }
    ViewLayer &background() { return m_layers.front(); }
    const ViewLayer &background() const { return m_layers.front(); }

    int current() const { return m_current; }
    void setCurrent(int i); // out-of-range indices are ignored
    ViewLayer &currentLayer() { return layer(m_current); }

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
    // The background's picture converted to RGB888 when it has no alpha channel.
    QImage picture() const { return background().picture; }

    // Fills the current layer's picture with a colour (alpha kept opaque).
    void fillCurrent(const QColor &color);

    // The rectangle, in background pixels, that covers the background and every
    // visible layer that is not clipped to it.
    QRect boundingRect() const;

    // Topmost visible, selectable layer whose rectangle contains p; -1 when none.
    int layerAt(const QPoint &p) const;

    // Composes every visible layer (opacity, alpha channel, display size,
    // clipping) over the background. Parts of the background that are
    // transparent show `matte`. The result is RGB888 of the background's size.
    // `progress` (optional) gets 0..100.
    QImage flatten(const QColor &matte = Qt::white,
                   const std::function<void(int)> &progress = {}) const;
    // flatten(), the result becomes the only layer (position (0, 0), current).
    void mergeAll(const QColor &matte = Qt::white, const std::function<void(int)> &progress = {});

    // Changes of layers (not of pixels) bump this; views use it to drop caches.
    quint64 revision() const { return m_revision; }
    void touch() { ++m_revision; }

private:
    std::vector<ViewLayer> m_layers;
    int m_current = 0;
    quint64 m_revision = 0;
};

} // namespace platform

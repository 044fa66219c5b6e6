#pragma once
// One layer of the layered canvas: a picture stretched over a real-valued
// rectangle with the flags that the photo view and the editors read. Layer 0 of
// a canvas is its background (the photo, or the editors' document).
#include "platform/view/FrameDrag.h"
#include "platform/view/StretchDraw.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

class BitmapLayer {
public:
    virtual ~BitmapLayer() = default;
    // False for the selection frame, a layer without a picture.
    virtual bool isBitmap() const { return true; }

    QImage picture;    // RGB888 or ARGB32, stretched to fill `location`
    RealRect location; // where it is drawn, in background pixels
    int opacity = 255; // 0 (invisible) .. 255, multiplied into every pixel
    bool visible = true;
    bool boxShown = true;                     // the photo view draws the layer box around it
    bool clipped = false;                     // drawn only inside the background's rectangle
    bool locked = false;                      // the mouse can neither move nor resize it
    bool selectable = true;                   // a click can make it the current layer
    bool scaled = true;                       // follows the zoom
    int tag = 0;                              // free for the caller
    DrawMode drawMode = DrawMode::Blend;      // the editors' flattening
    Resampler resampler = Resampler::Nearest; // the editors' flattening and display

    // The location in whole pixels, for the photo view, whose layers sit on the pixel grid.
    QPoint position() const { return rect().topLeft(); }
    QSize size() const { return rect().size(); }
    QRect rect() const { return location.rounded(); }
    void setPosition(const QPoint &p);
    void setSize(const QSize &s);
};

// The rubber band around the editors' selected layer. Stays in the list hidden
// and deaf to the mouse while nothing is selected.
class SelectionFrame : public BitmapLayer {
public:
    bool isBitmap() const override { return false; }

    BitmapLayer *child = nullptr;
    bool mouseSensitive = false;
    double minWidth = 1, minHeight = 1;
    ResizeHook hook;
};

} // namespace platform

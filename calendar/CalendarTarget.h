#pragma once
// What the calendar editor's frame and button dialogs work on, headless: the
// target (the selected bitmap layer of the canvas, else the page), the copy
// taken when a dialog opens, and the two operations over it. Every preview
// starts again from that copy, so two previews never stack.
//
// All rounding is to the nearest integer with halves to even.
#include "platform/raster/Bevel.h"
#include "platform/view/LayeredCanvas.h"

#include <QImage>
#include <QString>

namespace calendar {

// The target's pixels (and, for a layer, its index and location) as they were
// when taken.
class TargetCopy {
public:
    // Copies the selected bitmap layer, or the page when none is selected.
    void Take(const platform::LayeredCanvas &canvas);
    // Puts the pixels back; a layer also gets its location back and is selected again.
    void Restore(platform::LayeredCanvas &canvas) const;
    void Drop();

    bool taken() const { return !m_pixels.isNull(); }
    bool isLayer() const { return m_layer >= 0; }
    int layerIndex() const { return m_layer; }
    const QImage &pixels() const { return m_pixels; }
    const platform::RealRect &location() const { return m_location; }

private:
    QImage m_pixels;
    int m_layer = -1;
    platform::RealRect m_location;
    platform::DrawMode m_drawMode = platform::DrawMode::Blend;
};

// The frame thickness in pixels: round(dal / 100 × width).
int frameThickness(int dal, int width);

inline constexpr int kDalMin = 2, kDalMax = 35, kDalDefault = 5;

// The frame dialog's work ("Добавить рамки"): a tiled frame around the target.
// A layer becomes the framed picture at its own pixel scale from the same
// top-left corner; the page grows by 2t on each axis and every layer moves by
// (t, t) with it, and back on cancel.
class FrameSession {
public:
    // On opening: the copy, and t for `dal`.
    void Activate(platform::LayeredCanvas &canvas, int dal);
    // "Просмотр", a tile clicked and "OK": restore, recompute t, frame with the
    // tile (a picture as read; null = none chosen). Empty text on success, else
    // why it failed (the target then stays as restored).
    QString Frame(platform::LayeredCanvas &canvas, const QImage &tile, int dal);
    // "Отмена": the copy back, the layers back by (−t, −t) if a preview moved them.
    void Cancel(platform::LayeredCanvas &canvas);

    int thickness() const { return m_t; }
    int layersShiftedBy() const { return m_shifted; }
    const TargetCopy &target() const { return m_copy; }

private:
    TargetCopy m_copy;
    int m_t = 0;
    int m_shifted = 0; // the layers sit (m_shifted, m_shifted) away from where they were
};

// The button dialog's work ("Эффект кнопки").
class ButtonSession {
public:
    // On opening: the copy; returns the proposed depth round(4800 / target width), 1..16.
    int Activate(platform::LayeredCanvas &canvas);
    // "Просмотр" and "OK": restore, then the bevel rings on the target.
    void Apply(platform::LayeredCanvas &canvas, const platform::raster::ButtonParams &p);
    // "Отмена".
    void Cancel(platform::LayeredCanvas &canvas);
    // The dialog closed: the copy is dropped.
    void Close() { m_copy.Drop(); }

    const TargetCopy &target() const { return m_copy; }

private:
    TargetCopy m_copy;
};

} // namespace calendar

#include "calendar/CalendarTarget.h"

#include "decoration/FrameGenerator.h"
#include "platform/Arith.h"

namespace calendar {

void TargetCopy::Take(const platform::LayeredCanvas &canvas)
{
    m_layer = -1;
    if (const platform::BitmapLayer *l = canvas.Selected()) {
        m_layer = canvas.IndexOf(l);
        m_pixels = l->picture;
        m_location = l->location;
        m_drawMode = l->drawMode;
    } else {
        m_pixels = canvas.Document();
        m_location = {};
    }
}

void TargetCopy::Restore(platform::LayeredCanvas &canvas) const
{
    if (m_pixels.isNull())
        return;
    if (m_layer < 0) {
        canvas.SetDocument(m_pixels);
        return;
    }
    platform::BitmapLayer *l = canvas.BitmapAt(m_layer);
    if (!l)
        return; // the layer went away meanwhile
    l->drawMode = m_drawMode;
    canvas.RestoreLayer(m_layer, m_pixels, m_location);
    canvas.SelectLayer(nullptr);
    canvas.SelectLayer(l);
}

void TargetCopy::Drop()
{
    m_pixels = QImage();
    m_layer = -1;
    m_location = {};
}

int frameThickness(int dal, int width)
{
    return platform::roundi(dal / 100.0 * width);
}

void FrameSession::Activate(platform::LayeredCanvas &canvas, int dal)
{
    m_copy.Take(canvas);
    m_t = frameThickness(dal, m_copy.pixels().width());
    m_shifted = 0;
}

QString FrameSession::Frame(platform::LayeredCanvas &canvas, const QImage &tile, int dal)
{
    Cancel(canvas);
    if (!m_copy.taken())
        return decoration::frametexts::kNoPhoto;
    m_t = frameThickness(dal, m_copy.pixels().width());
    const bool layer = m_copy.isLayer();
    const decoration::FrameResult r = decoration::frameTarget(
        m_copy.pixels(), tile, dal, layer ? decoration::FrameTargetDraw::Blend : decoration::FrameTargetDraw::Copy);
    if (!r.ok())
        return r.error;
    if (!layer) {
        canvas.SetDocument(r.picture);
        canvas.ShiftAllLayers(r.geometry.t, r.geometry.t);
        m_shifted = r.geometry.t;
    } else if (platform::BitmapLayer *l = canvas.BitmapAt(m_copy.layerIndex())) {
        const platform::RealRect &old = m_copy.location();
        const QImage &oldBits = m_copy.pixels();
        platform::RealRect loc = old;
        loc.right = old.left + r.picture.width() * old.width() / oldBits.width();
        loc.bottom = old.top + r.picture.height() * old.height() / oldBits.height();
        l->drawMode = platform::DrawMode::Blend;
        canvas.RestoreLayer(m_copy.layerIndex(), r.picture, loc);
        canvas.SelectLayer(nullptr);
        canvas.SelectLayer(l);
    }
    return {};
}

void FrameSession::Cancel(platform::LayeredCanvas &canvas)
{
    m_copy.Restore(canvas);
    if (m_shifted != 0) {
        canvas.ShiftAllLayers(-m_shifted, -m_shifted);
        m_shifted = 0;
    }
}

int ButtonSession::Activate(platform::LayeredCanvas &canvas)
{
    m_copy.Take(canvas);
    return platform::raster::proposedButtonDepth(m_copy.pixels().width());
}

void ButtonSession::Apply(platform::LayeredCanvas &canvas, const platform::raster::ButtonParams &p)
{
    m_copy.Restore(canvas);
    if (!m_copy.taken())
        return;
    QImage bits = m_copy.pixels();
    platform::raster::buttonEffect(bits, p);
    if (!m_copy.isLayer())
        canvas.SetDocument(bits);
    else if (canvas.BitmapAt(m_copy.layerIndex()))
        canvas.RestoreLayer(m_copy.layerIndex(), bits, m_copy.location());
}

void ButtonSession::Cancel(platform::LayeredCanvas &canvas)
{
    m_copy.Restore(canvas);
}

} // namespace calendar

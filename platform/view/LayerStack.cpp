#include "platform/view/LayerStack.h"

#include <QPainter>
#include <algorithm>

namespace platform {

LayerStack::LayerStack()
{
    clear();
}

void LayerStack::clear()
{
    m_layers.assign(1, ViewLayer{});
    m_current = 0;
    touch();
}

void LayerStack::setCurrent(int i)
{
    if (i < 0 || i >= count())
        return;
    m_current = i;
    touch();
}

void LayerStack::removeAllButBackground()
{
    m_layers.resize(1);
    m_current = 0;
    touch();
}

void LayerStack::removeLayer(int i)
{
    if (i <= 0 || i >= count())
        return;
    m_layers.erase(m_layers.begin() + i);
    if (m_current >= i)
        m_current = std::max(0, m_current - 1);
    touch();
}

int LayerStack::addLayer()
{
    m_layers.push_back(ViewLayer{});
    m_current = count() - 1;
    touch();
    return m_current;
}

void LayerStack::setPicture(int i, const QImage &picture)
{
    if (i < 0 || i >= count())
        return;
    ViewLayer &l = layer(i);
    l.picture = picture;
    l.size = picture.size();
    touch();
}

void LayerStack::fillCurrent(const QColor &color)
{
    QImage &p = currentLayer().picture;
    if (p.isNull())
        return;
    QColor c = color;
    c.setAlpha(255);
    p.fill(c);
    touch();
}

QRect LayerStack::boundingRect() const
{
    const QRect base = background().rect();
    QRect r = base;
    for (int i = 1; i < count(); ++i) {
        const ViewLayer &l = layer(i);
        if (!l.visible || l.size.isEmpty())
            continue;
        r = r.united(l.clipped ? l.rect().intersected(base) : l.rect());
    }
    return r;
}

int LayerStack::layerAt(const QPoint &p) const
{
    for (int i = count() - 1; i >= 0; --i) {
        const ViewLayer &l = layer(i);
        if (l.visible && l.selectable && l.rect().contains(p))
            return i;
    }
    return -1;
}

QImage LayerStack::flatten(const QColor &matte, const std::function<void(int)> &progress) const
{
    const ViewLayer &bg = background();
    if (bg.picture.isNull())
        return {};
    if (progress)
        progress(0);
    // Premultiplied ARGB is what QPainter composes fastest and most exactly.
    QImage canvas(bg.picture.size(), QImage::Format_ARGB32_Premultiplied);
    QColor m = matte;
    m.setAlpha(255);
    canvas.fill(m);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(0, 0, bg.picture);
        // Layer coordinates are relative to the background's origin.
        p.translate(-bg.position);
        // count() is read afresh: the progress callback may let the window run.
        for (int i = 1; i < count(); ++i) {
            const ViewLayer &l = layer(i);
            if (l.visible && l.opacity > 0 && !l.picture.isNull() && !l.size.isEmpty()) {
                p.setOpacity(std::clamp(l.opacity, 0, 255) / 255.0);
                if (l.picture.size() == l.size)
                    p.drawImage(l.position, l.picture);
                else
                    p.drawImage(l.rect(), l.picture);
            }
            if (progress)
                progress(std::min(99, 100 * i / count()));
        }
    }
    QImage result = canvas.convertToFormat(QImage::Format_RGB888);
    if (progress)
        progress(100);
    return result;
}

void LayerStack::mergeAll(const QColor &matte, const std::function<void(int)> &progress)
{
    QImage merged = flatten(matte, progress);
    ViewLayer bg = background();
    bg.picture = merged;
    bg.size = merged.size();
    bg.position = QPoint(0, 0);
    m_layers.assign(1, bg);
    m_current = 0;
    touch();
}

} // namespace platform

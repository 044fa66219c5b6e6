/*
 * Moves a layer's real-valued rectangle with its size kept, or resizes it with its top-left corner
 * kept in place.
 */
#include "platform/view/BitmapLayer.h"

namespace platform {

void BitmapLayer::setPosition(const QPoint &p)
{
    const double w = location.width(), h = location.height();
    location = {double(p.x()), double(p.y()), p.x() + w, p.y() + h};
}

void BitmapLayer::setSize(const QSize &s)
{
    location.right = location.left + s.width();
    location.bottom = location.top + s.height();
}

} // namespace platform

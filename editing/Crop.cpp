#include "editing/Crop.h"

#include "platform/Arith.h"
#include "platform/raster/Geometry.h"

namespace editing {

int cropInset(int width)
{
    return platform::roundi(width * 0.05);
}

QRect initialCropRect(int width, int height)
{
    const int c = cropInset(width);
    if (width - 2 * c <= 0 || height - 2 * c <= 0)
        return {};
    return QRect(QPoint(c, c), QSize(width - 2 * c, height - 2 * c));
}

double presetRatio(int index, bool asPortrait)
{
    if (index < 0 || index >= int(kProportionPresets.size()))
        return 0.0;
    const ProportionPreset &p = kProportionPresets[size_t(index)];
    return asPortrait ? p.portrait : p.landscape;
}

QImage cropPhoto(const QImage &photo, const QRect &rect)
{
    const QRect inside = rect.intersected(photo.rect());
    if (inside.isEmpty())
        return photo.copy();
    return platform::raster::crop(photo, inside);
}

} // namespace editing

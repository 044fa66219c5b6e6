#include "editing/Crop.h"

#include "platform/Arith.h"
#include "platform/raster/Geometry.h"

#include <algorithm>
#include <cmath>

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

platform::Proportion presetRatio(int index, bool asPortrait)
{
    if (index < 0 || index >= int(kProportionPresets.size()))
        return {};
    const ProportionPreset &p = kProportionPresets[size_t(index)];
    return asPortrait ? p.portrait : p.landscape;
}

QRect proportionedCropRect(const QSize &picture, const QRect &old, const platform::Proportion &ratio)
{
    if (picture.isEmpty())
        return {};
    if (ratio.isFree())
        return old;
    const QSize size = platform::largestInRatio(ratio, picture);
    const QRect around = old.isEmpty() ? QRect(QPoint(0, 0), picture) : old;
    const auto place = [](int start, int oldLength, int length, int room) {
        const int centred = start + int(std::floor((oldLength - length) / 2.0));
        return std::clamp(centred, 0, room - length);
    };
    return QRect(QPoint(place(around.left(), around.width(), size.width(), picture.width()),
                        place(around.top(), around.height(), size.height(), picture.height())),
                 size);
}

QImage cropPhoto(const QImage &photo, const QRect &rect)
{
    const QRect inside = rect.intersected(photo.rect());
    if (inside.isEmpty())
        return photo.copy();
    return platform::raster::crop(photo, inside);
}

} // namespace editing

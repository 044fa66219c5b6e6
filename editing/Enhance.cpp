#include "editing/Enhance.h"

#include "platform/Arith.h"
#include "platform/raster/Color.h"
#include "platform/raster/Reduce.h"
#include "platform/raster/Resample.h"
#include "platform/raster/filters/AutoLevels.h"
#include "platform/raster/filters/Wallis.h"

#include <algorithm>

namespace editing {

namespace raster = platform::raster;

QSize enhanceThumbnailSize(QSize picture)
{
    if (picture.isEmpty())
        return {};
    const int side = kEnhanceThumbnailSide;
    if (picture.height() > picture.width())
        return {std::max(1, platform::roundi(double(picture.width()) * side / picture.height())), side};
    return {side, std::max(1, platform::roundi(double(picture.height()) * side / picture.width()))};
}

QImage enhanceThumbnail(const QImage &photo)
{
    const QSize s = enhanceThumbnailSize(photo.size());
    if (s.isEmpty())
        return {};
    return raster::stretch(raster::toRgb24(photo), s.width(), s.height(), raster::Resampler::Linear);
}

QImage enhanceVariant(const QImage &photo, int variant)
{
    const QImage img = raster::toRgb24(photo);
    switch (variant) {
    case 1:
        return raster::brightnessContrastSaturation(img, {0, 0, 45});
    case 2:
        return raster::autoWhiteBalance(img);
    case 3:
        return raster::equalizeHistogram(img);
    case 4:
        return raster::autoEnhance(img, {60, 20, 25, 2});
    case 5:
        return raster::wallis(img, {2, 2, 50, 50, 50, 10, 50, 0});
    default:
        return img.copy();
    }
}

} // namespace editing

#include "editing/Resize.h"

#include "editing/Controls.h"
#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Reduce.h"

#include <algorithm>
#include <cstdint>

namespace editing {

double resizeRatio(int width, int height)
{
    return height > 0 ? double(width) / height : 0.0;
}

int coupledHeight(int width, double ratio)
{
    if (ratio <= 0)
        return width;
    return std::max(1, platform::roundi(width / ratio));
}

int coupledWidth(int height, double ratio)
{
    if (ratio <= 0)
        return height;
    return std::max(1, platform::roundi(height * ratio));
}

bool resizeSizeAllowed(int width, int height)
{
    const platform::PictureLimits limits = platform::pictureLimits();
    return width >= 1 && height >= 1 && width <= limits.maxWidth && height <= limits.maxHeight
           && std::int64_t(width) * height <= limits.maxPixels;
}

QImage resizePhoto(const QImage &photo, const ResizeParams &p)
{
    if (!controls::DW.contains(p.DW) || !controls::DH.contains(p.DH) || !resizeSizeAllowed(p.DW, p.DH)
        || p.ResFilter < 0 || p.ResFilter >= int(kResizeFilters.size()))
        return {};
    return platform::raster::resample(platform::raster::toRgb24(photo), p.DW, p.DH,
                                      kResizeFilters[size_t(p.ResFilter)].filter);
}

} // namespace editing

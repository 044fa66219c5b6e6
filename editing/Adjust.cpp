#include "editing/Adjust.h"

#include "editing/Crop.h"
#include "platform/raster/Color.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Reduce.h"

namespace editing {

namespace raster = platform::raster;

QImage editPhoto(const QImage &photo, const EditParams &p)
{
    const QImage source = raster::toRgb24(photo);
    switch (p.tab) {
    case EditTab::Brightness:
        return raster::brightnessContrastSaturation(source, {p.EBrid, p.ECont, p.ESat});
    case EditTab::Hues:
        return raster::hslShift(source, {double(p.EHue), 0, p.ELight});
    case EditTab::Colors:
        return raster::addChannels(source, {p.ERed, p.EGreen, p.EBlue});
    case EditTab::Rotate:
        return p.ALV == 0 ? source.copy() : raster::rotate(source, p.ALV, p.background);
    case EditTab::Crop:
        return cropPhoto(source, p.cropRect);
    }
    return source.copy();
}

} // namespace editing

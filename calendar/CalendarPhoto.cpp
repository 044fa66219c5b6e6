#include "calendar/CalendarPhoto.h"

#include "platform/Arith.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayeredCanvas.h"

#include <cmath>
#include <cstdlib>

namespace calendar {

CroppedPhoto CropPhotoToArea(const QImage &photo, TRect area)
{
    CroppedPhoto out;
    const int Wr = std::abs(area.Right - area.Left), Hr = std::abs(area.Bottom - area.Top);
    if (photo.isNull() || Wr == 0 || Hr == 0)
        return out;
    const double p = double(photo.width()) / photo.height();
    const double q = double(Wr) / Hr;
    if (p == q) {
        out.picture = photo.convertToFormat(QImage::Format_ARGB32);
        out.scaled = photo.size();
        return out;
    }
    // Nearest sampling picks the same pixels in any format: scale first, convert only the window.
    const QImage &src = photo;
    const int sw = p >= q ? std::max(1, platform::roundi(Hr * p)) : Wr;
    const int sh = p >= q ? Hr : std::max(1, platform::roundi(Wr / p));
    const QImage scaled = platform::raster::stretch(src, sw, sh, platform::raster::Resampler::Nearest);
    out.scaled = QSize(sw, sh);
    out.offset = QPoint(platform::roundi(std::abs(sw - Wr) / 2.0), platform::roundi(std::abs(sh - Hr) / 2.0));
    out.picture = scaled.copy(out.offset.x(), out.offset.y(), Wr, Hr).convertToFormat(QImage::Format_ARGB32);
    return out;
}

CroppedPhoto InsertCalendarPhoto(platform::LayeredCanvas &canvas, TRect area, const QImage &photo)
{
    if (area.IsZero())
        return {};
    CroppedPhoto crop = CropPhotoToArea(photo, area);
    if (crop.picture.isNull())
        return crop;
    platform::BitmapLayer &layer = canvas.AddBitmapLayer();
    layer.picture = crop.picture;
    layer.drawMode = platform::DrawMode::Blend;
    layer.resampler = platform::Resampler::Nearest;
    layer.scaled = true;
    layer.location = platform::RealRect::fromEdges(area.Left, area.Top, area.Right, area.Bottom);
    return crop;
}

} // namespace calendar

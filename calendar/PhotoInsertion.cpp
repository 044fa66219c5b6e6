#include "calendar/PhotoInsertion.h"

#include "decoration/FrameGenerator.h"
#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayeredCanvas.h"

#include <QFileInfo>
#include <cmath>
#include <cstdint>

namespace calendar {

void maskPhoto(QImage &picture, const QImage &mask)
{
    if (picture.isNull() || mask.isNull())
        return;
    const QImage m =
        platform::raster::stretch(mask, picture.width(), picture.height(), platform::raster::Resampler::Draft);
    platform::raster::intensityToAlpha(picture, m);
}

QImage framePhotoPicture(const QImage &photo, const QImage &tile, int percent)
{
    const decoration::FrameResult r = decoration::GenerateFrame(photo, tile, {percent, true, false});
    return r.ok() ? r.picture.convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage framePagePicture(const QImage &page, const QImage &tile, int percent)
{
    const decoration::FrameResult r = decoration::GenerateFrame(page, tile, {percent, false, false});
    return r.ok() ? r.picture.convertToFormat(QImage::Format_ARGB32) : QImage();
}

namespace {

// A file the user named and that is there; the initial "MaskFile" / "PhotoFrame" are not.
bool existingFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QImage readOrNull(const QString &path)
{
    return platform::readPicture(path).image;
}

} // namespace

InsertResult InsertPhoto(platform::LayeredCanvas &canvas, const TRect &area, const QImage &photo, const PhotoParams &p)
{
    InsertResult res;
    res.rect = area;
    if (area.IsZero() || area.Width() == 0 || area.Height() == 0)
        return res;

    const bool frameAllowed = p.decoration == PhotoDecoration::Frame;
    if (!photo.isNull()) {
        const int before = canvas.LayerCount();
        const CroppedPhoto crop = InsertCalendarPhoto(canvas, area, photo);
        if (canvas.LayerCount() > before) {
            platform::BitmapLayer &layer = *canvas.BitmapAt(canvas.LayerCount() - 1);
            res.inserted = true;
            res.scaled = crop.scaled;
            res.offset = crop.offset;
            if (p.decoration == PhotoDecoration::Mask) {
                const QImage mask = existingFile(p.maskFile) ? readOrNull(p.maskFile) : QImage();
                if (mask.isNull()) {
                    res.messages << kChooseMask;
                    return res; // unmasked, unselected, unframed
                }
                maskPhoto(layer.picture, mask);
            }
            canvas.SelectLayer(&layer);
        }
    }

    if (frameAllowed) {
        const QImage tile = existingFile(p.frameTile) ? readOrNull(p.frameTile) : QImage();
        if (tile.isNull()) {
            res.messages << kChooseFrame;
            return res;
        }
        if (platform::BitmapLayer *layer = canvas.Selected()) {
            layer->opacity = 255;
            const QImage framed = framePhotoPicture(layer->picture, tile, p.framePercent);
            if (!framed.isNull())
                layer->picture = framed;
        } else {
            const QImage framed = framePagePicture(canvas.Document(), tile, p.framePercent);
            if (!framed.isNull()) {
                // The calendar's layers move with the page into the frame, or they would
                // land t pixels up and left of the background they were laid out on.
                const int t = (framed.width() - canvas.Document().width()) / 2;
                canvas.SetDocument(framed);
                canvas.ShiftAllLayers(t, t);
                res.pageFramed = true;
            }
        }
    }
    return res;
}

} // namespace calendar

#include "calendar/PhotoInsertion.h"

#include "decoration/FrameGenerator.h"
#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Resample.h"
#include "text/LayeredCanvas.h"

#include <QFileInfo>
#include <cmath>
#include <cstdint>

namespace calendar {

PhotoCrop photoCropGeometry(QSize photo, QSize area)
{
    PhotoCrop c;
    const int pw = photo.width(), ph = photo.height();
    const int Wr = std::abs(area.width()), Hr = std::abs(area.height());
    if (pw <= 0 || ph <= 0 || Wr <= 0 || Hr <= 0)
        return c;
    // p = q compared in integers: a ratio that agrees on paper agrees here.
    if (std::int64_t(pw) * Hr == std::int64_t(Wr) * ph) {
        c.scaled = photo;
        return c;
    }
    c.whole = false;
    const double p = double(pw) / ph, q = double(Wr) / Hr;
    if (p >= q)
        c.scaled = QSize(platform::roundi(Hr * p), Hr);
    else
        c.scaled = QSize(Wr, platform::roundi(Wr / p));
    c.offset = QPoint(platform::roundi(std::abs(c.scaled.width() - Wr) / 2.0),
                      platform::roundi(std::abs(c.scaled.height() - Hr) / 2.0));
    return c;
}

QImage cropPhotoToArea(const QImage &photo, QSize area, PhotoCrop *geometry)
{
    const PhotoCrop c = photoCropGeometry(photo.size(), area);
    if (geometry)
        *geometry = c;
    if (photo.isNull() || c.scaled.isEmpty())
        return {};
    if (c.whole)
        return photo.convertToFormat(QImage::Format_ARGB32);
    const QImage scaled =
        platform::raster::stretch(photo, c.scaled.width(), c.scaled.height(), platform::raster::Resampler::Nearest);
    if (scaled.isNull())
        return {};
    return scaled.copy(c.offset.x(), c.offset.y(), std::abs(area.width()), std::abs(area.height()))
        .convertToFormat(QImage::Format_ARGB32);
}

void maskPhoto(QImage &picture, const QImage &mask)
{
    if (picture.isNull() || mask.isNull())
        return;
    const QImage m = platform::raster::stretch(mask, picture.width(), picture.height(), platform::raster::Resampler::Draft);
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

InsertResult InsertPhoto(text::LayeredCanvas &canvas, const TRect &area, const QImage &photo, const PhotoParams &p)
{
    InsertResult res;
    res.rect = area;
    if (area.IsZero() || area.Width() == 0 || area.Height() == 0)
        return res;

    bool frameAllowed = p.decoration == PhotoDecoration::Frame;
    if (!photo.isNull()) {
        QImage picture = cropPhotoToArea(photo, QSize(area.Width(), area.Height()), &res.crop);
        if (!picture.isNull()) {
            text::BitmapLayer &layer = canvas.AddBitmapLayer();
            layer.bitmap = picture;
            layer.location = text::RealRect::fromEdges(std::min(area.Left, area.Right), std::min(area.Top, area.Bottom),
                                                       std::max(area.Left, area.Right), std::max(area.Top, area.Bottom));
            layer.drawMode = text::DrawMode::Blend;
            layer.resampler = text::Resampler::Nearest;
            res.inserted = true;
            if (p.decoration == PhotoDecoration::Mask) {
                const QImage mask = existingFile(p.maskFile) ? readOrNull(p.maskFile) : QImage();
                if (mask.isNull()) {
                    res.messages << kChooseMask;
                    return res; // unmasked, unselected, unframed
                }
                maskPhoto(layer.bitmap, mask);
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
        if (text::BitmapLayer *layer = canvas.Selected()) {
            layer->masterAlpha = 255;
            const QImage framed = framePhotoPicture(layer->bitmap, tile, p.framePercent);
            if (!framed.isNull())
                layer->bitmap = framed;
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

#include "decoration/TemplatePreview.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/FrameGenerator.h"
#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayeredCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

namespace decoration {

QString templateMaskFile(TemplateKind kind, const QString &picture)
{
    return catalogueMaskPath(picture, kind == TemplateKind::Collage ? MaskRule::InMask : MaskRule::AppendJpeg);
}

LoadedTemplate loadTemplate(TemplateKind kind, const QString &file, bool portFrame)
{
    LoadedTemplate t;
    t.kind = kind;
    t.file = file;
    if (file.isEmpty()) {
        t.error = texts::kChooseTemplate;
        return t;
    }
    const QString shownName = QDir::toNativeSeparators(file);
    const platform::ReadResult picture = platform::readPicture(file);
    if (!picture.ok()) {
        t.error = texts::kTemplateUnreadable.arg(shownName, picture.error);
        return t;
    }
    const QString maskFile = templateMaskFile(kind, file);
    if (!QFileInfo(maskFile).isFile()) {
        t.error = texts::kMaskMissing.arg(QDir::toNativeSeparators(maskFile));
        return t;
    }
    const platform::ReadResult mask = platform::readPicture(maskFile);
    if (!mask.ok()) {
        t.error = texts::kMaskUnreadable.arg(QDir::toNativeSeparators(maskFile), mask.error);
        return t;
    }

    QImage pic = picture.image;
    QImage m = mask.image;
    if (kind == TemplateKind::FrameTemplate && portFrame) {
        pic = platform::raster::rotate90CounterClockwise(pic);
        m = platform::raster::rotate90CounterClockwise(m);
    }
    if (m.size() != pic.size())
        m = platform::raster::stretch(m, pic.width(), pic.height(), platform::raster::Resampler::Linear);
    platform::raster::ApplyMaskAlpha(pic, m);
    t.picture = pic;
    if (kind == TemplateKind::Collage)
        t.window = readCollageDescriptor(file);
    return t;
}

QRect cardPhotoRect(QSize photo, QSize card)
{
    if (photo.isEmpty() || card.isEmpty())
        return {};
    // rp = pw / ph and rc = cw / ch are compared and applied as exact fractions:
    // in floating point a side that is exactly a half (1200 × 953 / 480 = 2382.5)
    // can come out a hair above it and round the wrong way.
    const std::int64_t pw = photo.width(), ph = photo.height(), cw = card.width(), ch = card.height();
    const auto ratio = [](std::int64_t num, std::int64_t den) { return platform::roundi(double(num) / double(den)); };
    int w, h;
    if (cw * ph > pw * ch) { // rc > rp
        h = std::max(1, ratio(ch * 9, 10));
        w = std::max(1, ratio(h * pw, ph));
    } else {
        w = std::max(1, ratio(cw * 9, 10));
        h = std::max(1, ratio(w * ph, pw));
    }
    return QRect(platform::roundi((card.width() - w) / 2.0), platform::roundi((card.height() - h) / 2.0), w, h);
}

QRect templatePhotoRect(const LoadedTemplate &t, QSize photo)
{
    if (t.kind == TemplateKind::Collage)
        return collagePhotoRect(photo, t.window);
    return cardPhotoRect(photo, t.picture.size());
}

QRect keepPhotoProportions(const QRect &start, const QRect &wanted)
{
    if (start.isEmpty() || wanted.isEmpty())
        return wanted;
    int w = wanted.width(), h = wanted.height();
    const double ratio = double(start.height()) / start.width();
    // Kept far below the int range whatever the proportions.
    const auto side = [](double v) { return std::clamp(platform::roundi(std::min(v, 1e8)), 1, 100'000'000); };
    if (double(w) * ratio >= h)
        h = side(w * ratio);
    else
        w = side(h / ratio);
    return QRect(wanted.topLeft(), QSize(w, h));
}

void buildTemplateLayers(platform::LayeredCanvas &stack, const QImage &photo, const LoadedTemplate &t,
                         const QRect &photoRect)
{
    stack.clear();
    QImage canvas(t.picture.size(), QImage::Format_RGB888);
    canvas.fill(Qt::white);
    stack.setPicture(0, canvas);
    platform::BitmapLayer &bg = stack.background();
    bg.setPosition(QPoint(0, 0));
    bg.selectable = false;
    bg.locked = false;
    bg.boxShown = true;

    const int photoIndex = stack.addLayer();
    stack.setPicture(photoIndex,
                     photo.format() == QImage::Format_RGB888 ? photo : photo.convertToFormat(QImage::Format_RGB888));
    platform::BitmapLayer &p = stack.layer(photoIndex);
    const QRect place = photoRect.isEmpty() ? templatePhotoRect(t, photo.size()) : photoRect;
    p.setPosition(place.topLeft());
    p.setSize(place.size());
    p.clipped = true;

    const int templateIndex = stack.addLayer();
    stack.setPicture(templateIndex, t.picture);
    platform::BitmapLayer &c = stack.layer(templateIndex);
    c.setPosition(QPoint(0, 0));
    c.selectable = false;
    c.locked = true;
    c.opacity = kTemplatePreviewOpacity;

    stack.setCurrent(photoIndex);
    stack.touch();
}

bool hasTemplateLayers(const platform::LayeredCanvas &stack)
{
    return stack.count() >= kTemplateLayerCount;
}

bool makeTemplateOpaque(platform::LayeredCanvas &stack)
{
    if (!hasTemplateLayers(stack))
        return false;
    stack.layer(kTemplateLayer).opacity = 255;
    stack.touch();
    return true;
}

QImage photoPictureForApply(const platform::BitmapLayer &photo)
{
    const QSize size = photo.size();
    if (photo.picture.isNull() || size.isEmpty() || size.width() >= photo.picture.width()
        || size.height() >= photo.picture.height())
        return {};
    return platform::raster::stretch(photo.picture, size.width(), size.height(), platform::raster::Resampler::Linear);
}

QImage flattenTemplate(const platform::LayeredCanvas &stack, const std::function<void(int)> &progress)
{
    if (!hasTemplateLayers(stack))
        return {};
    platform::LayeredCanvas opaque = stack; // shares the pixels
    makeTemplateOpaque(opaque);
    platform::BitmapLayer &photo = opaque.layer(kPhotoLayer);
    if (QImage shrunk = photoPictureForApply(photo); !shrunk.isNull())
        photo.picture = shrunk; // the display size stays
    return opaque.flatten(Qt::white, progress);
}

TemplateResult decorateWithTemplate(const QImage &photo, const LoadedTemplate &t, const QRect &photoRect)
{
    TemplateResult r;
    if (!t.ok()) {
        r.error = t.error.isEmpty() ? texts::kChooseTemplate : t.error;
        return r;
    }
    if (photo.isNull()) {
        r.error = frametexts::kNoPhoto;
        return r;
    }
    platform::LayeredCanvas stack;
    buildTemplateLayers(stack, photo, t, photoRect);
    r.photoRect = stack.layer(kPhotoLayer).rect();
    r.picture = flattenTemplate(stack);
    return r;
}

} // namespace decoration

#include "decoration/TemplatePreview.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/FrameGenerator.h"
#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayerStack.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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
    const double rp = double(photo.width()) / photo.height();
    const double rc = double(card.width()) / card.height();
    int w, h;
    if (rc > rp) {
        h = std::max(1, platform::roundi(card.height() * kCardFitShare));
        w = std::max(1, platform::roundi(h * rp));
    } else {
        w = std::max(1, platform::roundi(card.width() * kCardFitShare));
        h = std::max(1, platform::roundi(w / rp));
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
    if (double(w) * ratio >= h)
        h = std::max(1, platform::roundi(w * ratio));
    else
        w = std::max(1, platform::roundi(h / ratio));
    return QRect(wanted.topLeft(), QSize(w, h));
}

void buildTemplateLayers(platform::LayerStack &stack, const QImage &photo, const LoadedTemplate &t, const QRect &photoRect)
{
    stack.clear();
    QImage canvas(t.picture.size(), QImage::Format_RGB888);
    canvas.fill(Qt::white);
    stack.setPicture(0, canvas);
    platform::ViewLayer &bg = stack.background();
    bg.position = QPoint(0, 0);
    bg.selectable = false;
    bg.locked = false;
    bg.boxShown = true;

    const int photoIndex = stack.addLayer();
    stack.setPicture(photoIndex, photo.format() == QImage::Format_RGB888 ? photo
                                                                        : photo.convertToFormat(QImage::Format_RGB888));
    platform::ViewLayer &p = stack.layer(photoIndex);
    const QRect place = photoRect.isEmpty() ? templatePhotoRect(t, photo.size()) : photoRect;
    p.position = place.topLeft();
    p.size = place.size();
    p.clipped = true;

    const int templateIndex = stack.addLayer();
    stack.setPicture(templateIndex, t.picture);
    platform::ViewLayer &c = stack.layer(templateIndex);
    c.position = QPoint(0, 0);
    c.selectable = false;
    c.locked = true;
    c.opacity = kTemplatePreviewOpacity;

    stack.setCurrent(photoIndex);
    stack.touch();
}

bool hasTemplateLayers(const platform::LayerStack &stack)
{
    return stack.count() >= kTemplateLayerCount;
}

bool makeTemplateOpaque(platform::LayerStack &stack)
{
    if (!hasTemplateLayers(stack))
        return false;
    stack.layer(kTemplateLayer).opacity = 255;
    stack.touch();
    return true;
}

QImage flattenTemplate(const platform::LayerStack &stack, const std::function<void(int)> &progress)
{
    if (!hasTemplateLayers(stack))
        return {};
    platform::LayerStack opaque = stack; // shares the pixels
    makeTemplateOpaque(opaque);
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
    platform::LayerStack stack;
    buildTemplateLayers(stack, photo, t, photoRect);
    r.photoRect = stack.layer(kPhotoLayer).rect();
    r.picture = flattenTemplate(stack);
    return r;
}

} // namespace decoration

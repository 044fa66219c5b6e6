#include "decoration/Mask.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ShapeFiles.h"
#include "platform/Arith.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Resample.h"
#include "platform/raster/filters/SoftShadow.h"

namespace decoration {

namespace raster = platform::raster;

int maskMargin(int maskWidth)
{
    return platform::roundi(maskWidth / 100.0);
}

QImage frameMaskPicture(const QImage &mask)
{
    if (mask.isNull())
        return {};
    const int e = maskMargin(mask.width());
    return raster::resizeCanvas(mask, mask.width() + e, mask.height() + e, qRgb(0, 0, 0));
}

ShadowGeometry maskShadowGeometry(QSize photo, MaskShadow kind)
{
    const int sum = photo.width() + photo.height();
    switch (kind) {
    case MaskShadow::Shadow: {
        const int g = platform::roundi(sum / 120.0);
        return {g, platform::roundi(g * 0.8)};
    }
    case MaskShadow::Full:
        return {platform::roundi(sum / 90.0), 0};
    case MaskShadow::None:
        break;
    }
    return {};
}

MaskResult maskPhoto(const QImage &photo, const QImage &mask, const MaskParams &p,
                     const std::function<void(int)> &progress)
{
    MaskResult r;
    if (photo.isNull()) {
        r.error = texts::kNoPhoto;
        return r;
    }
    if (mask.isNull()) {
        r.error = texts::kNoMasks;
        return r;
    }
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    const int w = photo.width(), h = photo.height();
    r.margin = maskMargin(mask.width());
    r.shadow = maskShadowGeometry(photo.size(), p.shadow);

    const QImage m = raster::stretch(frameMaskPicture(mask), w, h, raster::Resampler::Linear);
    report(20);
    QImage shape = photo.convertToFormat(QImage::Format_ARGB32);
    if (m.isNull() || shape.isNull()) {
        r.error = texts::kNoMemory;
        return r;
    }
    raster::ApplyMaskAlpha(shape, m);
    report(40);

    QPoint at(0, 0);
    if (p.shadow != MaskShadow::None) {
        raster::SoftShadowParams sp;
        sp.radius = r.shadow.radius;
        sp.dx = sp.dy = r.shadow.offset;
        sp.intensity = 100;
        sp.color = qRgb(0, 0, 0);
        shape = raster::softShadow(shape, sp, &at);
    }
    report(70);

    // The photo stays at (0, 0); the enlarged shadow layer is clipped to it.
    QImage out(w, h, QImage::Format_RGB888);
    if (out.isNull() || shape.isNull()) {
        r.error = texts::kNoMemory;
        return r;
    }
    raster::fill(out, p.fill | 0xff000000u);
    raster::compositeOver(out, shape, {QRect(-at, shape.size())});
    report(100);
    r.picture = out;
    return r;
}

QImage loadMask(const QString &path, QString *error)
{
    return readShapePicture(path, texts::kMaskFileUnreadable, error);
}

} // namespace decoration

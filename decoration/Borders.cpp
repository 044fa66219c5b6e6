#include "decoration/Borders.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ShapeFiles.h"
#include "platform/Arith.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Paint.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/SoftShadow.h"

#include <cstdint>

namespace decoration {

namespace raster = platform::raster;

namespace {

constexpr int kMinMargin = 5;
constexpr int kMaxMargin = 95;

bool marginInRange(int m)
{
    return m >= kMinMargin && m <= kMaxMargin;
}

} // namespace

int borderMargin(int photoWidth, int setting)
{
    // W × m / 400 as one exact quotient: W × (m / 400.0) misses exact halves
    // (300 × 14 / 400 = 10.5 must round to 10).
    return platform::roundi(double(std::int64_t(photoWidth) * setting) / 400.0);
}

BorderGeometry borderGeometry(QSize photo, const BorderParams &p)
{
    BorderGeometry g;
    const int w = photo.width(), h = photo.height();
    g.top = borderMargin(w, p.top);
    g.bottom = borderMargin(w, p.bottom);
    g.right = borderMargin(w, p.right);
    g.left = borderMargin(w, p.left);
    g.result = QSize(w + g.left + g.right, h + g.top + g.bottom);
    g.photo = QPoint(g.left, g.top);
    switch (p.shadow) {
    case BorderShadow::Right:
        g.shadowRadius = platform::roundi((w + h) / 120.0);
        g.shadowOffset = platform::roundi(g.shadowRadius * 0.8);
        break;
    case BorderShadow::Full:
        g.shadowRadius = platform::roundi((w + h) / 80.0);
        break;
    case BorderShadow::None:
        break;
    }
    if (p.outline)
        g.lines = platform::roundi(w / 800.0) + 1;
    if (p.useTexture && p.blurTexture)
        g.textureBlur = g.result.width() / 300.0;
    return g;
}

BorderResult addBorders(const QImage &photo, const BorderParams &p, const std::function<void(int)> &progress)
{
    BorderResult r;
    if (photo.isNull()) {
        r.error = texts::kNoPhoto;
        return r;
    }
    if (!marginInRange(p.top) || !marginInRange(p.bottom) || !marginInRange(p.right) || !marginInRange(p.left)) {
        r.error = texts::kBadMargin;
        return r;
    }
    if (p.useTexture && p.texture.isNull()) {
        r.error = texts::kNoTexture;
        return r;
    }
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    r.geometry = borderGeometry(photo.size(), p);
    const BorderGeometry &g = r.geometry;

    QImage out(g.result, QImage::Format_RGB888);
    QImage picture = photo.format() == QImage::Format_RGB888 ? photo : photo.convertToFormat(QImage::Format_RGB888);
    if (out.isNull() || picture.isNull()) {
        r.error = texts::kNoMemory;
        return r;
    }
    if (p.useTexture) {
        raster::TileTexture(p.texture.convertToFormat(QImage::Format_RGB888), out);
        report(20);
        if (g.textureBlur > 0)
            raster::blur(out, {g.textureBlur});
    } else {
        raster::fill(out, p.solid | 0xff000000u);
    }
    report(50);

    if (g.lines > 0)
        raster::drawNestedOutlines(picture, picture.rect(), g.lines, qRgb(255, 255, 255));

    if (p.shadow == BorderShadow::None) {
        raster::compositeOver(out, picture, {QRect(g.photo, picture.size())});
    } else {
        raster::SoftShadowParams sp;
        sp.radius = g.shadowRadius;
        sp.dx = sp.dy = g.shadowOffset;
        sp.intensity = 100;
        sp.color = qRgb(0, 0, 0);
        QPoint at;
        const QImage shadowed = raster::softShadow(picture, sp, &at);
        if (shadowed.isNull()) {
            r.error = texts::kNoMemory;
            return r;
        }
        // The photo keeps its margin position; the shadow's canvas is clipped to the background.
        raster::compositeOver(out, shadowed, {QRect(g.photo - at, shadowed.size())});
    }
    report(100);
    r.picture = out;
    return r;
}

QImage loadTexture(const QString &path, QString *error)
{
    return readShapePicture(path, texts::kTextureUnreadable, error);
}

} // namespace decoration

#include "decoration/Accent.h"

#include "decoration/DecorationTexts.h"
#include "platform/Arith.h"
#include "platform/raster/Color.h"
#include "platform/raster/Paint.h"
#include "platform/raster/Selection.h"
#include "platform/raster/filters/Blur.h"

#include <cstdint>

namespace decoration {

namespace raster = platform::raster;

namespace {

QImage lighten(const QImage &picture, int lightness)
{
    raster::HslShiftParams p;
    p.lightness = lightness;
    return raster::hslShift(picture, p);
}

QImage tone(const QImage &picture, int hue255)
{
    return raster::colorizeHue255(picture, hue255, 50, 1.1);
}

} // namespace

const std::array<AccentKind, kAccentKindCount> &accentKinds()
{
    static const std::array<AccentKind, kAccentKindCount> table{{
        {QStringLiteral("Умеренное осветление"), [](const QImage &img, int) { return lighten(img, 20); }},
        {QStringLiteral("Сильное осветление"), [](const QImage &img, int) { return lighten(img, 50); }},
        {QStringLiteral("Затемнение"),
         [](const QImage &img, int) {
             raster::BcsParams p;
             p.brightness = -50;
             return raster::brightnessContrastSaturation(img, p);
         }},
        {QStringLiteral("Размытие"),
         [](const QImage &img, int w) {
             QImage out = img;
             raster::blur(out, {double(platform::roundi(w / 375.0))});
             return out;
         }},
        {QStringLiteral("Сепия"), [](const QImage &img, int) { return tone(img, 40); }},
        {QStringLiteral("Оттенки красного"), [](const QImage &img, int) { return tone(img, 20); }},
        {QStringLiteral("Оттенки синего"), [](const QImage &img, int) { return tone(img, 170); }},
        {QStringLiteral("Оттенки зелёного"), [](const QImage &img, int) { return tone(img, 80); }},
        {QStringLiteral("Повышение контраста"), [](const QImage &img, int) { return raster::contrast(img, 70); }},
        {QStringLiteral("Сдвиг оттенков"),
         [](const QImage &img, int) {
             raster::HslShiftParams p;
             p.hue = 30;
             return raster::hslShift(img, p);
         }},
        {QStringLiteral("Эффект негатива"), [](const QImage &img, int) { return raster::negative(img); }},
    }};
    return table;
}

AccentGeometry accentGeometry(QSize photo, const AccentParams &p)
{
    AccentGeometry g;
    const int w = photo.width(), h = photo.height();
    // W × width / 500 as one exact quotient, so that exact halves round to even
    // (150 × 35 / 500 = 10.5 gives 10, where W × 0.07 gives 11).
    g.band = platform::roundi(double(std::int64_t(w) * p.width) / 500.0);
    if (w - 2 * g.band > 0 && h - 2 * g.band > 0)
        g.middle = QRect(QPoint(g.band, g.band), QSize(w - 2 * g.band, h - 2 * g.band));
    if (p.mode == AccentMode::Contour)
        g.lines = platform::roundi(w / 800.0) + 1;
    if (p.mode == AccentMode::Blur)
        g.feather = w * 0.1;
    return g;
}

AccentResult accentuate(const QImage &photo, const AccentParams &p, const std::function<void(int)> &progress)
{
    AccentResult r;
    if (photo.isNull()) {
        r.error = texts::kNoPhoto;
        return r;
    }
    if (p.kind < 0 || p.kind >= kAccentKindCount) {
        r.error = texts::kNoAccentKind;
        return r;
    }
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    const QImage source =
        photo.format() == QImage::Format_RGB888 ? photo : photo.convertToFormat(QImage::Format_RGB888);
    if (source.isNull()) {
        r.error = texts::kNoMemory;
        return r;
    }
    r.geometry = accentGeometry(source.size(), p);
    const AccentGeometry &g = r.geometry;

    // The band is everything but the middle; with no middle left the whole photo is band.
    raster::Selection band;
    if (!g.middle.isEmpty()) {
        band = raster::Selection::rectangle(source.size(), g.middle);
        band.invert();
        band.feather(g.feather);
    }
    report(10);
    const AccentKind &kind = accentKinds()[size_t(p.kind)];
    QImage out = raster::withinSelection(source, band, [&](const QImage &img) { return kind.apply(img, img.width()); });
    report(90);
    if (out.isNull()) {
        r.error = texts::kNoMemory;
        return r;
    }
    if (out.format() != QImage::Format_RGB888)
        out = out.convertToFormat(QImage::Format_RGB888);
    if (g.lines > 0 && !g.middle.isEmpty())
        raster::drawNestedOutlines(out, g.middle, g.lines, qRgb(255, 255, 255));
    report(100);
    r.picture = out;
    return r;
}

} // namespace decoration

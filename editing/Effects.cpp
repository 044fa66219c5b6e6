#include "editing/Effects.h"

#include "editing/EditingTexts.h"
#include "platform/Arith.h"
#include "platform/raster/Color.h"
#include "platform/raster/Composite.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Reduce.h"
#include "platform/raster/Resample.h"
#include "platform/raster/Selection.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/Opening.h"
#include "platform/raster/filters/Sharpen.h"
#include "platform/raster/filters/SoftShadow.h"
#include "platform/raster/filters/Wave.h"

#include <QColor>
#include <algorithm>

namespace editing {

namespace raster = platform::raster;
using platform::roundi;

// --- menu ----------------------------------------------------------------------------------

QString menuEffectCaption(MenuEffect effect)
{
    switch (effect) {
    case MenuEffect::Monochrome:
        return texts::kUndoMonochrome;
    case MenuEffect::Shadow:
        return texts::kUndoShadow;
    case MenuEffect::Sharpen:
        return texts::kUndoSharpen;
    case MenuEffect::Blur:
        return texts::kUndoBlur;
    case MenuEffect::Mirror:
        return texts::kUndoMirror;
    case MenuEffect::Flip:
        return texts::kUndoFlip;
    }
    return {};
}

int shadowRadius(int width)
{
    return roundi(width / 70.0);
}

int shadowOffset(int radius)
{
    return roundi(0.8 * radius);
}

int blurRadius(int width)
{
    return roundi(width / 375.0);
}

QImage menuEffect(const QImage &photo, MenuEffect effect)
{
    QImage img = raster::toRgb24(photo); // the in-place filters detach it on their first write
    switch (effect) {
    case MenuEffect::Monochrome:
        return raster::grey(img);
    case MenuEffect::Shadow: {
        const int r = shadowRadius(img.width());
        const int d = shadowOffset(r);
        return raster::flattenOnWhite(raster::softShadow(img, {r, d, d, 100, qRgb(0, 0, 0)}));
    }
    case MenuEffect::Sharpen:
        raster::sharpen(img, {10, 4});
        return img;
    case MenuEffect::Blur:
        raster::blur(img, {double(blurRadius(img.width()))});
        return img;
    case MenuEffect::Mirror:
        raster::flipHorizontal(img);
        return img;
    case MenuEffect::Flip:
        raster::flipVertical(img);
        return img;
    }
    return img;
}

// --- page -----------------------------------------------------------------------------------

int waveAmplitude(int width, int WAmp)
{
    return roundi(double(width) * WAmp / 800.0);
}

int waveLength(int width, int WLen)
{
    return std::max(1, roundi(double(width) * WLen / 800.0));
}

int watercolorOpening(int width, int AkvaSize)
{
    return roundi(double(width) * AkvaSize / 800.0);
}

TonerValues tonerValues(QRgb color)
{
    const QColor c = QColor::fromRgb(color);
    float h = 0, s = 0, l = 0;
    c.getHslF(&h, &s, &l);
    if (h < 0) // a grey has no hue
        h = 0;
    return {roundi(359.0 * h), roundi(99.0 * s), 2.0 * l};
}

namespace {

QImage oldPhoto(QImage img, const EffectParams &p, const EffectProgress &progress)
{
    const auto report = [&progress](int percent) {
        if (progress)
            progress(percent);
    };
    if (p.lithography == Lithography::Litho) {
        img = raster::toRgb24(raster::thresholdMeanGrey(img));
    } else if (p.lithography == Lithography::News) {
        img = raster::toRgb24(raster::thresholdMeanGrey(img));
        img = raster::colorize(img, {40, 50, 1.1});
        img = raster::toRgb24(raster::orderedDither(img));
    }

    report(25);
    const bool scratches = p.Carap && !p.scratches.isNull();
    img = raster::colorize(img, {40, p.SepSat, 1.1});
    report(50);
    if (scratches) {
        // The photo over white, opaque where the scratch picture is light: the
        // white shows through its dark strokes.
        const QImage mask = raster::resample(p.scratches, img.width(), img.height(), raster::ResampleFilter::None);
        raster::ApplyMaskAlpha(img, mask);
        QImage white(img.size(), QImage::Format_RGB888);
        white.fill(Qt::white);
        raster::compositeOver(white, img);
        img = white;
    }
    report(70);

    if (p.BorderFader) {
        const int w = img.width(), h = img.height();
        const int c = roundi(w * 0.05);
        raster::Selection band =
            raster::Selection::rectangle(img.size(), QRect(QPoint(c, c), QSize(w - 2 * c, h - 2 * c)));
        band.invert();
        band.feather(w * 0.1);
        img = raster::withinSelection(img, band, [](const QImage &in) { return raster::hslShift(in, {0, 0, -50}); });
    }
    return img;
}

QImage reduced(const QImage &img, const EffectParams &p)
{
    QImage out = raster::toRgb24(raster::reduceColors(img, p.ColCount));
    if (p.Toner) {
        const TonerValues t = tonerValues(p.TonColor);
        out = raster::colorize(out, {double(t.hue), t.saturation, t.luminosity});
    }
    return out;
}

} // namespace

QImage applyEffect(const QImage &photo, const EffectParams &p, const EffectProgress &progress)
{
    QImage img = raster::toRgb24(photo); // shared: the in-place steps detach it on their first write
    if (img.isNull())
        return {};
    const int w = img.width();
    QImage out;
    switch (p.tab) {
    case EffectTab::OldPhoto:
        out = oldPhoto(img, p, progress);
        break;
    case EffectTab::Colorize:
        out = raster::colorize(img, {double(p.CHue), p.CSat, p.Liq / 100.0});
        break;
    case EffectTab::Waves:
        out = raster::wave(img, {waveAmplitude(w, p.WAmp), waveLength(w, p.WLen), p.WPhase, false});
        break;
    case EffectTab::Watercolor:
        raster::opening(img, {watercolorOpening(w, p.AkvaSize)});
        if (progress)
            progress(40);
        raster::sharpen(img, {p.AquaSharp, p.AkvaSize});
        if (progress)
            progress(80);
        out = raster::hslShift(img, {0, p.AquaSat, 0});
        break;
    case EffectTab::ReduceColors:
        out = reduced(img, p);
        break;
    case EffectTab::Mosaic: {
        const int form = std::clamp(p.MosShape, 0, int(kMosaicForms.size()) - 1);
        MakeMosaic(img, mosaicCellCount(img.width(), img.height(), p.MosEl), kMosaicForms[size_t(form)].angle, p.MosAA,
                   p.MosCont, kMosaicForms[size_t(form)].shape);
        out = img;
        break;
    }
    }
    if (progress)
        progress(100);
    return out;
}

} // namespace editing

// kadrion-cli operations over the basic raster library: colour, geometry,
// resampling, colour reduction, selection, painting and compositing.
// Colour operations take an optional selection: --sel "l,t,r,b" (right and
// bottom exclusive), --sel-invert 1, --feather N.
#include "OpRegistry.h"
#include "RectText.h"
#include "RowStreamOf.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/CanvasStream.h"
#include "platform/raster/Color.h"
#include "platform/raster/Composite.h"
#include "platform/raster/FlipVerticalStream.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/Paint.h"
#include "platform/raster/Reduce.h"
#include "platform/raster/Resample.h"
#include "platform/raster/RotateStream.h"
#include "platform/raster/Selection.h"

#include <QColor>
#include <functional>
#include <stdexcept>

namespace cli {

namespace {

namespace pr = platform::raster;

[[noreturn]] void bad(const QString &text)
{
    throw std::invalid_argument(text.toStdString());
}

// "l,t,r,b" with right and bottom exclusive; empty text gives a null rectangle.
QRect rectParam(const OpParams &p, const QString &name)
{
    const QString text = p.text(name).trimmed();
    if (text.isEmpty())
        return {};
    const std::optional<QRect> r = readEdges(text);
    if (!r)
        bad(QStringLiteral("--%1 must be left,top,right,bottom").arg(name));
    return *r;
}

QRgb colorParam(const OpParams &p, const QString &name)
{
    const QColor c = QColor::fromString(p.text(name));
    if (!c.isValid())
        bad(QStringLiteral("--%1 must be a colour like #9bc9f7").arg(name));
    return c.rgba();
}

// canvas's --width and --height.
QSize canvasSize(const OpParams &p)
{
    const QSize s(p.integer("width"), p.integer("height"));
    if (s.width() <= 0 || s.height() <= 0)
        bad(QStringLiteral("--width and --height must be positive"));
    return s;
}

int intIn(const OpParams &p, const QString &name, int lo, int hi)
{
    const int v = p.integer(name);
    if (v < lo || v > hi)
        bad(QStringLiteral("--%1 must be in %2..%3").arg(name).arg(lo).arg(hi));
    return v;
}

QImage readOther(const OpParams &p, const QString &name)
{
    const QString path = p.text(name);
    if (path.isEmpty())
        bad(QStringLiteral("--%1 needs a picture file").arg(name));
    const platform::ReadResult r = platform::readPicture(path);
    if (!r.ok())
        bad(r.error);
    return r.image;
}

const std::vector<OpParam> kSelectionParams = {
    {"sel", "l,t,r,b", ""}, {"sel-invert", "0|1", "0"}, {"feather", "0..", "0"}};

std::vector<OpParam> withSelection(std::vector<OpParam> params)
{
    params.insert(params.end(), kSelectionParams.begin(), kSelectionParams.end());
    return params;
}

pr::Selection selectionParam(const QImage &in, const OpParams &p)
{
    const QRect r = rectParam(p, QStringLiteral("sel"));
    if (r.isNull())
        return {};
    pr::Selection s = pr::Selection::rectangle(in.size(), r);
    if (p.integer(QStringLiteral("sel-invert")) != 0)
        s.invert();
    s.feather(p.real(QStringLiteral("feather")));
    return s;
}

// A colour operation limited to the optional selection.
using ColourFn = std::function<QImage(const QImage &, const OpParams &)>;
std::function<QImage(const QImage &, const OpParams &)> selectable(ColourFn fn)
{
    return [fn](const QImage &in, const OpParams &p) {
        const pr::Selection sel = selectionParam(in, p);
        return pr::withinSelection(in, sel, [&](const QImage &img) { return fn(img, p); });
    };
}

QSize sizeParams(const QSize &in, const OpParams &p)
{
    int w = p.integer(QStringLiteral("width")), h = p.integer(QStringLiteral("height"));
    if (w < 0 || h < 0 || (w == 0 && h == 0))
        bad(QStringLiteral("give --width and/or --height (0 keeps the proportions)"));
    if (w == 0)
        w = std::max(1, int(std::lround(double(h) * in.width() / in.height())));
    if (h == 0)
        h = std::max(1, int(std::lround(double(w) * in.height() / in.width())));
    return {w, h};
}

const OpRegistration regs[] =
    {
        OpRegistration{{"bcs", "brightness / contrast / saturation adjustment",
                        withSelection({opWhole("brightness", -100, 100, 0), opWhole("contrast", -100, 100, 0),
                                       opWhole("saturation", -100, 100, 0)}),
                        selectable([](const QImage &in, const OpParams &p) {
                            return pr::brightnessContrastSaturation(
                                in, {p.whole("brightness"), p.whole("contrast"), p.whole("saturation")});
                        })}},
        OpRegistration{
            {"contrast", "contrast alone", withSelection({opWhole("amount", -100, 100, 0)}),
             selectable([](const QImage &in, const OpParams &p) { return pr::contrast(in, p.whole("amount")); })}},
        OpRegistration{
            {"hsl", "HSL shift: hue in degrees, saturation, lightness",
             withSelection(
                 {{"hue", "-180..180", "0"}, opWhole("saturation", -100, 100, 0), opWhole("lightness", -100, 100, 0)}),
             selectable([](const QImage &in, const OpParams &p) {
                 return pr::hslShift(in, {p.real("hue"), p.whole("saturation"), p.whole("lightness")});
             })}},
        OpRegistration{{"channels", "add to the red, green and blue channels, clamped",
                        withSelection({opWhole("red", -255, 255, 0), opWhole("green", -255, 255, 0),
                                       opWhole("blue", -255, 255, 0)}),
                        selectable([](const QImage &in, const OpParams &p) {
                            return pr::addChannels(in, {p.whole("red"), p.whole("green"), p.whole("blue")});
                        })}},
        OpRegistration{{"grey", "grey picture", withSelection({}),
                        selectable([](const QImage &in, const OpParams &) { return pr::grey(in); })}},
        OpRegistration{{"negative", "negative", withSelection({}),
                        selectable([](const QImage &in, const OpParams &) { return pr::negative(in); })}},
        OpRegistration{{"colorize", "give every pixel one hue and saturation, lightness times a factor",
                        withSelection({{"hue", "0..359 (0..255 with --scale 255)", "180"},
                                       opWhole("saturation", 0, 99, 50),
                                       {"luminosity", "factor > 0", "1"},
                                       {"scale", "360|255", "360"}}),
                        selectable(
                            [](const QImage &in, const OpParams &p) {
                                const int sat = p.whole("saturation");
                                const double lum = p.real("luminosity");
                                if (lum <= 0)
                                    bad(QStringLiteral("--luminosity must be above 0"));
                                const int scale = p.integer("scale");
                                if (scale == 255)
                                    return pr::colorizeHue255(in, intIn(p, "hue", 0, 255), sat, lum);
                                if (scale != 360)
                                    bad(QStringLiteral("--scale must be 360 or 255"));
                                return pr::colorize(in, {double(intIn(p, "hue", 0, 359)), sat, lum});
                            })}},
        OpRegistration{{"threshold",
                        "black and white at the mean grey (written as 24 bits)",
                        {},
                        [](const QImage &in, const OpParams &) { return pr::toRgb24(pr::thresholdMeanGrey(in)); }}},
        OpRegistration{{"dither",
                        "black and white by ordered dithering (written as 24 bits)",
                        {},
                        [](const QImage &in, const OpParams &) { return pr::toRgb24(pr::orderedDither(in)); }}},
        OpRegistration{
            {"reduce",
             "at most n colours without dithering, back to 24 bits",
             {opWhole("colors", 2, 256, 16)},
             [](const QImage &in, const OpParams &p) { return pr::toRgb24(pr::reduceColors(in, p.whole("colors"))); }}},
        OpRegistration{{"rotate",
                        "rotate clockwise by degrees; corners filled",
                        {{"angle", "-360..360", "0"}, {"fill", "colour", "#ffffff"}},
                        [](const QImage &in, const OpParams &p) {
                            return pr::rotate(in, p.real("angle"), colorParam(p, "fill"));
                        }}},
        OpRegistration{{"rotate-ccw",
                        "quarter turn counter-clockwise",
                        {},
                        [](const QImage &in, const OpParams &) { return pr::rotate90CounterClockwise(in); }}},
        OpRegistration{{"flip",
                        "mirror left-right (h) or upside down (v)",
                        {{"direction", "h|v", "h"}},
                        [](const QImage &in, const OpParams &p) {
                            QImage out = in;
                            const QString d = p.text("direction");
                            if (d == QLatin1String("h"))
                                pr::flipHorizontal(out);
                            else if (d == QLatin1String("v"))
                                pr::flipVertical(out);
                            else
                                bad(QStringLiteral("--direction must be h or v"));
                            return out;
                        }}},
        OpRegistration{{"crop",
                        "crop to a rectangle",
                        {{"rect", "l,t,r,b", ""}},
                        [](const QImage &in, const OpParams &p) {
                            const QRect r = rectParam(p, "rect");
                            if (r.isNull())
                                bad(QStringLiteral("--rect is required"));
                            QImage out = pr::crop(in, r);
                            if (out.isNull())
                                bad(QStringLiteral("--rect lies outside the picture"));
                            return out;
                        }}},
        OpRegistration{{"canvas",
                        "change the canvas size, picture centred",
                        {{"width", "1..", "0"}, {"height", "1..", "0"}, {"fill", "colour", "#ffffff"}},
                        [](const QImage &in, const OpParams &p) {
                            const QSize s = canvasSize(p);
                            return pr::resizeCanvas(in, s.width(), s.height(), colorParam(p, "fill"));
                        }}},
        OpRegistration{{"fill",
                        "paint the whole picture one colour",
                        {{"color", "colour", "#ffffff"}},
                        [](const QImage &in, const OpParams &p) {
                            QImage out = in.copy();
                            pr::fill(out, colorParam(p, "color"));
                            return out;
                        }}},
        OpRegistration{{"resample",
                        "scale to width x height with a filter (0 keeps the proportions)",
                        {{"width", "0..", "0"},
                         {"height", "0..", "0"},
                         {"filter", "bilinear|bicubic|mitchell|hermite|bell|bspline|none", "bilinear"}},
                        [](const QImage &in, const OpParams &p) {
                            pr::ResampleFilter f;
                            if (!pr::parseFilter(p.text("filter"), &f))
                                bad(QStringLiteral("unknown --filter %1").arg(p.text("filter")));
                            const QSize s = sizeParams(in.size(), p);
                            return pr::resample(in, s.width(), s.height(), f);
                        }}},
        OpRegistration{{"stretch",
                        "scale with a layer resampler (0 keeps the proportions)",
                        {{"width", "0..", "0"}, {"height", "0..", "0"}, {"resampler", "nearest|draft|linear", "draft"}},
                        [](const QImage &in, const OpParams &p) {
                            pr::Resampler r;
                            if (!pr::parseResampler(p.text("resampler"), &r))
                                bad(QStringLiteral("unknown --resampler %1").arg(p.text("resampler")));
                            const QSize s = sizeParams(in.size(), p);
                            return pr::stretch(in, s.width(), s.height(), r);
                        }}},
        OpRegistration{{"outline",
                        "nested one-pixel rectangle outlines",
                        {{"rect", "l,t,r,b (default: the whole picture)", ""},
                         {"count", "1..", "1"},
                         {"color", "colour", "#ffffff"}},
                        [](const QImage &in, const OpParams &p) {
                            QImage out = in.copy();
                            QRect r = rectParam(p, "rect");
                            if (r.isNull())
                                r = in.rect();
                            pr::drawNestedOutlines(out, r, intIn(p, "count", 1, 100000), colorParam(p, "color"));
                            return out;
                        }}},
        OpRegistration{{"tile",
                        "tile a texture over the picture",
                        {{"texture", "picture file", ""}},
                        [](const QImage &in, const OpParams &p) {
                            QImage out = in.copy();
                            pr::TileTexture(readOther(p, "texture"), out);
                            return out;
                        }}},
        OpRegistration{{"mask-alpha",
                        "alpha from a mask's red channel (result has alpha)",
                        {{"mask", "picture file", ""}},
                        [](const QImage &in, const OpParams &p) {
                            QImage out = in;
                            pr::ApplyMaskAlpha(out, readOther(p, "mask"));
                            return out;
                        }}},
        OpRegistration{{"intensity-alpha",
                        "alpha from a mask's intensity, mask stretched to the picture",
                        {{"mask", "picture file", ""}},
                        [](const QImage &in, const OpParams &p) {
                            QImage out = in;
                            const QImage m =
                                pr::stretch(readOther(p, "mask"), in.width(), in.height(), pr::Resampler::Draft);
                            pr::intensityToAlpha(out, m);
                            return out;
                        }}},
        OpRegistration{{"composite",
                        "draw a picture over this one, stretched into a rectangle",
                        {{"over", "picture file", ""},
                         {"rect", "l,t,r,b (default: its own size at 0,0)", ""},
                         opWhole("alpha", 0, 255, 255),
                         {"resampler", "nearest|draft|linear", "nearest"}},
                        [](const QImage &in, const OpParams &p) {
                            pr::CompositeParams cp;
                            cp.target = rectParam(p, "rect");
                            cp.masterAlpha = p.whole("alpha");
                            if (!pr::parseResampler(p.text("resampler"), &cp.resampler))
                                bad(QStringLiteral("unknown --resampler %1").arg(p.text("resampler")));
                            QImage out = in.copy();
                            pr::compositeOver(out, readOther(p, "over"), cp);
                            return out;
                        }}},
};

// Pixel by pixel: no neighbours and nothing measured over the whole picture.
const RowWiseOperations rowWise{"bcs", "contrast", "hsl", "channels", "grey", "negative", "colorize"};
const RowWiseOperations mirror{{"flip"}, [](const OpParams &p) { return p.text("direction") == QLatin1String("h"); }};
const KeptRect cropKeeps{"crop", [](const OpParams &p) { return rectParam(p, "rect").normalized(); }};

// resample and stretch on rows as a decoder gives them (the same bytes as on the whole picture).
const RowStreamOf resampleRows{"resample", [](const OpParams &p, int w, int h) -> std::unique_ptr<platform::RowStream> {
                                   pr::ResampleFilter f;
                                   if (!pr::parseFilter(p.text("filter"), &f))
                                       bad(QStringLiteral("unknown --filter %1").arg(p.text("filter")));
                                   const QSize s = sizeParams(QSize(w, h), p);
                                   return rowsOf(pr::StreamResampler::create(w, h, s.width(), s.height(), f));
                               }};

const RowStreamOf stretchRows{"stretch", [](const OpParams &p, int w, int h) -> std::unique_ptr<platform::RowStream> {
                                  pr::Resampler kind;
                                  if (!pr::parseResampler(p.text("resampler"), &kind))
                                      bad(QStringLiteral("unknown --resampler %1").arg(p.text("resampler")));
                                  const QSize s = sizeParams(QSize(w, h), p);
                                  return rowsOf(pr::StreamResampler::create(w, h, s.width(), s.height(), kind));
                              }};

// Turns keep the source whole but give the result out in bands.
const RowStreamOf rotateRows{"rotate", [](const OpParams &p, int w, int h) -> std::unique_ptr<platform::RowStream> {
                                 return rowsOf(
                                     std::make_unique<pr::RotateStream>(w, h, p.real("angle"), colorParam(p, "fill")));
                             }};
const RowStreamOf rotateCcwRows{"rotate-ccw",
                                [](const OpParams &, int w, int h) -> std::unique_ptr<platform::RowStream> {
                                    return rowsOf(std::make_unique<pr::RotateStream>(w, h, -90.0, 0));
                                }};

// The canvas and the upside-down flip as rows (the left-right flip is row-wise).
const RowStreamOf canvasRows{
    "canvas", [](const OpParams &p, int w, int h) -> std::unique_ptr<platform::RowStream> {
        const QSize s = canvasSize(p);
        return rowsOf(std::make_unique<pr::CanvasStream>(w, h, s.width(), s.height(), colorParam(p, "fill")));
    }};
const RowStreamOf flipRows{"flip", [](const OpParams &p, int w, int h) -> std::unique_ptr<platform::RowStream> {
                               const QString d = p.text("direction");
                               if (d == QLatin1String("v"))
                                   return rowsOf(std::make_unique<pr::FlipVerticalStream>(w, h));
                               return nullptr; // the whole-picture path words the error
                           }};

} // namespace

} // namespace cli

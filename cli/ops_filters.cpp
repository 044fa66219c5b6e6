// kadrion-cli operations over the raster filters: blur, sharpen, shadows,
// wave, opening and the automatic tone corrections.
// Operations that keep the picture's size take an optional selection like the
// colour operations: --sel "l,t,r,b" (right and bottom exclusive), --sel-invert 1, --feather N.
#include "OpRegistry.h"
#include "RectText.h"
#include "RowStreamOf.h"
#include "platform/raster/Selection.h"
#include "platform/raster/filters/AutoLevels.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/InnerShadow.h"
#include "platform/raster/filters/Opening.h"
#include "platform/raster/filters/Sharpen.h"
#include "platform/raster/filters/SoftShadow.h"
#include "platform/raster/filters/Wallis.h"
#include "platform/raster/filters/Wave.h"
#include "platform/raster/filters/WindowStream.h"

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

int intIn(const OpParams &p, const char *name, int lo, int hi)
{
    const QString n = QString::fromLatin1(name);
    const int v = p.integer(n);
    if (v < lo || v > hi)
        bad(QStringLiteral("--%1 must be in %2..%3").arg(n).arg(lo).arg(hi));
    return v;
}

double realIn(const OpParams &p, const char *name, double lo, double hi)
{
    const QString n = QString::fromLatin1(name);
    const double v = p.real(n);
    if (!(v >= lo && v <= hi))
        bad(QStringLiteral("--%1 must be in %2..%3").arg(n).arg(lo).arg(hi));
    return v;
}

QRgb colorParam(const OpParams &p, const char *name)
{
    const QColor c = QColor::fromString(p.text(QString::fromLatin1(name)));
    if (!c.isValid())
        bad(QStringLiteral("--%1 must be a colour like #000000").arg(QString::fromLatin1(name)));
    return c.rgb();
}

pr::Selection selectionParam(const QImage &in, const OpParams &p)
{
    const QString text = p.text(QStringLiteral("sel")).trimmed();
    if (text.isEmpty())
        return {};
    const std::optional<QRect> r = readEdges(text);
    if (!r)
        bad(QStringLiteral("--sel must be left,top,right,bottom"));
    pr::Selection s = pr::Selection::rectangle(in.size(), *r);
    if (p.whole(QStringLiteral("sel-invert")) != 0)
        s.invert();
    s.feather(intIn(p, "feather", 0, 10000));
    return s;
}

std::vector<OpParam> withSelection(std::vector<OpParam> params)
{
    params.push_back({"sel", "l,t,r,b", ""});
    params.push_back(opWhole("sel-invert", 0, 1, 0));
    params.push_back({"feather", "0..", "0"});
    return params;
}

using InPlaceFn = std::function<void(QImage &, const OpParams &)>;
using PureFn = std::function<QImage(QImage, const OpParams &)>;

// Runs an in-place filter on a copy of the input, limited to the optional selection.
PureFn inPlace(InPlaceFn fn)
{
    return [fn](QImage img, const OpParams &p) {
        const pr::Selection sel = selectionParam(img, p);
        pr::withinSelectionInPlace(img, sel, [&](QImage &i) { fn(i, p); });
        return img;
    };
}

PureFn selectable(PureFn fn)
{
    return [fn](const QImage &in, const OpParams &p) {
        const pr::Selection sel = selectionParam(in, p);
        return pr::withinSelection(in, sel, [&](const QImage &img) { return fn(img, p); });
    };
}

const OpRegistration regs[] = {
    OpRegistration{{"blur", "Gaussian-like blur of the whole picture (radius = sigma)",
                    withSelection({{"radius", "0..500", "0"}}),
                    inPlace([](QImage &img, const OpParams &p) { pr::blur(img, {realIn(p, "radius", 0, 500)}); })}},
    OpRegistration{{"sharpen", "unsharp sharpening",
                    withSelection({opWhole("intensity", 0, 100, 10), opWhole("neighbourhood", 1, 50, 4)}),
                    inPlace([](QImage &img, const OpParams &p) {
                        pr::sharpen(img, {p.whole("intensity"), p.whole("neighbourhood")});
                    })}},
    OpRegistration{{"inner-shadow", "soft shadow falling inward from the edges",
                    withSelection({opWhole("radius", 0, 1000, 10), {"color", "#rrggbb", "#000000"}}),
                    inPlace([](QImage &img, const OpParams &p) {
                        pr::innerShadow(img, {p.whole("radius"), colorParam(p, "color")});
                    })}},
    OpRegistration{{"soft-shadow",
                    "drop shadow on an enlarged canvas (32-bit with alpha; --flatten 1 merges it over white)",
                    {opWhole("radius", 0, 500, 10),
                     opWhole("dx", -10000, 10000, 8),
                     opWhole("dy", -10000, 10000, 8),
                     opWhole("intensity", 0, 100, 100),
                     {"color", "#rrggbb", "#000000"},
                     opWhole("flatten", 0, 1, 0)},
                    [](const QImage &in, const OpParams &p) {
                        const QImage out = pr::softShadow(in, {p.whole("radius"), p.whole("dx"), p.whole("dy"),
                                                               p.whole("intensity"), colorParam(p, "color")});
                        return p.whole("flatten") ? pr::flattenOnWhite(out) : out;
                    }}},
    OpRegistration{{"flatten-white",
                    "merge the alpha channel over white (24-bit result)",
                    {},
                    [](const QImage &in, const OpParams &) { return pr::flattenOnWhite(in); }}},
    OpRegistration{{"wave", "rows slid sideways along a sine",
                    withSelection({opWhole("amplitude", 0, 1000, 10), opWhole("wavelength", 1, 100000, 110),
                                   opWhole("phase", 0, 359, 100), opWhole("reflective", 0, 1, 0)}),
                    selectable([](const QImage &in, const OpParams &p) {
                        return pr::wave(in, {p.whole("amplitude"), p.whole("wavelength"), p.whole("phase"),
                                             p.whole("reflective") != 0});
                    })}},
    OpRegistration{{"opening", "morphological opening with a square window",
                    withSelection({opWhole("size", 0, 255, 3)}),
                    inPlace([](QImage &img, const OpParams &p) { pr::opening(img, {p.whole("size")}); })}},
    OpRegistration{{"white-balance", "automatic white balance (brightest pixels made neutral)", withSelection({}),
                    selectable([](const QImage &in, const OpParams &) { return pr::autoWhiteBalance(in); })}},
    OpRegistration{{"equalize", "histogram equalisation of each channel", withSelection({}),
                    selectable([](const QImage &in, const OpParams &) { return pr::equalizeHistogram(in); })}},
    OpRegistration{{"auto-enhance", "combined automatic enhancement: levels, midtones, saturation",
                    withSelection({opWhole("strength", 0, 100, 60), opWhole("saturation", 0, 100, 20),
                                   opWhole("midtones", 0, 100, 25), opWhole("clip", 0, 20, 2)}),
                    selectable([](const QImage &in, const OpParams &p) {
                        return pr::autoEnhance(
                            in, {p.whole("strength"), p.whole("saturation"), p.whole("midtones"), p.whole("clip")});
                    })}},
    OpRegistration{
        {"wallis", "Wallis local-contrast filter",
         withSelection({opWhole("wx", 1, 100, 2), opWhole("wy", 1, 100, 2), opWhole("mean", 0, 100, 50),
                        opWhole("deviation", 1, 127, 50), opWhole("contrast", 0, 100, 50),
                        opWhole("max-gain", 1, 20, 10), opWhole("mix", 0, 100, 50), opWhole("brightness", 0, 100, 0)}),
         selectable([](const QImage &in, const OpParams &p) {
             return pr::wallis(in, {p.whole("wx"), p.whole("wy"), p.whole("mean"), p.whole("deviation"),
                                    p.whole("contrast"), p.whole("max-gain"), p.whole("mix"), p.whole("brightness")});
         })}},
};

// Without a selection the neighbourhood filters run over a window of rows, as
// the decoder gives them: the same bytes as on the whole picture.
std::unique_ptr<platform::RowStream> windowRows(const OpParams &p, int w, int h, int reach,
                                                std::function<void(QImage &)> filter)
{
    if (!p.text(QStringLiteral("sel")).trimmed().isEmpty())
        return nullptr;
    return rowsOf(std::make_unique<pr::WindowStream>(w, h, reach, [filter](const QImage &window) {
        QImage rows = window; // shared: the filter detaches before it writes
        filter(rows);
        return rows;
    }));
}

const RowStreamOf blurRows{"blur", [](const OpParams &p, int w, int h) {
                               const pr::BlurParams b{realIn(p, "radius", 0, 500)};
                               return windowRows(p, w, h, pr::blurReach(b), [b](QImage &i) { pr::blur(i, b); });
                           }};
const RowStreamOf sharpenRows{"sharpen", [](const OpParams &p, int w, int h) {
                                  const pr::SharpenParams s{p.whole("intensity"), p.whole("neighbourhood")};
                                  return windowRows(p, w, h, pr::sharpenReach(s),
                                                    [s](QImage &i) { pr::sharpen(i, s); });
                              }};
const RowStreamOf openingRows{"opening", [](const OpParams &p, int w, int h) {
                                  const pr::OpeningParams o{p.whole("size")};
                                  return windowRows(p, w, h, pr::openingReach(o),
                                                    [o](QImage &i) { pr::opening(i, o); });
                              }};
const RowStreamOf wallisRows{
    "wallis", [](const OpParams &p, int w, int h) {
        const pr::WallisParams v{p.whole("wx"),       p.whole("wy"),       p.whole("mean"), p.whole("deviation"),
                                 p.whole("contrast"), p.whole("max-gain"), p.whole("mix"),  p.whole("brightness")};
        return windowRows(p, w, h, pr::wallisReach(v), [v](QImage &i) { i = pr::wallis(i, v); });
    }};

} // namespace

} // namespace cli

// kadrion-cli effect NAME [--CONTROL value …] IN OUT: one effect of the
// "Изображение" menu, the Effects page, the Edit page, the resize window or the
// automatic enhancement, through the same functions the windows call. Options
// carry the controls' names and start values; a value out of range exits 2.
#include "CliCommand.h"
#include "EditingNames.h"
#include "PhotoOutput.h"
#include "RectText.h"
#include "editing/Adjust.h"
#include "editing/Controls.h"
#include "editing/Crop.h"
#include "editing/Effects.h"
#include "editing/Enhance.h"
#include "editing/Resize.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"

#include <QColor>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace cli {

namespace {

namespace c = editing::controls;
using editing::ControlRange;

// Reads the options of one effect through its declared options; the first bad one
// is the message.
class EffectOptions {
public:
    explicit EffectOptions(const Args &args) : m_args(args) {}

    int number(const ControlRange &r) { return m_args.whole(QString::fromUtf8(r.name)); }
    bool flag(const char *name) { return m_args.whole(QString::fromUtf8(name)) == 1; }
    int choice(const char *name) { return m_args.choice(QString::fromUtf8(name)); }
    QRgb color(const char *name, QRgb def)
    {
        const QString n = QString::fromUtf8(name);
        if (!m_args.has(n))
            return def;
        const QString v = m_args.value(n);
        const QColor col = QColor::fromString(v);
        if (!v.startsWith(QLatin1Char('#')) || v.size() != 7 || !col.isValid()) {
            fail(QStringLiteral("--%1 must be a colour #rrggbb").arg(n));
            return def;
        }
        return col.rgb();
    }
    void fail(const QString &message) { m_args.complain(message); }
    QString error() const { return m_args.problems().value(0); }
    const Args &args() const { return m_args; }

private:
    const Args &m_args;
};

// What an effect needs once its options are read: the picture in, the picture
// out (null with a message in `options` when a value does not fit the picture).
using Runner = std::function<QImage(const QImage &in, EffectOptions &options)>;

struct EffectEntry {
    ArgSpec spec; // "effect NAME", its options, IN OUT
    // Reads the fixed options before the picture is loaded, returns the runner.
    std::function<Runner(EffectOptions &)> prepare;
};

EffectEntry entry(const QString &name, std::vector<Option> options, std::function<Runner(EffectOptions &)> prepare)
{
    options.push_back(positional("IN"));
    options.push_back(positional("OUT"));
    return {ArgSpec{QStringLiteral("effect ") + name, std::move(options)}, std::move(prepare)};
}

Runner effectRunner(editing::EffectParams p)
{
    return [p](const QImage &in, EffectOptions &) { return editing::applyEffect(in, p); };
}

Runner editRunner(editing::EditParams p)
{
    return [p](const QImage &in, EffectOptions &) { return editing::editPhoto(in, p); };
}

const std::map<QString, EffectEntry> &effectTable()
{
    static const std::map<QString, EffectEntry> table = [] {
        std::map<QString, EffectEntry> t;
        for (const editing::MenuEffectRow &row : editing::kMenuEffects) {
            const editing::MenuEffect e = row.effect;
            const QString name = QString::fromUtf8(row.name);
            t[name] = entry(name, {}, [e](EffectOptions &) -> Runner {
                return [e](const QImage &in, EffectOptions &) { return editing::menuEffect(in, e); };
            });
        }
        using editing::EffectTab;
        t[QStringLiteral("old-photo")] =
            entry(QStringLiteral("old-photo"),
                  {whole(c::SepSat), zeroOrOne("Carap"), zeroOrOne("BorderFader"),
                   choice("Lithography", namesOf(editing::kLithographyNames))},
                  [](EffectOptions &o) {
                      editing::EffectParams p;
                      p.tab = EffectTab::OldPhoto;
                      p.SepSat = o.number(c::SepSat);
                      p.Carap = o.flag("Carap");
                      p.BorderFader = o.flag("BorderFader");
                      p.lithography = editing::Lithography(o.choice("Lithography"));
                      if (p.Carap) // a missing file skips the scratches
                          p.scratches = platform::readPicture(platform::dataPath(QStringLiteral("M12.png"))).image;
                      return effectRunner(p);
                  });
        t[QStringLiteral("colorize")] =
            entry(QStringLiteral("colorize"), {whole(c::CHue), whole(c::Liq), whole(c::CSat)}, [](EffectOptions &o) {
                editing::EffectParams p;
                p.tab = EffectTab::Colorize;
                p.CHue = o.number(c::CHue);
                p.Liq = o.number(c::Liq);
                p.CSat = o.number(c::CSat);
                return effectRunner(p);
            });
        t[QStringLiteral("waves")] =
            entry(QStringLiteral("waves"), {whole(c::WAmp), whole(c::WLen), whole(c::WPhase)}, [](EffectOptions &o) {
                editing::EffectParams p;
                p.tab = EffectTab::Waves;
                p.WAmp = o.number(c::WAmp);
                p.WLen = o.number(c::WLen);
                p.WPhase = o.number(c::WPhase);
                return effectRunner(p);
            });
        t[QStringLiteral("watercolor")] =
            entry(QStringLiteral("watercolor"), {whole(c::AkvaSize), whole(c::AquaSharp), whole(c::AquaSat)},
                  [](EffectOptions &o) {
                      editing::EffectParams p;
                      p.tab = EffectTab::Watercolor;
                      p.AkvaSize = o.number(c::AkvaSize);
                      p.AquaSharp = o.number(c::AquaSharp);
                      p.AquaSat = o.number(c::AquaSat);
                      return effectRunner(p);
                  });
        t[QStringLiteral("reduce-colors")] =
            entry(QStringLiteral("reduce-colors"),
                  {whole(c::ColCount), zeroOrOne("Toner"), text("TonColor", "#rrggbb")}, [](EffectOptions &o) {
                      editing::EffectParams p;
                      p.tab = EffectTab::ReduceColors;
                      p.ColCount = o.number(c::ColCount);
                      p.Toner = o.flag("Toner");
                      p.TonColor = o.color("TonColor", p.TonColor);
                      return effectRunner(p);
                  });
        t[QStringLiteral("mosaic")] =
            entry(QStringLiteral("mosaic"), {whole(c::MosEl), whole(c::MosCont), choice("MosShape", mosaicFormNames())},
                  [](EffectOptions &o) {
                      editing::EffectParams p;
                      p.tab = EffectTab::Mosaic;
                      p.MosEl = o.number(c::MosEl);
                      p.MosCont = o.number(c::MosCont);
                      p.MosShape = o.choice("MosShape");
                      return effectRunner(p);
                  });

        using editing::EditTab;
        t[QStringLiteral("brightness")] = entry(
            QStringLiteral("brightness"), {whole(c::EBrid), whole(c::ECont), whole(c::ESat)}, [](EffectOptions &o) {
                editing::EditParams p;
                p.tab = EditTab::Brightness;
                p.EBrid = o.number(c::EBrid);
                p.ECont = o.number(c::ECont);
                p.ESat = o.number(c::ESat);
                return editRunner(p);
            });
        t[QStringLiteral("hues")] =
            entry(QStringLiteral("hues"), {whole(c::EHue), whole(c::ELight)}, [](EffectOptions &o) {
                editing::EditParams p;
                p.tab = EditTab::Hues;
                p.EHue = o.number(c::EHue);
                p.ELight = o.number(c::ELight);
                return editRunner(p);
            });
        t[QStringLiteral("colors")] =
            entry(QStringLiteral("colors"), {whole(c::ERed), whole(c::EGreen), whole(c::EBlue)}, [](EffectOptions &o) {
                editing::EditParams p;
                p.tab = EditTab::Colors;
                p.ERed = o.number(c::ERed);
                p.EGreen = o.number(c::EGreen);
                p.EBlue = o.number(c::EBlue);
                return editRunner(p);
            });
        t[QStringLiteral("rotate")] =
            entry(QStringLiteral("rotate"), {whole(c::ALV), text("Background", "#rrggbb")}, [](EffectOptions &o) {
                editing::EditParams p;
                p.tab = EditTab::Rotate;
                p.ALV = o.number(c::ALV);
                p.background = o.color("Background", qRgb(255, 255, 255));
                return editRunner(p);
            });
        t[QStringLiteral("crop")] =
            entry(QStringLiteral("crop"), {text("rect", "l,t,r,b")}, [](EffectOptions &o) -> Runner {
                std::optional<QRect> rect;
                if (o.args().has(QStringLiteral("rect"))) {
                    rect = readEdges(o.args().value(QStringLiteral("rect")));
                    if (!rect) {
                        o.fail(QStringLiteral("--rect must be l,t,r,b in whole pixels"));
                        rect = QRect();
                    }
                }
                return [rect](const QImage &in, EffectOptions &opt) -> QImage {
                    editing::EditParams p;
                    p.tab = EditTab::Crop;
                    p.cropRect = rect ? *rect : editing::initialCropRect(in.width(), in.height());
                    if (!rect && p.cropRect.isEmpty()) {
                        opt.fail(QStringLiteral("the %1 x %2 picture is too low for the first "
                                                "selection (5 % of the width in from every "
                                                "side); give --rect")
                                     .arg(in.width())
                                     .arg(in.height()));
                        return {};
                    }
                    if (p.cropRect.isEmpty() || !in.rect().contains(p.cropRect)) {
                        opt.fail(QStringLiteral("--rect must lie inside the %1 x %2 picture")
                                     .arg(in.width())
                                     .arg(in.height()));
                        return {};
                    }
                    return editing::editPhoto(in, p);
                };
            });
        t[QStringLiteral("resize")] = entry(
            QStringLiteral("resize"),
            {whole(c::DW), whole(c::DH), zeroOrOne("Ratio", 1), choice("ResFilter", resizeFilterNames()).numbered()},
            [](EffectOptions &o) -> Runner {
                const bool hasW = o.args().has(QStringLiteral("DW"));
                const bool hasH = o.args().has(QStringLiteral("DH"));
                const int w = hasW ? o.number(c::DW) : 0;
                const int h = hasH ? o.number(c::DH) : 0;
                const bool ratio = o.flag("Ratio");
                const int filter = o.choice("ResFilter");
                if (ratio && hasW && hasH)
                    o.fail(QStringLiteral("with --Ratio 1 give --DW or --DH, not both"));
                return [=](const QImage &in, EffectOptions &opt) -> QImage {
                    const double r = editing::resizeRatio(in.width(), in.height());
                    editing::ResizeParams p;
                    p.DW = hasW ? w : in.width();
                    p.DH = hasH ? h : in.height();
                    if (ratio && hasW)
                        p.DH = editing::coupledHeight(w, r);
                    else if (ratio && hasH)
                        p.DW = editing::coupledWidth(h, r);
                    // Refused rather than squeezed: a clamped side would distort the photo.
                    if (!editing::resizeSizeAllowed(p.DW, p.DH)) {
                        const platform::PictureLimits l = platform::pictureLimits();
                        opt.fail(QStringLiteral("the result %1 x %2 is larger than the "
                                                "program opens (at most %3 a side, %4 "
                                                "megapixels)")
                                     .arg(p.DW)
                                     .arg(p.DH)
                                     .arg(std::max(l.maxWidth, l.maxHeight))
                                     .arg(l.maxPixels / 1000000));
                        return {};
                    }
                    p.ResFilter = filter;
                    return editing::resizePhoto(in, p);
                };
            });
        t[QStringLiteral("enhance")] =
            entry(QStringLiteral("enhance"), {whole("variant", 0, editing::kEnhanceVariantCount - 1, 0)},
                  [](EffectOptions &o) -> Runner {
                      const int v = o.args().whole(QStringLiteral("variant"));
                      return [v](const QImage &in, EffectOptions &) { return editing::enhanceVariant(in, v); };
                  });
        return t;
    }();
    return table;
}

QString effectNames()
{
    QStringList all;
    for (const auto &[name, entry] : effectTable())
        all << name;
    return all.join(QLatin1Char(' '));
}

} // namespace

static const ArgSpec kEffect{
    "effect", {positional("NAME"), text("CONTROL", "value").repeating(), positional("IN"), positional("OUT")}};

static int runEffect(const QStringList &argv)
{
    if (argv.isEmpty()) {
        printError(QStringLiteral("%1; names: %2").arg(kEffect.usage(), effectNames()));
        return 2;
    }
    const auto it = effectTable().find(argv[0]);
    if (it == effectTable().end()) {
        printError(QStringLiteral("unknown effect: %1 (one of %2)").arg(argv[0], effectNames()));
        return 2;
    }
    const EffectEntry &entry = it->second;
    const Args args(argv.mid(1), entry.spec);
    if (const QString problem = args.problem(); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }
    EffectOptions options(args);
    const Runner run = entry.prepare(options);
    if (!options.error().isEmpty()) {
        printError(options.error());
        return 2;
    }

    const platform::ReadResult in = platform::readPicture(args.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    const QImage out = run(in.image, options);
    if (!options.error().isEmpty()) {
        printError(options.error());
        return 2;
    }
    if (out.isNull()) {
        printError(QStringLiteral("the effect gave no picture"));
        return 1;
    }
    const QString error = writePhotoResult(out, args.positional()[0], args.positional()[1]);
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    printLine(QStringLiteral("size=%1x%2").arg(out.width()).arg(out.height()));
    return 0;
}

static CliCommand reg{
    kEffect,
    "an effect of the menu, the Edit or Effects page, resize or enhance (names: mono shadow sharpen "
    "blur mirror flip old-photo colorize waves watercolor reduce-colors mosaic brightness hues colors "
    "rotate crop resize enhance)",
    &runEffect, BatchRun::SameProcess};

} // namespace cli

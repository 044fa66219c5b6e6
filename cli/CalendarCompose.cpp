/*
 * Turns the calendar command's composition options into the editor's composition parameters and
 * later paints the page with them. readComposition first settles what the option text alone can
 * decide, then reads the frame tile, the photo and the background from files. composeFromOptions
 * takes the finished CalendarComposition and changes only the canvas and the layout record, so it
 * counts on readComposition having returned 0. Both report through printError, but only the
 * reading step yields an exit code.
 */
#include "CalendarCompose.h"

#include "CliCommand.h"
#include "calendar/CalendarTarget.h"
#include "decoration/FrameGenerator.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace cli {

using namespace calendar;

std::vector<Option> compositionOptions()
{
    const QString integerIn = QStringLiteral("--{name} must be an integer {min}..{max}");
    return {text("background", "solid:#RRGGBB | gradient:TYPE:#RRGGBB:#RRGGBB | file:PATH[,stretch][,matte][,relief]"),
            zeroOrOne("underlay"),
            whole("underlay-opacity", 1, 100, 0).worded(integerIn),
            text("photo", "FILE"),
            text("photo-mask", "FILE").orWithNext(),
            text("photo-frame", "TILE"),
            whole("frame-percent", kDalMin, kDalMax, kDalDefault).worded(integerIn),
            text("page-frame", "TILE")};
}

namespace {

bool readColour(const QString &text, QRgb &out)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(text).hasMatch())
        return false;
    // The six digits carry no alpha, so it is set to opaque: #1A2B3C gives 0xFF1A2B3C.
    out = 0xFF000000u | text.mid(1).toUInt(nullptr, 16);
    return true;
}

// Returns an empty text, or the complaint about the value.
QString readBackground(const QString &spec, BackgroundParams &b)
{
    const QString bad = QStringLiteral("--background must be solid:#RRGGBB, gradient:TYPE:#RRGGBB:#RRGGBB "
                                       "or file:PATH[,stretch][,matte][,relief]");
    if (spec.startsWith(QLatin1String("solid:"))) {
        b.kind = BackgroundKind::Solid;
        return readColour(spec.mid(6), b.solid) ? QString() : bad;
    }
    if (spec.startsWith(QLatin1String("gradient:"))) {
        const QStringList parts = spec.mid(9).split(QLatin1Char(':'));
        bool ok = false;
        const int type = parts.value(0).toInt(&ok);
        // The size is tested first, so parts[1] and parts[2] are indexed only when they exist.
        // color1 may already be replaced when color2 is refused, so `b` is usable only if the
        // returned text is empty.
        if (parts.size() != 3 || !ok || !readColour(parts[1], b.color1) || !readColour(parts[2], b.color2))
            return bad;
        if (type < 0 || type >= kGradientTypeCount)
            return QStringLiteral("gradient TYPE must be 0..%1").arg(kGradientTypeCount - 1);
        b.kind = BackgroundKind::Gradient;
        b.gradientType = type;
        return {};
    }
    if (spec.startsWith(QLatin1String("file:"))) {
        b.kind = BackgroundKind::File;
        QStringList parts = spec.mid(5).split(QLatin1Char(','));
        // The switches are read from the end, so a path may hold commas of its own.
        while (parts.size() > 1) {
            const QString last = parts.last();
            if (last == QLatin1String("stretch"))
                b.stretch = true;
            else if (last == QLatin1String("matte"))
                b.matte = true;
            else if (last == QLatin1String("relief"))
                b.relief = true;
            else
                break;
            parts.removeLast();
        }
        b.file = parts.join(QLatin1Char(','));
        return {};
    }
    return bad;
}

} // namespace

CompositionParams compositionOf(const EditorSettings &s)
{
    // Members not copied here keep the defaults of CompositionParams.
    CompositionParams p;
    p.background = s.background;
    p.underlay = s.underlay;
    p.underlayOpacity = s.underlayOpacity;
    p.photo = s.photo;
    return p;
}

int readComposition(const Args &a, CalendarComposition &out)
{
    CompositionParams &p = out.params;
    if (a.has("background")) {
        if (const QString err = readBackground(a.value("background"), p.background); !err.isEmpty()) {
            printError(err);
            return 2;
        }
    }
    // Options that were not given must leave the caller's values alone: here by the has() test, in
    // the two lines below by passing the current value as the default.
    if (a.has("underlay"))
        p.underlay = a.whole("underlay") == 1;
    p.underlayOpacity = a.whole("underlay-opacity", p.underlayOpacity);
    p.photo.framePercent = a.whole("frame-percent", p.photo.framePercent);
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
        return 2;
    }
    // Mask and frame both set the one decoration field, so only one can apply. With neither given,
    // the decoration already in the parameters stays.
    if (a.has("photo-mask") && a.has("photo-frame")) {
        printError(QStringLiteral("give either --photo-mask or --photo-frame"));
        return 2;
    }
    if (a.has("photo-mask")) {
        p.photo.decoration = PhotoDecoration::Mask;
        p.photo.maskFile = a.value("photo-mask");
    } else if (a.has("photo-frame")) {
        p.photo.decoration = PhotoDecoration::Frame;
        p.photo.frameTile = a.value("photo-frame");
    }
    if (a.has("page-frame")) {
        QString err;
        out.pageFrameTile = decoration::loadFrameTile(a.value("page-frame"), &err);
        // A null tile means failure here, but composeFromOptions reads it as no page frame wanted,
        // so a failed load must stop the command now.
        if (out.pageFrameTile.isNull()) {
            printError(QStringLiteral("%1: %2").arg(a.value("page-frame"), err));
            return 1;
        }
    }
    if (a.has("photo")) {
        const platform::ReadResult r = platform::readPicture(a.value("photo"));
        if (!r.ok()) {
            printError(QStringLiteral("%1: %2").arg(a.value("photo"), r.error));
            return 1;
        }
        out.photo = r.image;
    }
    // Read before the page is generated: a file background that cannot be painted makes no page.
    if (const QString err = loadBackground(p.background, platform::dataPath(kReliefTexture), out.loaded);
        !err.isEmpty()) {
        printError(err);
        return 1;
    }
    return 0;
}

// Has no result to return: what went wrong is printed, and the keys set on `layout` tell which
// steps took effect.
void composeFromOptions(platform::LayeredCanvas &canvas, const TRect &photoRect, const CalendarComposition &c,
                        QJsonObject &layout)
{
    const CompositionResult r = composeCalendarPage(canvas, photoRect, c.photo, c.params, c.loaded);
    for (const QString &m : r.messages)
        printError(m);
    // Rect holds the four edges, not a width and height. Scaled and Offset come from the result
    // because they are known only once the photo has been fitted.
    if (r.photo.inserted)
        layout["Photo"] =
            QJsonObject{{"Rect", QJsonArray{photoRect.Left, photoRect.Top, photoRect.Right, photoRect.Bottom}},
                        {"Scaled", QJsonArray{r.photo.scaled.width(), r.photo.scaled.height()}},
                        {"Offset", QJsonArray{r.photo.offset.x(), r.photo.offset.y()}}};
    // Framing comes after the composition because it works on the finished page and enlarges it: a
    // thickness of 40 turns a page 1000 wide into one 1080 wide. On an error PageFrame is left out
    // of the layout.
    if (!c.pageFrameTile.isNull()) {
        FrameSession frame;
        frame.Activate(canvas, c.params.photo.framePercent);
        if (const QString err = frame.Frame(canvas, c.pageFrameTile, c.params.photo.framePercent); err.isEmpty())
            layout["PageFrame"] = frame.thickness();
        else
            printError(err);
    }
}

} // namespace cli

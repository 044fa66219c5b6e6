// kadrion-cli text-layer: the text layer editor on one photo, without a window:
// activated on the photo, rendered with the given properties, applied.
#include "CliCommand.h"
#include "PhotoOutput.h"
#include "platform/codec/PictureIO.h"
#include "text/MainTextUnit.h"

#include <QRegularExpression>
#include <optional>

namespace cli {

namespace {

// "#rrggbb" (the "#" may be left out) as opaque 0xFFRRGGBB.
std::optional<QRgb> parseRgb(QString s)
{
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    // One per call: batch runs this on several threads.
    const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!hex.match(s).hasMatch())
        return std::nullopt;
    return QRgb(0xFF000000u | s.toUInt(nullptr, 16));
}

// "\t", "\n" and "\\" in a command-line text stand for a tab, a new line and a backslash.
QString unescape(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[i + 1];
            if (n == QLatin1Char('t') || n == QLatin1Char('n') || n == QLatin1Char('\\')) {
                out += n == QLatin1Char('t') ? QLatin1Char('\t') : n == QLatin1Char('n') ? QLatin1Char('\n') : n;
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Ranges as the text page's sliders have them.
const ArgSpec kTextLayer{
    "text-layer",
    {text("text", "TEXT").asRequired(),
     text("font", "NAME"),
     whole("FoSize", 1, 1000, 30).showing("N"),
     whole("style", 0, 7, 0),
     flag("bold"),
     flag("italic"),
     choice("align", {"left", "center", "right"}).worded(QStringLiteral("--{name} must be {either}")),
     text("color", "#rrggbb"),
     whole("Contour", 0, 1, 0),
     text("ContColor", "#rrggbb"),
     whole("SC", 1, 7, 3),
     whole("Shadow", 0, 1, 0),
     text("ShadColor", "#rrggbb"),
     whole("ShadPos", 1, 7, 3),
     whole("SR", 1, 20, 1),
     whole("EnProp", 0, 1, 0),
     whole("Ratios", -50, 50, 0),
     text("at", "x,y"),
     positional("IN"),
     positional("OUT")}};

int runTextLayer(const QStringList &argv)
{
    const Args a(argv, kTextLayer);
    if (const QString problem = a.problem(); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }

    // Every bad value is named, in the order read.
    const auto integer = [&](const char *name, int def) { return a.whole(QString::fromLatin1(name), def); };
    const auto colour = [&](const char *name, QRgb def) {
        const QString key = QString::fromLatin1(name);
        if (!a.has(key))
            return def;
        const auto c = parseRgb(a.value(key));
        if (!c)
            a.complain(QStringLiteral("--%1 must be a colour #rrggbb").arg(key));
        return c.value_or(def);
    };

    text::TextLayerProps p;
    p.text = unescape(a.value(QStringLiteral("text")));
    if (a.has(QStringLiteral("font")))
        p.face = a.value(QStringLiteral("font"));
    // A style first, so that the explicit options below can still change what it set.
    if (a.has(QStringLiteral("style")))
        text::applyTextStyle(p, integer("style", 0));
    p.bold = a.has(QStringLiteral("bold"));
    p.italic = a.has(QStringLiteral("italic"));
    static constexpr text::TextAlign kAligns[] = {text::TextAlign::Left, text::TextAlign::Center,
                                                  text::TextAlign::Right};
    const text::TextAlign align = kAligns[a.choice(QStringLiteral("align"))];
    p.textColor = colour("color", p.textColor);
    p.contour = integer("Contour", p.contour ? 1 : 0) == 1;
    p.contourColor = colour("ContColor", p.contourColor);
    p.contourWidth = integer("SC", p.contourWidth);
    p.shadow = integer("Shadow", p.shadow ? 1 : 0) == 1;
    p.shadowColor = colour("ShadColor", p.shadowColor);
    p.shadowPos = integer("ShadPos", p.shadowPos);
    p.shadowBlur = integer("SR", p.shadowBlur);
    p.proportions = integer("EnProp", 0) == 1;
    p.ratios = integer("Ratios", 0);
    const std::optional<int> fontSize =
        a.has(QStringLiteral("FoSize")) ? std::optional<int>(integer("FoSize", 30)) : std::nullopt;
    std::optional<QPoint> at;
    if (a.has(QStringLiteral("at"))) {
        const QRegularExpression xy(QStringLiteral("^(-?\\d{1,6}),(-?\\d{1,6})$"));
        const auto m = xy.match(a.value(QStringLiteral("at")));
        if (m.hasMatch())
            at = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
        else
            a.complain(QStringLiteral("--at must be x,y (whole numbers)"));
    }
    for (const QString &problem : a.problems())
        printError(problem);
    if (!a.problems().isEmpty())
        return 2;
    p.align.assign(size_t(p.text.count(QLatin1Char('\n')) + 1), align);

    const platform::ReadResult in = platform::readPicture(a.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }

    platform::LayeredCanvas canvas;
    canvas.SetDocument(in.image);
    text::TextLayerEditor editor(canvas);
    // No view: the layer is centred at (W / 2, H / 3) unless told where.
    editor.SetFixedCentre(at.value_or(QPoint(in.image.width() / 2, in.image.height() / 3)));
    QString err = editor.Activate(p, fontSize);
    if (err.isEmpty() && !editor.TextLayer())
        err = QStringLiteral("no text layer was made");
    if (!err.isEmpty()) {
        printError(err);
        return 1;
    }
    const QRect layer = editor.TextLayer()->location.rounded();
    canvas.FlattenLayers();
    const QString werr = writePhotoResult(canvas.Document().convertToFormat(QImage::Format_RGB888), a.positional()[0],
                                          a.positional()[1]);
    if (!werr.isEmpty()) {
        printError(werr);
        return 1;
    }
    // Edges (left, top, right, bottom), not Qt's inclusive right and bottom.
    printLine(QStringLiteral("FoSize=%1 layer=%2,%3,%4,%5")
                  .arg(p.fontSize)
                  .arg(layer.left())
                  .arg(layer.top())
                  .arg(layer.left() + layer.width())
                  .arg(layer.top() + layer.height()));
    return 0;
}

// Every call keeps its own canvas and fonts; text drawn on a QImage off the main
// thread is supported once the headless QGuiApplication exists, so batch runs it
// on its worker threads.
const CliCommand reg{kTextLayer, "put a text layer on a photo and apply it", &runTextLayer, BatchRun::SameProcess};

} // namespace

} // namespace cli

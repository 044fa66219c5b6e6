// kadrion-cli text-layer: the text layer editor on one photo, without a window:
// activated on the photo, rendered with the given properties, applied.
#include "CliCommand.h"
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

const char *const kUsage =
    "usage: kadrion-cli text-layer --text TEXT [--font NAME] [--FoSize N] [--style 0..7] [--bold] [--italic] "
    "[--align left|center|right] [--color #rrggbb] [--Contour 0|1 --ContColor #rrggbb --SC 1..7] "
    "[--Shadow 0|1 --ShadColor #rrggbb --ShadPos 1..7 --SR 1..20] [--EnProp 0|1 --Ratios -50..50] "
    "[--at x,y] IN OUT";

int runTextLayer(const QStringList &argv)
{
    static const QStringList known = {
        QStringLiteral("text"),    QStringLiteral("font"),      QStringLiteral("FoSize"),  QStringLiteral("style"),
        QStringLiteral("bold"),    QStringLiteral("italic"),    QStringLiteral("align"),   QStringLiteral("color"),
        QStringLiteral("Contour"), QStringLiteral("ContColor"), QStringLiteral("SC"),      QStringLiteral("Shadow"),
        QStringLiteral("ShadColor"), QStringLiteral("ShadPos"), QStringLiteral("SR"),      QStringLiteral("EnProp"),
        QStringLiteral("Ratios"),  QStringLiteral("at")};
    const Args a(argv, {QStringLiteral("bold"), QStringLiteral("italic")});
    if (!a.error().isEmpty()) {
        printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(known); !unknown.isEmpty()) {
        printError(unknown);
        return 2;
    }
    if (a.positional().size() != 2 || !a.has(QStringLiteral("text"))) {
        printError(QString::fromUtf8(kUsage));
        return 2;
    }

    bool allOk = true;
    const auto integer = [&](const char *name, int def, int lo, int hi) {
        bool ok = false;
        const int v = a.intValue(QString::fromLatin1(name), def, &ok);
        if (!ok || v < lo || v > hi) {
            printError(QStringLiteral("--%1 must be a whole number from %2 to %3").arg(QString::fromLatin1(name)).arg(lo).arg(hi));
            allOk = false;
        }
        return v;
    };
    const auto colour = [&](const char *name, QRgb def) {
        const QString key = QString::fromLatin1(name);
        if (!a.has(key))
            return def;
        const auto c = parseRgb(a.value(key));
        if (!c) {
            printError(QStringLiteral("--%1 must be a colour #rrggbb").arg(key));
            allOk = false;
        }
        return c.value_or(def);
    };

    text::TextLayerProps p;
    p.text = unescape(a.value(QStringLiteral("text")));
    if (a.has(QStringLiteral("font")))
        p.face = a.value(QStringLiteral("font"));
    // A style first, so that the explicit options below can still change what it set.
    if (a.has(QStringLiteral("style")))
        text::applyTextStyle(p, integer("style", 0, 0, 7));
    p.bold = a.has(QStringLiteral("bold"));
    p.italic = a.has(QStringLiteral("italic"));
    text::TextAlign align = text::TextAlign::Left;
    if (a.has(QStringLiteral("align"))) {
        const QString v = a.value(QStringLiteral("align"));
        if (v == QLatin1String("center"))
            align = text::TextAlign::Center;
        else if (v == QLatin1String("right"))
            align = text::TextAlign::Right;
        else if (v != QLatin1String("left")) {
            printError(QStringLiteral("--align must be left, center or right"));
            allOk = false;
        }
    }
    p.textColor = colour("color", p.textColor);
    p.contour = integer("Contour", p.contour ? 1 : 0, 0, 1) == 1;
    p.contourColor = colour("ContColor", p.contourColor);
    p.contourWidth = integer("SC", p.contourWidth, 1, 7);
    p.shadow = integer("Shadow", p.shadow ? 1 : 0, 0, 1) == 1;
    p.shadowColor = colour("ShadColor", p.shadowColor);
    p.shadowPos = integer("ShadPos", p.shadowPos, 1, 7);
    p.shadowBlur = integer("SR", p.shadowBlur, 1, 20);
    p.proportions = integer("EnProp", 0, 0, 1) == 1;
    p.ratios = integer("Ratios", 0, -50, 50);
    const std::optional<int> fontSize =
        a.has(QStringLiteral("FoSize")) ? std::optional<int>(integer("FoSize", 30, 1, 1000)) : std::nullopt;
    std::optional<QPoint> at;
    if (a.has(QStringLiteral("at"))) {
        const QRegularExpression xy(QStringLiteral("^(-?\\d{1,6}),(-?\\d{1,6})$"));
        const auto m = xy.match(a.value(QStringLiteral("at")));
        if (m.hasMatch()) {
            at = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
        } else {
            printError(QStringLiteral("--at must be x,y (whole numbers)"));
            allOk = false;
        }
    }
    if (!allOk)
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
    const QString werr = platform::writePicture(canvas.Document().convertToFormat(QImage::Format_RGB888),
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
const CliCommand reg{"text-layer",
                     "--text TEXT [--font NAME] [--FoSize N] [--style 0..7] [--bold] [--italic] "
                     "[--align left|center|right] [--color #rrggbb] [--Contour 0|1 ...] [--Shadow 0|1 ...] "
                     "[--EnProp 0|1 --Ratios N] [--at x,y] IN OUT  — put a text layer on a photo and apply it",
                     &runTextLayer, BatchRun::SameProcess};

} // namespace

} // namespace cli

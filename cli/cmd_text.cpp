// kadrion-cli text: one call of the styled text renderer onto a new picture.
#include "CliCommand.h"
#include "platform/codec/PictureIO.h"
#include "text/StyledText.h"

#include <QFont>
#include <QRegularExpression>
#include <optional>

namespace {

// "AARRGGBB", optionally with "#" or "0x" in front.
std::optional<QRgb> parseArgb(QString s)
{
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        s = s.mid(2);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!hex.match(s).hasMatch())
        return std::nullopt;
    return QRgb(s.toUInt(nullptr, 16));
}

int runText(const QStringList &argv)
{
    const cli::Args args(argv, {QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline")});
    const QString usage = QStringLiteral(
        "usage: kadrion-cli text --width W --height H [--background AARRGGBB] --font NAME --size PT "
        "[--bold] [--italic] [--underline] --color AARRGGBB [--outline PERCENT --outline-color AARRGGBB] "
        "[--shadow-x PERCENT --shadow-y PERCENT --shadow-color AARRGGBB --shadow-blur R] [--supersampling K] "
        "--x X --y Y --text TEXT --out OUT.png");
    if (!args.error().isEmpty()) {
        cli::printError(args.error());
        return 2;
    }
    static const QStringList known = {
        QStringLiteral("width"),        QStringLiteral("height"),     QStringLiteral("background"),
        QStringLiteral("font"),         QStringLiteral("size"),       QStringLiteral("bold"),
        QStringLiteral("italic"),       QStringLiteral("underline"),  QStringLiteral("color"),
        QStringLiteral("outline"),      QStringLiteral("outline-color"), QStringLiteral("shadow-x"),
        QStringLiteral("shadow-y"),     QStringLiteral("shadow-color"), QStringLiteral("shadow-blur"),
        QStringLiteral("supersampling"), QStringLiteral("x"),          QStringLiteral("y"),
        QStringLiteral("text"),         QStringLiteral("out")};
    if (const QString unknown = args.unknownOption(known); !unknown.isEmpty()) {
        cli::printError(unknown);
        return 2;
    }
    if (!args.positional().isEmpty()) {
        cli::printError(usage);
        return 2;
    }
    for (const char *required : {"width", "height", "font", "size", "color", "x", "y", "text", "out"}) {
        if (!args.has(QString::fromLatin1(required))) {
            cli::printError(QStringLiteral("--%1 is required").arg(QString::fromLatin1(required)));
            cli::printError(usage);
            return 2;
        }
    }

    bool allOk = true;
    const auto integer = [&](const char *name, int def, int lo, int hi) {
        bool ok = false;
        const int v = args.intValue(QString::fromLatin1(name), def, &ok);
        if (!ok || v < lo || v > hi) {
            cli::printError(QStringLiteral("--%1 must be an integer in %2..%3").arg(QString::fromLatin1(name)).arg(lo).arg(hi));
            allOk = false;
        }
        return v;
    };
    const auto colour = [&](const char *name, const char *def) {
        const auto c = parseArgb(args.value(QString::fromLatin1(name), QString::fromLatin1(def)));
        if (!c) {
            cli::printError(QStringLiteral("--%1 must be AARRGGBB (eight hex digits)").arg(QString::fromLatin1(name)));
            allOk = false;
        }
        return c.value_or(0);
    };

    const int width = integer("width", 0, 1, 30000);
    const int height = integer("height", 0, 1, 30000);
    const int size = integer("size", 0, 1, 1000);
    const int outline = integer("outline", 0, -1000, 1000);
    const int shadowX = integer("shadow-x", 0, -1000, 1000);
    const int shadowY = integer("shadow-y", 0, -1000, 1000);
    const int shadowBlur = integer("shadow-blur", 0, -1000, 1000);
    const int supersampling = integer("supersampling", 3, 0, 30);
    const int x = integer("x", 0, -100000, 100000);
    const int y = integer("y", 0, -100000, 100000);
    const QRgb background = colour("background", "00000000");
    const QRgb textColor = colour("color", "FF000000");
    const QRgb outlineColor = colour("outline-color", "FF000000");
    const QRgb shadowColor = colour("shadow-color", "FF000000");
    if (!allOk)
        return 2;
    if (qint64(width) * height > platform::pictureLimits().maxPixels) {
        cli::printError(QStringLiteral("--width × --height is too large"));
        return 2;
    }

    text::TextBitmap target;
    target.image = QImage(width, height, QImage::Format_ARGB32);
    if (target.image.isNull()) {
        cli::printError(QStringLiteral("not enough memory for a %1 × %2 picture").arg(width).arg(height));
        return 1;
    }
    target.image.fill(background);
    target.font = QFont(args.value(QStringLiteral("font")));
    target.font.setPointSize(size);
    target.font.setBold(args.has(QStringLiteral("bold")));
    target.font.setItalic(args.has(QStringLiteral("italic")));
    target.font.setUnderline(args.has(QStringLiteral("underline")));

    const text::StyledTextPlacement p =
        text::DrawStyledText(target, x, y, outlineColor, outline, shadowY, shadowX, shadowColor, shadowBlur, 0.0,
                             textColor, supersampling, args.value(QStringLiteral("text")));

    const QString err = platform::writePicture(target.image, args.value(QStringLiteral("out")));
    if (!err.isEmpty()) {
        cli::printError(err);
        return 1;
    }
    cli::printLine(QStringLiteral("Bw=%1 Bh=%2 x=%3 y=%4 shadow_x=%5 shadow_y=%6")
                       .arg(p.box.width())
                       .arg(p.box.height())
                       .arg(p.text.x())
                       .arg(p.text.y())
                       .arg(p.shadow.x())
                       .arg(p.shadow.y()));
    return 0;
}

const cli::CliCommand reg{"text",
                          "--width W --height H --font NAME --size PT --color AARRGGBB --x X --y Y --text TEXT "
                          "--out OUT.png [...]  — draw one line of styled text (outline, shadow) and print its box",
                          &runText};

} // namespace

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

using cli::flag;
using cli::text;
using cli::whole;

const cli::ArgSpec kText{"text",
                         {whole("width", 1, 30000, 0).showing("W").asRequired(),
                          whole("height", 1, 30000, 0).showing("H").asRequired(),
                          text("background", "AARRGGBB", "00000000"),
                          text("font", "NAME").asRequired(),
                          whole("size", 1, 1000, 0).showing("PT").asRequired(),
                          flag("bold"),
                          flag("italic"),
                          flag("underline"),
                          text("color", "AARRGGBB", "FF000000").asRequired(),
                          whole("outline", -1000, 1000, 0).showing("PERCENT"),
                          text("outline-color", "AARRGGBB", "FF000000"),
                          whole("shadow-x", -1000, 1000, 0).showing("PERCENT"),
                          whole("shadow-y", -1000, 1000, 0).showing("PERCENT"),
                          text("shadow-color", "AARRGGBB", "FF000000"),
                          whole("shadow-blur", -1000, 1000, 0).showing("R"),
                          whole("supersampling", 0, 30, 3).showing("K"),
                          whole("x", -100000, 100000, 0).showing("X").asRequired(),
                          whole("y", -100000, 100000, 0).showing("Y").asRequired(),
                          text("text", "TEXT").asRequired(),
                          text("out", "OUT.png").asRequired()},
                         {QStringLiteral("--{name} must be an integer in {min}..{max}")}};

int runText(const QStringList &argv)
{
    const cli::Args args(argv, kText);
    const QString usage = kText.usage();
    if (!args.error().isEmpty()) {
        cli::printError(args.error());
        return 2;
    }
    if (const QString unknown = args.unknownOption(); !unknown.isEmpty()) {
        cli::printError(unknown);
        return 2;
    }
    if (!args.positional().isEmpty()) {
        cli::printError(usage);
        return 2;
    }
    if (const QString missing = args.missingRequired(); !missing.isEmpty()) {
        cli::printError(QStringLiteral("--%1 is required").arg(missing));
        cli::printError(usage);
        return 2;
    }

    // Every bad value is named, not only the first.
    const int width = args.whole(QStringLiteral("width"));
    const int height = args.whole(QStringLiteral("height"));
    const int size = args.whole(QStringLiteral("size"));
    const int outline = args.whole(QStringLiteral("outline"));
    const int shadowX = args.whole(QStringLiteral("shadow-x"));
    const int shadowY = args.whole(QStringLiteral("shadow-y"));
    const int shadowBlur = args.whole(QStringLiteral("shadow-blur"));
    const int supersampling = args.whole(QStringLiteral("supersampling"));
    const int x = args.whole(QStringLiteral("x"));
    const int y = args.whole(QStringLiteral("y"));
    const auto colour = [&](const char *name) {
        const auto c = parseArgb(args.value(QString::fromLatin1(name)));
        if (!c)
            args.complain(QStringLiteral("--%1 must be AARRGGBB (eight hex digits)").arg(QString::fromLatin1(name)));
        return c.value_or(0);
    };
    const QRgb background = colour("background");
    const QRgb textColor = colour("color");
    const QRgb outlineColor = colour("outline-color");
    const QRgb shadowColor = colour("shadow-color");
    for (const QString &problem : args.problems())
        cli::printError(problem);
    if (!args.problems().isEmpty())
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

const cli::CliCommand reg{kText, "draw one line of styled text (outline, shadow) and print its box", &runText};

} // namespace

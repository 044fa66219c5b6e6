// kadrion-cli print: one photo laid out on a sheet and written as a one-page PDF,
// by the print window's own layout and drawing.
#include "CliCommand.h"
#include "platform/codec/PictureIO.h"
#include "platform/codec/PictureResolution.h"
#include "platform/files/SafeFile.h"
#include "platform/print/PrintRender.h"
#include "platform/print/PrintTexts.h"

#include <array>
#include <optional>

namespace cli {

namespace {

using namespace platform::print;

struct PaperChoice {
    const char *key;
    double widthMm, heightMm; // portrait
};

// paperMm compares these keys without regard to case, so "letter" finds Letter. The --page hint in
// kPrint spells the same names out by hand, so a new entry has to be added there too.
constexpr std::array<PaperChoice, 5> kPapers = {{
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"A6", 105, 148},
    {"Letter", 215.9, 279.4},
    {"10x15", 100, 150},
}};

// The order of the words in each choice list is part of the logic, because Args::choice returns an
// index. readSettings takes index 0 of "fit" as crop and index 1 of "copies" as fill; runPrint
// takes index 0 of "orientation" as auto and 2 as landscape.
const ArgSpec kPrint{
    "print",
    {text("page", "A4|A5|A6|Letter|10x15|WxH mm", "A4"), choice("orientation", {"auto", "portrait", "landscape"}),
     text("size", "fit|fill|actual|9x13|10x15|13x18|15x21|20x30|WxH cm", "fit"), choice("fit", {"crop", "inside"}),
     text("position", "center|top-left|X,Y cm", "center"), text("margins", "CM", "0.5"),
     choice("copies", {"1", "fill"}), positional("IN"), positional("OUT.pdf")},
    {QStringLiteral("--{name} must be a whole number from {min} to {max}"), QString(),
     QStringLiteral("--{name} must be {either}")}};

// The whole text must be a number: "0,5" and " 0.5 " both give 0.5, while "5cm" or an empty text
// gives nullopt. No range is checked here.
std::optional<double> number(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// "W×H" or "WxH" (decimals with a point or a comma), or the pair with another separator.
std::optional<QSizeF> pair(const QString &text, const QString &separators)
{
    // A separator counts when it cuts the text into exactly two numbers; otherwise the next one is
    // tried. With ";," the text "1,5;2" splits at the semicolon into 1.5 and 2, while "1,5" has no
    // semicolon and splits at the comma into 1 and 5. The semicolon must therefore come first.
    for (const QChar sep : separators) {
        const QStringList parts = text.split(sep);
        if (parts.size() != 2)
            continue;
        const auto w = number(parts[0]), h = number(parts[1]);
        if (w && h)
            return QSizeF(*w, *h);
    }
    return std::nullopt;
}

std::optional<QSizeF> paperMm(const QString &text)
{
    for (const PaperChoice &p : kPapers)
        if (text.compare(QLatin1String(p.key), Qt::CaseInsensitive) == 0)
            return QSizeF(p.widthMm, p.heightMm);
    return pair(text, QStringLiteral("x×X"));
}

// The settings from the options; a complaint in `problem` when one is bad.
PrintSettings readSettings(const Args &a, QString &problem)
{
    PrintSettings s;
    const QString size = a.value(QStringLiteral("size"), QStringLiteral("fit"));
    // A key that names Custom is not accepted here, since Custom needs a width and a height; such
    // a text has to pass as a pair of numbers below.
    if (const auto id = sizeByKey(size); id && *id != PrintSize::Custom) {
        s.size = *id;
    } else if (const auto custom = pair(size, QStringLiteral("x×X"))) {
        s.size = PrintSize::Custom;
        s.customWidthCm = custom->width();
        s.customHeightCm = custom->height();
    } else {
        problem = kBadSize;
    }
    s.crop = a.choice(QStringLiteral("fit")) == 0;
    const QString position = a.value(QStringLiteral("position"), QStringLiteral("center"));
    if (const auto id = positionByKey(position); id && *id != PrintPosition::Offset) {
        s.position = *id;
    } else if (const auto offset = pair(position, QStringLiteral(";,"))) {
        s.position = PrintPosition::Offset;
        s.offsetXCm = offset->width();
        s.offsetYCm = offset->height();
    } else if (problem.isEmpty()) {
        // An earlier complaint is kept, so the user hears about the first bad option in reading
        // order: size, position, margins.
        problem = kBadOffset;
    }
    const auto margin = number(a.value(QStringLiteral("margins"), QStringLiteral("0.5")));
    if (margin)
        s.marginCm = *margin;
    else if (problem.isEmpty())
        problem = kBadMargins;
    s.fillSheet = a.choice(QStringLiteral("copies")) == 1;
    return s;
}

QString mm(double v)
{
    // QString::number writes a decimal point whatever the user's locale, so the printed lines keep
    // one format.
    return QString::number(v, 'f', 1);
}

// Returns 2 for bad options or a layout that cannot be made, and 1 when reading the photo, making
// the PDF or writing it fails.
int runPrint(const QStringList &args)
{
    const Args a(args, kPrint);
    if (const QString problem = a.problem(); !problem.isEmpty()) {
        printError(problem);
        return 2;
    }
    QString problem;
    const PrintSettings settings = readSettings(a, problem);
    const int orientation = a.choice(QStringLiteral("orientation"));
    const auto paper = paperMm(a.value(QStringLiteral("page"), QStringLiteral("A4")));
    if (!a.problems().isEmpty() || !problem.isEmpty() || !paper) {
        printError(!a.problems().isEmpty() ? a.problems().first() : !problem.isEmpty() ? problem : kBadPage);
        return 2;
    }
    // The layout is checked before the photo is read, so a bad choice costs no decoding.
    const double photoDpi = platform::readPictureDpi(a.positional()[0]);
    // Shared by the early check and the final layout, so both judge the photo by the same rules.
    const auto layOut = [&](QSize picture) {
        if (orientation == 0)
            return layOutPrintEitherWay(picture, photoDpi, *paper, settings);
        const bool across = orientation == 2;
        // The sheet is turned when its shape disagrees with the wanted one. A4 is 210 × 297, so
        // landscape turns it to 297 × 210; a custom 297x210 asked for as portrait becomes 210 ×
        // 297.
        const QSizeF sheet = (paper->width() > paper->height()) == across ? *paper : paper->transposed();
        return layOutPrint(picture, photoDpi, {sheet, std::nullopt}, settings);
    };
    const platform::PictureHeader header = platform::readPictureHeader(a.positional()[0]);
    // An unreadable header is not reported here; the full read below gives the error instead.
    if (header.ok()) {
        if (const PrintLayout early = layOut(QSize(header.width, header.height)); !early.ok()) {
            printError(early.error);
            return 2;
        }
    }
    const platform::ReadResult in = platform::readPicture(a.positional()[0]);
    if (!in.ok()) {
        printError(in.error);
        return 1;
    }
    // Laid out again from the decoded image's own size, because this layout is the one drawn and
    // it must fit the pixels passed with it.
    const PrintLayout layout = layOut(in.image.size());
    if (!layout.ok()) {
        printError(layout.error);
        return 2;
    }
    const QByteArray pdf = printPageToPdf(layout, in.image);
    if (pdf.isEmpty()) {
        printError(kPdfWriteFailed);
        return 1;
    }
    if (const QString error = platform::writeFileSafely(a.positional()[1], pdf); !error.isEmpty()) {
        printError(error);
        return 1;
    }
    // The resolution the photo is stored at: its own, or the PDF's when it has more.
    const double dpi = std::min<double>(layout.ppi, kMinPdfDpi);
    printLine(QStringLiteral("pages=1 copies=%1 dpi=%2").arg(layout.copies.size()).arg(qRound(dpi)));
    for (size_t i = 0; i < layout.copies.size(); ++i) {
        const QRectF &r = layout.copies[i].boxMm;
        printLine(QStringLiteral("copy=%1 x=%2 y=%3 width=%4 height=%5 mm")
                      .arg(i + 1)
                      .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height())));
    }
    return 0;
}

} // namespace

static CliCommand reg{kPrint, "lay a photo out on a sheet (size in cm, position, margins, copies) as a PDF", &runPrint};

} // namespace cli

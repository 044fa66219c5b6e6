// kadrion-cli decorate mask | accent | border | decorations: the mask, accentuation,
// border and decoration pages over picture files, on the pages' own operations, each
// printing one line of what it computed. Rows of the decorate command (DecorateKinds.h).
#include "DecorateKinds.h"
#include "PhotoOutput.h"
#include "decoration/Accent.h"
#include "decoration/Borders.h"
#include "decoration/Clips.h"
#include "decoration/Controls.h"
#include "decoration/DecorationTexts.h"
#include "decoration/Mask.h"
#include "platform/codec/PictureIO.h"

#include <QRegularExpression>

namespace cli {

namespace {

namespace dc = decoration::controls;

// A colour "#rrggbb" when given; a bad one is complained of among the reads.
void colorOption(const Args &a, const QString &name, QRgb *value)
{
    if (!a.has(name))
        return;
    // Made per call: the command runs on several batch threads at once.
    const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString text = a.value(name);
    if (!hex.match(text).hasMatch()) {
        a.complain(QStringLiteral("--%1 must be a colour #rrggbb").arg(name));
        return;
    }
    *value = 0xff000000u | text.mid(1).toUInt(nullptr, 16);
}

// The first complaint of the reads, printed; true when there was none.
bool readsWell(const Args &a)
{
    if (a.problems().isEmpty())
        return true;
    printError(a.problems().first());
    return false;
}

// Reads IN, or prints the reader's message.
bool readInput(const QString &path, QImage *image)
{
    const platform::ReadResult in = platform::readPicture(path);
    if (!in.ok()) {
        printError(in.error);
        return false;
    }
    *image = in.image;
    return true;
}

// Writes OUT made from the photo IN, its metadata carried along.
bool writeOutput(const QImage &image, const QString &in, const QString &out)
{
    const QString err = writePhotoResult(image, in, out);
    if (!err.isEmpty()) {
        printError(err);
        return false;
    }
    return true;
}

// Names of the MaskProc and BorderProc items; their numbers are accepted too.
const QStringList kMaskShadowNames{QStringLiteral("none"), QStringLiteral("shadow"), QStringLiteral("full")};
const QStringList kBorderShadowNames{QStringLiteral("none"), QStringLiteral("right"), QStringLiteral("full")};

ArgSpec kindSpec(const char *kind, std::vector<Option> options)
{
    options.push_back(positional("IN"));
    options.push_back(positional("OUT"));
    return {QStringLiteral("decorate ") + QString::fromUtf8(kind), std::move(options)};
}

int runMask(const Args &a)
{
    if (!a.has(QStringLiteral("mask"))) {
        printError(a.spec().usage());
        return 2;
    }
    decoration::MaskParams p;
    p.shadow = decoration::MaskShadow(a.choice(QStringLiteral("MaskProc")));
    colorOption(a, QStringLiteral("MaskColor"), &p.fill);
    if (!readsWell(a))
        return 2;

    QString error;
    const QImage mask = decoration::loadMask(a.value(QStringLiteral("mask")), &error);
    if (mask.isNull()) {
        printError(error);
        return 1;
    }
    QImage photo;
    if (!readInput(a.positional()[0], &photo))
        return 1;
    const decoration::MaskResult r = decoration::maskPhoto(photo, mask, p);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    if (!writeOutput(r.picture, a.positional()[0], a.positional()[1]))
        return 1;
    printLine(
        QStringLiteral("margin=%1 shadow_radius=%2 offset=%3").arg(r.margin).arg(r.shadow.radius).arg(r.shadow.offset));
    return 0;
}

int runAccent(const Args &a)
{
    decoration::AccentParams p;
    p.kind = a.whole(QStringLiteral("AcKind"), p.kind);
    p.width = a.whole(QStringLiteral("AccWidth"), p.width);
    if (a.has(QStringLiteral("AcMode")))
        p.mode = decoration::AccentMode(a.choice(QStringLiteral("AcMode")));
    if (!readsWell(a))
        return 2;
    QImage photo;
    if (!readInput(a.positional()[0], &photo))
        return 1;
    const decoration::AccentResult r = decoration::accentuate(photo, p);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    if (!writeOutput(r.picture, a.positional()[0], a.positional()[1]))
        return 1;
    printLine(QStringLiteral("band=%1 lines=%2").arg(r.geometry.band).arg(r.geometry.lines));
    return 0;
}

int runBorder(const Args &a)
{
    decoration::BorderParams p;
    p.top = a.whole(QStringLiteral("BRTop"), p.top);
    p.bottom = a.whole(QStringLiteral("BRBot"), p.bottom);
    p.right = a.whole(QStringLiteral("BRR"), p.right);
    p.left = a.whole(QStringLiteral("BRL"), p.left);
    colorOption(a, QStringLiteral("BRSO"), &p.solid);
    const int depth = a.whole(QStringLiteral("FDepth"));
    const int shadow = a.choice(QStringLiteral("BorderProc"));
    const int outline = a.whole(QStringLiteral("BordCont"));
    if (!readsWell(a))
        return 2;
    p.useTexture = a.has(QStringLiteral("texture"));
    if (p.useTexture && a.has(QStringLiteral("BRSO"))) {
        printError(QStringLiteral("--BRSO and --texture exclude each other"));
        return 2;
    }
    if (!p.useTexture && a.has(QStringLiteral("FDepth"))) {
        printError(QStringLiteral("--FDepth needs --texture"));
        return 2;
    }
    p.blurTexture = depth == 1;
    p.shadow = decoration::BorderShadow(shadow);
    p.outline = outline == 1;
    if (p.useTexture) {
        QString error;
        p.texture = decoration::loadTexture(a.value(QStringLiteral("texture")), &error);
        if (p.texture.isNull()) {
            printError(error);
            return 1;
        }
    }
    QImage photo;
    if (!readInput(a.positional()[0], &photo))
        return 1;
    const decoration::BorderResult r = decoration::addBorders(photo, p);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    if (!writeOutput(r.picture, a.positional()[0], a.positional()[1]))
        return 1;
    const decoration::BorderGeometry &g = r.geometry;
    printLine(QStringLiteral("photo=%1,%2 size=%3x%4")
                  .arg(g.photo.x())
                  .arg(g.photo.y())
                  .arg(g.result.width())
                  .arg(g.result.height()));
    return 0;
}

// "FILE", "FILE@x,y" or "FILE@x,y,w,h" (w, h > 0). A '@' not followed by numbers is part of the name.
bool parsePlacement(const QString &text, QString *file, std::optional<QPoint> *at, std::optional<QSize> *size)
{
    const QRegularExpression tail(QStringLiteral("@(-?\\d+),(-?\\d+)(?:,(\\d+),(\\d+))?$"));
    const QRegularExpressionMatch m = tail.match(text);
    if (!m.hasMatch()) {
        *file = text;
        return !text.isEmpty();
    }
    *file = text.left(m.capturedStart());
    *at = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
    if (m.capturedLength(3) > 0) {
        const QSize s(m.captured(3).toInt(), m.captured(4).toInt());
        if (s.isEmpty())
            return false;
        *size = s;
    }
    return !file->isEmpty();
}

int runDecorations(const Args &a)
{
    const QStringList added = a.values(QStringLiteral("add"));
    if (added.isEmpty()) {
        printError(a.spec().usage());
        return 2;
    }
    const int clipTR = a.whole(QStringLiteral("ClipTR"));
    if (!readsWell(a))
        return 2;
    std::vector<decoration::PlacedDecoration> placed;
    std::vector<QString> files;
    for (const QString &text : added) {
        decoration::PlacedDecoration d;
        QString file;
        if (!parsePlacement(text, &file, &d.position, &d.size)) {
            printError(QStringLiteral("--add must be FILE, FILE@x,y or FILE@x,y,w,h with w, h above 0: %1").arg(text));
            return 2;
        }
        placed.push_back(d);
        files.push_back(file);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        QString error;
        placed[i].picture = decoration::loadDecoration(files[i], &error);
        if (placed[i].picture.isNull()) {
            printError(error);
            return 1;
        }
    }
    QImage photo;
    if (!readInput(a.positional()[0], &photo))
        return 1;
    const std::optional<int> transparency = a.has(QStringLiteral("ClipTR")) ? std::optional<int>(clipTR) : std::nullopt;
    const decoration::ClipsResult r = decoration::flattenDecorations(photo, placed, transparency);
    if (r.picture.isNull()) {
        printError(decoration::texts::kNoMemory);
        return 1;
    }
    if (!writeOutput(r.picture, a.positional()[0], a.positional()[1]))
        return 1;
    printLine(QStringLiteral("layers=%1").arg(r.layers));
    return 0;
}

DecorateKindRegistration regMask{
    "mask",
    {kindSpec("mask", {text("mask", "FILE").asRequired(), choice("MaskProc", kMaskShadowNames).numbered(),
                       text("MaskColor", "#rrggbb")}),
     &runMask}};
DecorateKindRegistration regAccent{
    "accent",
    {kindSpec(
         "accent",
         {whole("AcKind", 0, decoration::kAccentKindCount - 1, 0), whole(dc::AccWidth),
          choice("AcMode", {"standard", "contour", "blur"}, 1).worded(QStringLiteral("--{name} must be {either}"))}),
     &runAccent}};
// The four sides share the border page's 5..95 percent.
DecorateKindRegistration regBorder{
    "border",
    {kindSpec("border", {whole(dc::BRTop), whole(dc::BRBot), whole(dc::BRR), whole(dc::BRL),
                         text("BRSO", "#rrggbb").orWithNext(), text("texture", "FILE"), whole("FDepth", 0, 1, 0),
                         choice("BorderProc", kBorderShadowNames).numbered(), whole("BordCont", 0, 1, 0)}),
     &runBorder}};
DecorateKindRegistration regDecorations{
    "decorations",
    {kindSpec("decorations", {text("add", "FILE[@x,y[,w,h]]").asRequired().repeating(), whole(dc::ClipTR)}),
     &runDecorations}};

} // namespace

} // namespace cli

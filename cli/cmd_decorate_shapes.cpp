// kadrion-cli decorate mask | accent | border | decorations: the mask, accentuation,
// border and decoration pages over picture files, on the pages' own operations, each
// printing one line of what it computed. Rows of the decorate command (DecorateKinds.h).
#include "DecorateKinds.h"
#include "decoration/Accent.h"
#include "decoration/Borders.h"
#include "decoration/Clips.h"
#include "decoration/DecorationTexts.h"
#include "decoration/Mask.h"
#include "platform/codec/PictureIO.h"

#include <QRegularExpression>

namespace cli {

namespace {

// A whole number option within [lo, hi]; prints the complaint and returns false otherwise.
bool intOption(const Args &a, const QString &name, int lo, int hi, int *value)
{
    if (!a.has(name))
        return true;
    bool ok = false;
    const int v = a.value(name).toInt(&ok);
    if (!ok || v < lo || v > hi) {
        printError(QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(lo).arg(hi));
        return false;
    }
    *value = v;
    return true;
}

bool colorOption(const Args &a, const QString &name, QRgb *value)
{
    if (!a.has(name))
        return true;
    // Made per call: the command runs on several batch threads at once.
    const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString text = a.value(name);
    if (!hex.match(text).hasMatch()) {
        printError(QStringLiteral("--%1 must be a colour #rrggbb").arg(name));
        return false;
    }
    *value = 0xff000000u | text.mid(1).toUInt(nullptr, 16);
    return true;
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

bool writeOutput(const QImage &image, const QString &path)
{
    const QString err = platform::writePicture(image, path);
    if (!err.isEmpty()) {
        printError(err);
        return false;
    }
    return true;
}

const QString kMaskUsage = QStringLiteral("--mask FILE [--MaskProc 0|1|2] [--MaskColor #rrggbb] IN OUT");
const QString kAccentUsage =
    QStringLiteral("[--AcKind 0..10] [--AccWidth 1..100] [--AcMode standard|contour|blur] IN OUT");
const QString kBorderUsage = QStringLiteral("[--BRTop --BRBot --BRR --BRL 5..95] [--BRSO #rrggbb | --texture FILE "
                                            "[--FDepth 0|1]] [--BorderProc 0|1|2] [--BordCont 0|1] IN OUT");
const QString kDecorationsUsage = QStringLiteral("--add FILE[@x,y[,w,h]] ... [--ClipTR 1..255] IN OUT");

int runMask(const Args &a)
{
    if (!a.has(QStringLiteral("mask"))) {
        printError(QStringLiteral("usage: kadrion-cli decorate mask ") + kMaskUsage);
        return 2;
    }
    decoration::MaskParams p;
    int kind = 0;
    if (!intOption(a, QStringLiteral("MaskProc"), 0, 2, &kind) || !colorOption(a, QStringLiteral("MaskColor"), &p.fill))
        return 2;
    p.shadow = decoration::MaskShadow(kind);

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
    if (!writeOutput(r.picture, a.positional()[1]))
        return 1;
    printLine(QStringLiteral("margin=%1 shadow_radius=%2 offset=%3").arg(r.margin).arg(r.shadow.radius).arg(r.shadow.offset));
    return 0;
}

int runAccent(const Args &a)
{
    decoration::AccentParams p;
    if (!intOption(a, QStringLiteral("AcKind"), 0, decoration::kAccentKindCount - 1, &p.kind) ||
        !intOption(a, QStringLiteral("AccWidth"), 1, 100, &p.width))
        return 2;
    if (a.has(QStringLiteral("AcMode"))) {
        const QString mode = a.value(QStringLiteral("AcMode"));
        if (mode == QLatin1String("standard"))
            p.mode = decoration::AccentMode::Standard;
        else if (mode == QLatin1String("contour"))
            p.mode = decoration::AccentMode::Contour;
        else if (mode == QLatin1String("blur"))
            p.mode = decoration::AccentMode::Blur;
        else {
            printError(QStringLiteral("--AcMode must be standard, contour or blur"));
            return 2;
        }
    }
    QImage photo;
    if (!readInput(a.positional()[0], &photo))
        return 1;
    const decoration::AccentResult r = decoration::accentuate(photo, p);
    if (!r.ok()) {
        printError(r.error);
        return 1;
    }
    if (!writeOutput(r.picture, a.positional()[1]))
        return 1;
    printLine(QStringLiteral("band=%1 lines=%2").arg(r.geometry.band).arg(r.geometry.lines));
    return 0;
}

int runBorder(const Args &a)
{
    decoration::BorderParams p;
    int shadow = 0, outline = 0, depth = 0;
    if (!intOption(a, QStringLiteral("BRTop"), 5, 95, &p.top) || !intOption(a, QStringLiteral("BRBot"), 5, 95, &p.bottom) ||
        !intOption(a, QStringLiteral("BRR"), 5, 95, &p.right) || !intOption(a, QStringLiteral("BRL"), 5, 95, &p.left) ||
        !colorOption(a, QStringLiteral("BRSO"), &p.solid) || !intOption(a, QStringLiteral("FDepth"), 0, 1, &depth) ||
        !intOption(a, QStringLiteral("BorderProc"), 0, 2, &shadow) ||
        !intOption(a, QStringLiteral("BordCont"), 0, 1, &outline))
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
    if (!writeOutput(r.picture, a.positional()[1]))
        return 1;
    const decoration::BorderGeometry &g = r.geometry;
    printLine(QStringLiteral("photo=%1,%2 size=%3x%4").arg(g.photo.x()).arg(g.photo.y()).arg(g.result.width()).arg(g.result.height()));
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
        printError(QStringLiteral("usage: kadrion-cli decorate decorations ") + kDecorationsUsage);
        return 2;
    }
    int clipTR = decoration::kClipTRDefault;
    if (!intOption(a, QStringLiteral("ClipTR"), decoration::kClipTRMin, decoration::kClipTRMax, &clipTR))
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
    if (!writeOutput(r.picture, a.positional()[1]))
        return 1;
    printLine(QStringLiteral("layers=%1").arg(r.layers));
    return 0;
}

DecorateKindRegistration regMask{"mask", {kMaskUsage, {"mask", "MaskProc", "MaskColor"}, {}, &runMask}};
DecorateKindRegistration regAccent{"accent", {kAccentUsage, {"AcKind", "AccWidth", "AcMode"}, {}, &runAccent}};
DecorateKindRegistration regBorder{
    "border",
    {kBorderUsage, {"BRTop", "BRBot", "BRR", "BRL", "BRSO", "texture", "FDepth", "BorderProc", "BordCont"}, {}, &runBorder}};
DecorateKindRegistration regDecorations{"decorations", {kDecorationsUsage, {"add", "ClipTR"}, {}, &runDecorations}};

} // namespace

} // namespace cli

#include "decoration/ImpTemp.h"

#include "decoration/DecorationTexts.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"

#include "platform/files/FolderEntries.h"
#include "platform/files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace decoration {

const std::vector<TemplateKindInfo> &templateKinds()
{
    static const std::vector<TemplateKindInfo> table = {
        {TemplateKind::Cards, texts::kKindCards, QStringLiteral("cards"), CatalogueKind::Cards, true, true,
         QStringLiteral(".jpg")},
        {TemplateKind::Frames, texts::kKindFrames, QStringLiteral("frames"), CatalogueKind::TempFrames, true, true,
         QStringLiteral(".jpg")},
        {TemplateKind::Masks, texts::kKindMasks, QStringLiteral("masks"), CatalogueKind::Masks, false, false,
         QStringLiteral(".jpg")},
        {TemplateKind::Decorations, texts::kKindDecorations, QStringLiteral("decorations"), CatalogueKind::Decor, true,
         false, QStringLiteral(".png")},
    };
    return table;
}

const TemplateKindInfo &templateKindInfo(TemplateKind kind)
{
    return templateKinds().at(size_t(kind));
}

std::optional<TemplateKind> templateKindByCliName(const QString &name)
{
    for (const TemplateKindInfo &k : templateKinds())
        if (k.cliName == name)
            return k.kind;
    return std::nullopt;
}

namespace {

bool isReservedDeviceName(const QString &name)
{
    // The part before the first dot counts: "nul.txt" is the device too.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                   QStringLiteral("NUL")};
    if (fixed.contains(base))
        return true;
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
    return false;
}

// Creates `target` (and the root) when missing; refuses a target that is not
// inside the root once links are followed.
QString ensureFolder(const QString &target, const QString &root)
{
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root))
        return texts::kFolderNotCreated.arg(QDir::toNativeSeparators(root));
    // The deepest folder that exists already must be the root or inside it, so that
    // a link on the way cannot carry the new folders elsewhere.
    QString existing = target;
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).absolutePath();
        if (up == existing)
            break;
        existing = up;
    }
    const bool isRoot = QFileInfo(existing).canonicalFilePath() == QFileInfo(root).canonicalFilePath();
    if (!isRoot && !isInsideCatalogue(existing, root))
        return texts::kOutsideCatalogue.arg(QDir::toNativeSeparators(target));
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
        return texts::kFolderNotCreated.arg(QDir::toNativeSeparators(target));
    if (!isInsideCatalogue(target, root))
        return texts::kOutsideCatalogue.arg(QDir::toNativeSeparators(target));
    return {};
}

QString writeInto(const QImage &image, const QString &path, int quality, QStringList &written)
{
    if (platform::isSymbolicLink(path))
        return texts::kTargetIsLink.arg(QDir::toNativeSeparators(path));
    platform::WriteOptions o;
    o.jpegQuality = quality;
    const QString err = platform::writePicture(image, path, o);
    if (err.isEmpty())
        written << path;
    return err;
}

} // namespace

QString folderNameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return texts::kGroupNameEmpty;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return texts::kGroupNameControl;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return texts::kGroupNameSeparator;
    if (name == QLatin1String("..") || name == QLatin1String("."))
        return texts::kGroupNameDots;
    return {};
}

QString groupNameProblem(const QString &name)
{
    if (QString p = folderNameProblem(name); !p.isEmpty())
        return p;
    if (name.endsWith(QLatin1Char('.')) || name.back().isSpace())
        return texts::kGroupNameTrailing;
    if (isReservedDeviceName(name))
        return texts::kGroupNameReserved.arg(name);
    // The catalogue takes only such folders for groups; any other would be written and never shown.
    if (name.size() <= 2 || name.contains(QLatin1Char('.')))
        return texts::kGroupNameUnlisted;
    return {};
}

QStringList importSourceFiles(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // Names as the file system has them, so that one in an old encoding is imported too.
    QStringList names;
    for (const platform::FolderEntry &e : platform::folderEntries(folder, nullptr, Qt::CaseInsensitive))
        if (e.kind == platform::EntryKind::Regular && !e.name.startsWith(QLatin1Char('.'))
            && (e.name.endsWith(QLatin1String(".psd"), Qt::CaseInsensitive)
                || e.name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)))
            names << e.name;
    return names;
}

QString suggestedGroupName(const QString &folder)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return QFileInfo(clean).fileName();
}

QString importOutputName(const QString &sourceFile, int index, ImportNaming naming)
{
    if (naming == ImportNaming::Sequence)
        return QStringLiteral("Template") + QString::number(index);
    return QFileInfo(sourceFile).completeBaseName();
}

QString importTargetFolder(const QString &root, const ImportSettings &s)
{
    const TemplateKindInfo &k = templateKindInfo(s.kind);
    const QString folder = catalogueFolder(k.catalogue).folder;
    return resolveCatalogueName(root, k.grouped ? folder + QLatin1Char('/') + s.group : folder);
}

QString importCatalogueRoot()
{
    return platform::writableDataDir();
}

QString importSettingsProblem(const ImportSettings &s)
{
    if (templateKindInfo(s.kind).grouped)
        if (QString p = groupNameProblem(s.group); !p.isEmpty())
            return p;
    if (s.quality < kMinImportQuality || s.quality > kMaxImportQuality)
        return texts::kImportQualityRange;
    return {};
}

QString importSummary(const ImportReport &report, const ImportSettings &s)
{
    const TemplateKindInfo &k = templateKindInfo(s.kind);
    return k.grouped ? texts::kImportSummaryGroup.arg(report.imported).arg(s.group)
                     : texts::kImportSummaryKind.arg(report.imported).arg(k.caption);
}

void paintChequeredGround(QPainter &p, const QRect &area)
{
    const int cell = 8;
    for (int y = area.top(); y <= area.bottom(); y += cell)
        for (int x = area.left(); x <= area.right(); x += cell)
            p.fillRect(QRect(x, y, cell, cell).intersected(area),
                       ((x - area.left()) / cell + (y - area.top()) / cell) % 2 ? QColor(204, 204, 204)
                                                                                : QColor(255, 255, 255));
}

QImage alphaMask(const QImage &picture)
{
    QImage mask(picture.size(), QImage::Format_Grayscale8);
    if (mask.isNull())
        return mask;
    if (!picture.hasAlphaChannel()) {
        mask.fill(255);
        return mask;
    }
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = mask.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = uchar(qAlpha(src[x]));
    }
    return mask;
}

bool isInsideCatalogue(const QString &path, const QString &root)
{
    const QString r = QFileInfo(root).canonicalFilePath();
    const QString p = QFileInfo(path).canonicalFilePath();
    if (r.isEmpty() || p.isEmpty())
        return false;
    return p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

ImportReport importTemplates(const QString &root, const QString &folder, const QStringList &files,
                             const ImportSettings &s, const std::function<void(int, const ImportedFile &)> &afterFile)
{
    ImportReport report;
    if (QString p = importSettingsProblem(s); !p.isEmpty()) {
        report.errors << p;
        report.refused = true;
        return report;
    }
    const TemplateKindInfo &k = templateKindInfo(s.kind);
    const QString target = importTargetFolder(root, s);
    if (!files.isEmpty()) {
        const bool newGroup = k.grouped && !QFileInfo(target).isDir();
        if (QString p = ensureFolder(target, root); !p.isEmpty()) {
            report.errors << p;
            report.refused = true;
            return report;
        }
        // Only a label for the manager: an import goes on without it.
        if (newGroup)
            QFile(target + QLatin1Char('/') + kImportedGroupMarker).open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < files.size(); ++i) {
        ImportedFile f;
        f.source = QDir(folder).filePath(files[i]);
        const platform::ReadResult in = platform::readPicture(f.source);
        if (!in.ok()) {
            f.error = texts::kSourceUnreadable.arg(QDir::toNativeSeparators(f.source), in.error);
        } else {
            f.picture = in.image;
            const QString base = target + QLatin1Char('/') + importOutputName(files[i], i, s.naming);
            const QString picturePath = base + k.extension;
            f.error = writeInto(f.picture, picturePath, s.quality, f.written);
            if (f.error.isEmpty() && k.writesMask)
                f.error =
                    writeInto(alphaMask(f.picture), picturePath + QStringLiteral(".jpeg"), kMaskJpegQuality, f.written);
        }
        report.written << f.written;
        if (f.error.isEmpty())
            ++report.imported;
        else
            report.errors << f.error;
        if (afterFile)
            afterFile(i, f);
    }
    return report;
}

} // namespace decoration

#include "decoration/Catalogue.h"

#include "platform/files/AppPaths.h"
#include "platform/view/ThumbnailList.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace decoration {

const std::vector<CatalogueFolder> &catalogueFolders()
{
    static const std::vector<CatalogueFolder> table = {
        {CatalogueKind::Cards, QStringLiteral("Cards"), {QStringLiteral("*.jpg")}, true, MaskRule::AppendJpeg},
        {CatalogueKind::TempFrames,
         QStringLiteral("TempFrames"),
         {QStringLiteral("*.jpg")},
         true,
         MaskRule::AppendJpeg},
        {CatalogueKind::SFrames, QStringLiteral("SFrames"), {QStringLiteral("*.bmp")}, false, MaskRule::None},
        {CatalogueKind::Custom, QStringLiteral("Custom"), {QStringLiteral("*.jpg")}, false, MaskRule::InMask},
        {CatalogueKind::Masks, QStringLiteral("Masks"), {QStringLiteral("*.*")}, false, MaskRule::None},
        {CatalogueKind::Decor, QStringLiteral("Decor"), {QStringLiteral("*.*")}, true, MaskRule::None},
        {CatalogueKind::Textures, QStringLiteral("Textures"), {QStringLiteral("*.*")}, false, MaskRule::None},
    };
    return table;
}

const CatalogueFolder &catalogueFolder(CatalogueKind kind)
{
    return catalogueFolders().at(size_t(kind));
}

QStringList shippedCatalogueRoots()
{
    return {platform::dataDir()};
}

QStringList catalogueRoots()
{
    QStringList roots = shippedCatalogueRoots();
    const QFileInfo own(platform::userDataDir());
    if (own.isDir() && own.canonicalFilePath() != QFileInfo(roots.front()).canonicalFilePath())
        roots << platform::userDataDir();
    return roots;
}

namespace {

// The entry of `dir` spelt like `name` without regard to case; empty when none.
QString matchingEntry(const QString &dir, const QString &name)
{
    const QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

QString joined(const QString &base, const QString &name)
{
    if (base.isEmpty())
        return name;
    return base.endsWith(QLatin1Char('/')) ? base + name : base + QLatin1Char('/') + name;
}

QString kindFolder(const QString &root, CatalogueKind kind)
{
    return resolveCatalogueName(root, catalogueFolder(kind).folder);
}

} // namespace

QString resolveCatalogueName(const QString &base, const QString &relative)
{
    QString path = base;
    bool found = true;
    for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString exact = joined(path, part);
        if (found && !QFileInfo::exists(exact)) {
            const QString other = matchingEntry(path, part);
            if (!other.isEmpty()) {
                path = joined(path, other);
                continue;
            }
            found = false;
        }
        path = exact;
    }
    return path;
}

QStringList catalogueGroupNames(const QString &folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList out;
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &n : names)
        if (n.size() > 2 && !n.contains(QLatin1Char('.')))
            out << n;
    return out;
}

std::vector<CatalogueGroup> ListCatalogueGroups(CatalogueKind kind, const QStringList &roots)
{
    std::vector<CatalogueGroup> groups;
    if (!catalogueFolder(kind).grouped)
        return groups;
    for (const QString &root : roots) {
        const QString folder = kindFolder(root, kind);
        for (const QString &name : catalogueGroupNames(folder)) {
            auto same = std::find_if(groups.begin(), groups.end(), [&](const CatalogueGroup &g) {
                return g.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            const QString path = joined(folder, name);
            if (same == groups.end())
                groups.push_back({name, {path}});
            else
                same->folders << path;
        }
    }
    return groups;
}

bool CatalogueEntry::hasMask() const
{
    return !mask.isEmpty() && QFileInfo(mask).isFile();
}

QString catalogueMaskPath(const QString &picture, MaskRule rule)
{
    const QFileInfo fi(picture);
    switch (rule) {
    case MaskRule::None:
        return {};
    case MaskRule::AppendJpeg:
        return resolveCatalogueName(fi.path(), fi.fileName() + QStringLiteral(".jpeg"));
    case MaskRule::InMask:
        return resolveCatalogueName(fi.path(), QStringLiteral("InMask/") + fi.fileName());
    }
    return {};
}

QStringList catalogueFiles(const QString &folder, const QStringList &patterns)
{
    return platform::pictureFilesIn(folder, patterns);
}

QStringList cataloguePictures(CatalogueKind kind, const QStringList &roots, const QString &group)
{
    const CatalogueFolder &row = catalogueFolder(kind);
    // A group is one folder name; anything that would lead elsewhere lists nothing.
    if (group.contains(QLatin1Char('/')) || group.contains(QLatin1Char('\\')) || group == QLatin1String("..")
        || group == QLatin1String("."))
        return {};
    QStringList out;
    for (const QString &root : roots) {
        QString folder = kindFolder(root, kind);
        if (row.grouped && !group.isEmpty())
            folder = resolveCatalogueName(folder, group);
        out << catalogueFiles(folder, row.patterns);
    }
    return out;
}

std::vector<CatalogueEntry> listCatalogue(CatalogueKind kind, const QStringList &roots, const QString &group)
{
    const MaskRule rule = catalogueFolder(kind).mask;
    std::vector<CatalogueEntry> out;
    for (const QString &picture : cataloguePictures(kind, roots, group))
        out.push_back({picture, catalogueMaskPath(picture, rule)});
    return out;
}

} // namespace decoration

#include "decoration/ManTempa.h"

#include "decoration/DecorationTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace decoration {

namespace {

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The root of `roots` that holds `path` once links are followed; empty when none.
QString rootHolding(const QString &path, const QStringList &roots)
{
    for (const QString &root : roots)
        if (isInsideCatalogue(path, root))
            return root;
    return {};
}

} // namespace

QStringList managerGroups(TemplateKind kind, const QStringList &roots)
{
    QStringList out;
    for (const CatalogueGroup &g : ListCatalogueGroups(templateKindInfo(kind).catalogue, roots))
        out << g.name;
    return out;
}

QStringList managerTemplates(TemplateKind kind, const QStringList &roots, const QString &group)
{
    const TemplateKindInfo &k = templateKindInfo(kind);
    return cataloguePictures(k.catalogue, roots, k.grouped ? group : QString());
}

QString deleteTemplate(TemplateKind kind, const QStringList &roots, const QString &group, const QString &picture)
{
    if (picture.isEmpty())
        return texts::kNoTemplateSelected;
    const QString wanted = cleanAbsolute(picture);
    bool listed = false;
    for (const QString &p : managerTemplates(kind, roots, group))
        listed = listed || cleanAbsolute(p) == wanted;
    const QFileInfo fi(wanted);
    // The folder it lies in must be inside a root: a group folder that is a link
    // to elsewhere lists files that are not the catalogue's to delete.
    if (!listed || rootHolding(fi.absolutePath(), roots).isEmpty())
        return texts::kNotATemplate.arg(QDir::toNativeSeparators(picture));
    // A link is removed as a link; what it points to stays.
    if (!QFile::remove(wanted))
        return texts::kDeleteFailed.arg(QDir::toNativeSeparators(picture));
    return {};
}

GroupDeletion deleteTemplateGroup(TemplateKind kind, const QStringList &roots, const QString &group)
{
    GroupDeletion r;
    const TemplateKindInfo &k = templateKindInfo(kind);
    if (!k.grouped)
        return r;
    if (QString p = folderNameProblem(group); !p.isEmpty()) {
        r.error = p;
        return r;
    }
    QStringList folders;
    for (const CatalogueGroup &g : ListCatalogueGroups(k.catalogue, roots))
        if (g.name.compare(group, Qt::CaseInsensitive) == 0)
            folders = g.folders;
    if (folders.isEmpty()) {
        r.error = texts::kNoGroup.arg(group);
        return r;
    }
    // Check every folder before deleting anything in any of them.
    for (const QString &folder : folders) {
        const QFileInfo fi(folder);
        if (fi.isSymLink()) {
            r.error = texts::kGroupIsLink.arg(QDir::toNativeSeparators(folder));
            return r;
        }
        if (rootHolding(folder, roots).isEmpty()) {
            r.error = texts::kOutsideCatalogue.arg(QDir::toNativeSeparators(folder));
            return r;
        }
    }
    for (const QString &folder : folders) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &e : entries) {
            // Plain files of this one folder only: links, sub-folders and special files stay.
            if (e.isSymLink() || !e.isFile())
                continue;
            if (QFile::remove(e.absoluteFilePath()))
                ++r.filesDeleted;
            else if (r.error.isEmpty())
                r.error = texts::kDeleteFailed.arg(QDir::toNativeSeparators(e.absoluteFilePath()));
        }
        QDir().rmdir(folder); // fails, as it should, while anything is left in it
    }
    r.removed = true;
    for (const QString &folder : folders)
        r.removed = r.removed && !QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink();
    return r;
}

} // namespace decoration

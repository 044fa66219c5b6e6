/*
 * Lists catalogue templates for the manager, deletes them and draws their thumbnails. Listing goes
 * through the catalogue functions, and deletion relists before it acts, so a path or group name
 * from the caller counts only if the catalogue still shows it. rootHolding ties both to the
 * catalogue roots by resolving links. The usual path for a group is managerGroupList for the rows,
 * then confirmAndDeleteGroup, which asks its questions and calls deleteTemplateGroup for that
 * row's root alone. Nothing is cached between calls.
 */
#include "decoration/ManTempa.h"

#include "decoration/DecorationTexts.h"
#include "platform/codec/PictureIO.h"
#include "platform/view/ThumbnailList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace decoration {

namespace {

// Works on the text of the path and does not resolve links, so a link keeps its own name and
// deleteTemplate removes the link rather than its target.
QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The root of `roots` that holds `path` once links are followed; empty when none.
QString rootHolding(const QString &path, const QStringList &roots)
{
    // Gives an empty result for a missing path and for a root itself, since isInsideCatalogue
    // refuses both.
    for (const QString &root : roots)
        if (isInsideCatalogue(path, root))
            return root;
    return {};
}

bool sameFolder(const QString &a, const QString &b)
{
    // Real paths make two spellings of one folder equal, links included. When `a` does not exist
    // it has no real path, and the cleaned texts are compared instead.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() ? ca == QFileInfo(b).canonicalFilePath() : cleanAbsolute(a) == cleanAbsolute(b);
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
    // A group folder that is a link to elsewhere holds files that are not the catalogue's:
    // they are neither listed nor deleted.
    QHash<QString, bool> inside; // folder -> inside a root
    QStringList out;
    for (const QString &p : cataloguePictures(k.catalogue, roots, k.grouped ? group : QString())) {
        const QString folder = QFileInfo(p).absolutePath();
        // Resolving links touches the disk, so the answer is remembered per folder: a hundred
        // pictures in one folder cost one check.
        auto it = inside.constFind(folder);
        if (it == inside.constEnd())
            it = inside.insert(folder, !rootHolding(folder, roots).isEmpty());
        if (*it)
            out << p;
    }
    return out;
}

QString deleteTemplate(TemplateKind kind, const QStringList &roots, const QString &group, const QString &picture)
{
    if (picture.isEmpty())
        return texts::kNoTemplateSelected;
    const QString wanted = cleanAbsolute(picture);
    // The picture must be among those listed right now for this kind and group; being somewhere
    // under a root is not enough. Both sides are cleaned first, so "/r/Cards/G/../G/a.jpg" matches
    // "/r/Cards/G/a.jpg".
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
    // A kind without groups returns the defaults: `removed` is false and the error is empty.
    if (!k.grouped)
        return r;
    // Looser than groupNameProblem: "a.b" passes here, and the listing below decides whether such
    // a group exists.
    if (QString p = folderNameProblem(group); !p.isEmpty()) {
        r.error = p;
        return r;
    }
    QStringList folders;
    // Letter case is ignored, and one listed group may bring folders from several roots.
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
        // Needs its own test, because rootHolding follows links and would accept one that leads to
        // another folder inside the root.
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
        // Hidden entries are asked for so that the ".imported" marker is deleted too; left behind,
        // it would keep rmdir from removing the folder.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &e : entries) {
            // Plain files of this one folder only: links, sub-folders and special files stay.
            if (e.isSymLink() || !e.isFile())
                continue;
            // One failure does not stop the loop. The error keeps the first file that failed,
            // while the count goes on.
            if (QFile::remove(e.absoluteFilePath()))
                ++r.filesDeleted;
            else if (r.error.isEmpty())
                r.error = texts::kDeleteFailed.arg(QDir::toNativeSeparators(e.absoluteFilePath()));
        }
        QDir().rmdir(folder); // fails, as it should, while anything is left in it
    }
    // Judged by what is left on disk, not by the calls above. A group of three files and a
    // sub-folder ends with filesDeleted 3, `removed` false and no error. isSymLink is asked as
    // well because exists() follows links and is false for a broken one.
    r.removed = true;
    for (const QString &folder : folders)
        r.removed = r.removed && !QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink();
    return r;
}

std::vector<ManagerGroup> managerGroupList(TemplateKind kind, const QStringList &roots, const QStringList &shippedRoots)
{
    std::vector<ManagerGroup> out;
    const TemplateKindInfo &k = templateKindInfo(kind);
    if (!k.grouped)
        return out;
    const QString folder = catalogueFolder(k.catalogue).folder;
    for (const QString &root : roots) {
        const bool shipped = std::any_of(shippedRoots.begin(), shippedRoots.end(),
                                         [&](const QString &s) { return sameFolder(s, root); });
        const QString kindFolder = resolveCatalogueName(root, folder);
        for (const QString &name : catalogueGroupNames(kindFolder)) {
            // The marker turns an imported group into an ordinary one even under a shipped root,
            // which spares the user the second question on deletion.
            const bool imported =
                QFileInfo::exists(kindFolder + QLatin1Char('/') + name + QLatin1Char('/') + kImportedGroupMarker);
            out.push_back({name, root, shipped && !imported});
        }
    }
    return out;
}

QString managerGroupCaption(const ManagerGroup &g)
{
    // The mark belongs to the shown text only; deletion goes by g.name.
    return g.shipped ? g.name + texts::kShippedGroupMark : g.name;
}

QStringList groupDeletionQuestions(const ManagerGroup &g)
{
    // Order matters: confirmAndDeleteGroup asks from the front and stops at the first no.
    QStringList questions{texts::kAskDeleteGroup.arg(g.name)};
    if (g.shipped)
        questions << texts::kAskDeleteShippedGroup.arg(g.name);
    return questions;
}

QString templateDeletionQuestion(const QString &picture)
{
    return texts::kAskDeleteTemplate.arg(QFileInfo(picture).completeBaseName());
}

ConfirmedGroupDeletion confirmAndDeleteGroup(TemplateKind kind, const ManagerGroup &g, const AskYesNo &ask)
{
    ConfirmedGroupDeletion r;
    // `ask` must hold a function, since calling an empty std::function throws. On a no, `result`
    // keeps its defaults.
    for (const QString &question : groupDeletionQuestions(g))
        if (!ask(question)) {
            r.declined = true;
            return r;
        }
    // Passing one root limits the deletion to this row, so a group of the same name under another
    // root survives.
    r.result = deleteTemplateGroup(kind, {g.root}, g.name);
    return r;
}

QImage managerThumbnail(TemplateKind kind, const QString &picture, QSize box)
{
    const QImage full = platform::readPicture(picture).image;
    // An empty box gives a null image too, even when the picture was read.
    if (full.isNull() || box.isEmpty())
        return {};
    // ARGB32 keeps colour and alpha separate, so the mask loop can change the alpha and leave the
    // colours as they are.
    QImage thumb = platform::makeThumbnail(full, box).convertToFormat(QImage::Format_ARGB32);
    if (templateKindInfo(kind).writesMask) {
        const QImage mask = platform::readPicture(catalogueMaskPath(picture, MaskRule::AppendJpeg)).image;
        if (!mask.isNull()) {
            // The mask's grey is the template's opacity: black is the photo window.
            const QImage grey = mask.scaled(thumb.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_Grayscale8);
            for (int y = 0; y < thumb.height(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(thumb.scanLine(y));
                const uchar *alpha = grey.constScanLine(y);
                // Multiplies the two opacities: a pixel of alpha 200 under mask grey 128 gets 200
                // * 128 / 255 = 100. Grey 255 leaves the alpha unchanged and 0 clears it.
                for (int x = 0; x < thumb.width(); ++x)
                    row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(row[x]) * alpha[x] / 255);
            }
        }
    }
    if (!thumb.hasAlphaChannel())
        return thumb;
    // A new QImage starts with undefined pixels; the chequered ground covers its whole area before
    // the template is drawn over it.
    QImage out(thumb.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    paintChequeredGround(p, out.rect());
    p.drawImage(0, 0, thumb);
    // Painting has to be finished before the image is converted.
    p.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

} // namespace decoration

#pragma once
// Template manager: lists the templates of one kind and group over the catalogue
// roots and deletes one template or a whole group. Headless; the window
// "Менеджер шаблонов" and `kadrion-cli templates` call these functions.
//
// Deleting is deliberately narrow: only a file the catalogue lists for that kind
// and group, or the plain files directly inside one group folder. It never
// recurses into sub-folders, never deletes through a link (a linked group folder
// is refused, a link inside a group stays) and never touches anything outside a
// catalogue root.
#include "decoration/ImpTemp.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace decoration {

// The groups of a kind with groups over `roots` (one name per group, see
// ListCatalogueGroups); empty for masks.
QStringList managerGroups(TemplateKind kind, const QStringList &roots);

// The templates shown for a kind and group: the pictures the catalogue lists there
// (masks of cards and frames never are). An empty group lists the kind's own folder.
QStringList managerTemplates(TemplateKind kind, const QStringList &roots, const QString &group);

// Deletes the template picture `picture` (a full path as managerTemplates gives it);
// the mask of a card or frame stays on disk. Returns an empty string on success,
// else why nothing was deleted.
QString deleteTemplate(TemplateKind kind, const QStringList &roots, const QString &group, const QString &picture);

struct GroupDeletion {
    int filesDeleted = 0;
    bool removed = false; // every folder of the group is gone: "Группа успешно удалена."
    QString error;        // a refusal or a file that could not be deleted; empty otherwise
};

// Deletes the plain files of the group's folder under every root that has it, then
// removes the folder when it is empty. A folder that still holds a sub-folder or a
// link stays, and that is no error.
GroupDeletion deleteTemplateGroup(TemplateKind kind, const QStringList &roots, const QString &group);

// One group folder as the manager lists it. A name found under two roots is two
// rows, so that a user's own import of a shipped group's name is deleted alone.
struct ManagerGroup {
    QString name;         // the folder's name
    QString root;         // the catalogue root it lies in
    bool shipped = false; // in one of the program's own data folders and not made by an import
};

// The group folders of a kind with groups, roots in order and each root's groups
// sorted; a group under one of `shippedRoots` is shipped unless an import made it
// (kImportedGroupMarker). Empty for masks.
std::vector<ManagerGroup> managerGroupList(TemplateKind kind, const QStringList &roots,
                                           const QStringList &shippedRoots);

// The caption of a group in the list: its name, "(встроенная)" after a shipped one.
QString managerGroupCaption(const ManagerGroup &g);

// The questions asked before a group is deleted, in order: whether to delete it and
// its templates, then for a shipped group whether to delete it although it is shipped.
QStringList groupDeletionQuestions(const ManagerGroup &g);
// The question asked before a template is deleted; it names the file without extension.
QString templateDeletionQuestion(const QString &picture);

// Answers a question with yes (true) or no.
using AskYesNo = std::function<bool(const QString &question)>;

struct ConfirmedGroupDeletion {
    bool declined = false; // a question was answered no: nothing was deleted
    GroupDeletion result;
};

// Asks groupDeletionQuestions(g) one by one and, when each is answered yes, deletes
// the group's folder under g.root only (deleteTemplateGroup's rules).
ConfirmedGroupDeletion confirmAndDeleteGroup(TemplateKind kind, const ManagerGroup &g, const AskYesNo &ask);

// A manager thumbnail of `picture` fitted into `box`: a chequered ground with the
// template over it, its mask (cards and frames) or its own alpha as transparency,
// so that the photo window shows. ARGB32; null when the picture is unreadable. A
// card or frame whose mask cannot be read is shown opaque.
QImage managerThumbnail(TemplateKind kind, const QString &picture, QSize box);

} // namespace decoration

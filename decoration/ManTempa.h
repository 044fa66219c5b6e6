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

#include <QString>
#include <QStringList>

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

} // namespace decoration

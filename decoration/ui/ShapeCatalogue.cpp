#include "decoration/ui/ShapeCatalogue.h"

#include "platform/files/AppPaths.h"
#include "platform/view/ThumbnailList.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QDir>

namespace decoration {

QStringList shapeCatalogueFiles(ShapeCatalogue kind, const QString &group)
{
    const QStringList all{QStringLiteral("*.*")};
    switch (kind) {
    case ShapeCatalogue::Masks:
        return platform::pictureFilesIn(platform::dataPath(QStringLiteral("Masks")), all);
    case ShapeCatalogue::Textures:
        return platform::pictureFilesIn(platform::dataPath(QStringLiteral("Textures")), all);
    case ShapeCatalogue::Decor:
        return platform::pictureFilesIn(platform::dataPath(QStringLiteral("Decor/") + group), all);
    }
    return {};
}

QStringList decorGroups()
{
    QStringList groups;
    const QDir decor(platform::dataPath(QStringLiteral("Decor")));
    for (const QString &name : decor.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (name.size() > 2 && !name.contains(QLatin1Char('.')))
            groups << name;
    return groups;
}

void fillCatalogueGrid(platform::ThumbnailGrid *grid, const QStringList &files)
{
    grid->suspendRepaint();
    grid->clear();
    for (const QString &f : files)
        grid->appendFile(f);
    grid->setSelectedIndex(files.isEmpty() ? -1 : 0);
    grid->resumeRepaint();
}

} // namespace decoration

#include "decoration/ui/ShapeCatalogue.h"

#include "decoration/Catalogue.h"
#include "platform/widgets/ThumbnailGrid.h"

namespace decoration {

QStringList shapeCatalogueFiles(ShapeCatalogue kind, const QString &group)
{
    switch (kind) {
    case ShapeCatalogue::Masks:
        return cataloguePictures(CatalogueKind::Masks, shippedCatalogueRoots());
    case ShapeCatalogue::Textures:
        return cataloguePictures(CatalogueKind::Textures, shippedCatalogueRoots());
    case ShapeCatalogue::Decor:
        return cataloguePictures(CatalogueKind::Decor, shippedCatalogueRoots(), group);
    }
    return {};
}

QStringList decorGroups()
{
    QStringList names;
    for (const CatalogueGroup &g : ListCatalogueGroups(CatalogueKind::Decor, shippedCatalogueRoots()))
        names << g.name;
    return names;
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

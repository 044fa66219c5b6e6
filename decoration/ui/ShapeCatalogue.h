#pragma once
// The catalogue folders the mask, border and decoration pages list, and filling
// a grid from a list of files (first entry selected).
#include <QString>
#include <QStringList>

namespace platform {
class ThumbnailGrid;
}

namespace decoration {

enum class ShapeCatalogue { Masks, Textures, Decor };

// The pictures of a catalogue folder; for Decor those of `group` (empty: the
// pictures directly in "Decor").
QStringList shapeCatalogueFiles(ShapeCatalogue kind, const QString &group = {});
// The groups of "Decor".
QStringList decorGroups();

// Clears the grid, appends the files with one repaint, selects entry 0 (none when empty).
void fillCatalogueGrid(platform::ThumbnailGrid *grid, const QStringList &files);

} // namespace decoration

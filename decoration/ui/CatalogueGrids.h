#pragma once
// The thumbnail grids of the decoration pages: one table of their looks (cell
// size, borders, flat style, frames) and the one routine that fills a grid from
// the catalogue. Pages create their grids here so every grid of a kind looks
// alike; the grids make their thumbnails in the background, so a page is usable
// at once however many templates a folder holds.
#include "decoration/Catalogue.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QWidget;
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

enum class CatalogueGrid {
    CardGroup, // each card group's grid, named "Im" + page number
    MV1,       // frame templates
    BFrames,   // frame-generator tiles
    MV,        // collages
    MVM,       // masks
    MVC,       // decorations
    Textures,  // the texture catalogue dialog
};

struct CatalogueGridLook {
    CatalogueGrid grid;
    QString objectName;   // empty for the card group grids (named by their page)
    QSize cell;           // width × height of a cell
    int hBorder;          // space left and right of each cell
    int vBorder;          // space above and below
    bool flat;            // no shadow under the cells
    bool thumbnailFrames; // a black frame around each thumbnail, red selection 3 wide
};

// Every grid, in the order of CatalogueGrid.
const std::vector<CatalogueGridLook> &catalogueGridLooks();
const CatalogueGridLook &catalogueGridLook(CatalogueGrid grid);

// A new grid with the look of `grid` (white background, red selection, vertical
// scrolling only). The texture grid takes the caller's background colour afterwards.
platform::ThumbnailGrid *makeCatalogueGrid(CatalogueGrid grid, QWidget *parent);

// Clears the grid and appends every readable picture of `folders` that matches
// `patterns` (folders in order, each sorted by name), repainting once; selects
// entry 0 (nothing when empty). A missing folder adds nothing. Returns the count.
int FillThumbnailGrid(platform::ThumbnailGrid &grid, const QStringList &folders, const QStringList &patterns);

// The grid of a catalogue kind (and group) over the catalogue roots.
int fillCatalogueGrid(platform::ThumbnailGrid &grid, CatalogueKind kind, const QStringList &roots,
                      const QString &group = {});

// A group combo box ("Раздел": FramesKind of the frame templates, MaskGroups of the
// decorations): the groups of `kind` in order, the first one selected (none without
// groups), filled without emitting change signals. Refill its grid afterwards with
// fillCatalogueGrid(grid, kind, roots, combo.currentText()); an empty text lists the
// pictures lying directly in the kind's folder.
// `keep`, when the groups still hold it, is selected in place of the first.
void fillGroupCombo(QComboBox &combo, CatalogueKind kind, const QStringList &roots, const QString &keep = {});

// A page that lists the catalogue. The lists are read once; rereadCatalogue()
// reads them again after templates were imported or deleted, keeping the chosen
// group where it still exists. A page not yet filled stays so (it reads the
// catalogue when first shown).
class CatalogueReader {
public:
    virtual void rereadCatalogue() = 0;

protected:
    ~CatalogueReader() = default;
};

// Every page inside `window` that lists the catalogue re-reads it.
void rereadCataloguePages(QWidget &window);

// The roots the pages list: the shipped catalogue beside the executable.
QStringList pageCatalogueRoots();

} // namespace decoration

#include "decoration/ui/CatalogueGrids.h"

#include "page/ui/ModePage.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QScrollBar>

namespace decoration {

const std::vector<CatalogueGridLook> &catalogueGridLooks()
{
    // Card group grids keep the grid's own borders and frames; the others draw a
    // black frame round each thumbnail.
    static const std::vector<CatalogueGridLook> table = {
        {CatalogueGrid::CardGroup, QString(), {130, 125}, 4, 4, false, false},
        {CatalogueGrid::MV1, QStringLiteral("MV1"), {130, 110}, 15, 4, false, true},
        {CatalogueGrid::BFrames, QStringLiteral("BFrames"), {50, 52}, 6, 4, true, true},
        {CatalogueGrid::MV, QStringLiteral("MV"), {130, 120}, 15, 4, true, true},
        {CatalogueGrid::MVM, QStringLiteral("MVM"), {90, 90}, 7, 9, false, true},
        {CatalogueGrid::MVC, QStringLiteral("MVC"), {90, 90}, 7, 9, true, true},
        {CatalogueGrid::Textures, QStringLiteral("Textures"), {70, 70}, 4, 4, false, true},
    };
    return table;
}

const CatalogueGridLook &catalogueGridLook(CatalogueGrid grid)
{
    return catalogueGridLooks().at(size_t(grid));
}

platform::ThumbnailGrid *makeCatalogueGrid(CatalogueGrid grid, QWidget *parent)
{
    const CatalogueGridLook &look = catalogueGridLook(grid);
    auto *g = new platform::ThumbnailGrid(parent);
    if (!look.objectName.isEmpty())
        g->setObjectName(look.objectName);
    g->setCellSize(look.cell);
    g->setHorizontalBorder(look.hBorder);
    g->setVerticalBorder(look.vBorder);
    g->setBackgroundColor(Qt::white);
    g->setCellColor(Qt::white);
    g->setFlat(look.flat);
    g->setSelectionColor(Qt::red);
    g->setThumbnailFrameColor(look.thumbnailFrames ? QColor(Qt::black) : QColor(200, 200, 200));
    g->setSelectionWidth(look.thumbnailFrames ? 3 : 2);
    g->setShowCaptions(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return g;
}

int FillThumbnailGrid(platform::ThumbnailGrid &grid, const QStringList &folders, const QStringList &patterns)
{
    grid.suspendRepaint();
    grid.clear();
    for (const QString &folder : folders)
        for (const QString &file : catalogueFiles(folder, patterns))
            grid.appendFile(file);
    grid.resumeRepaint();
    grid.setSelectedIndex(0);
    // Filled before its page is first shown, the grid may be only a few pixels
    // high; entry 0 is at the top whatever the viewport was.
    grid.verticalScrollBar()->setValue(0);
    return grid.count();
}

int fillCatalogueGrid(platform::ThumbnailGrid &grid, CatalogueKind kind, const QStringList &roots, const QString &group)
{
    grid.suspendRepaint();
    grid.clear();
    for (const QString &file : cataloguePictures(kind, roots, group))
        grid.appendFile(file);
    grid.resumeRepaint();
    grid.setSelectedIndex(0);
    // Filled before its page is first shown, the grid may be only a few pixels
    // high; entry 0 is at the top whatever the viewport was.
    grid.verticalScrollBar()->setValue(0);
    return grid.count();
}

void fillGroupCombo(QComboBox &combo, CatalogueKind kind, const QStringList &roots, const QString &keep)
{
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const CatalogueGroup &g : ListCatalogueGroups(kind, roots))
        combo.addItem(g.name);
    const int kept = keep.isEmpty() ? -1 : combo.findText(keep, Qt::MatchFixedString);
    combo.setCurrentIndex(kept >= 0 ? kept : combo.count() > 0 ? 0 : -1);
}

void rereadCataloguePages(QWidget &window)
{
    for (page::ModePage *p : window.findChildren<page::ModePage *>())
        if (auto *reader = dynamic_cast<CatalogueReader *>(p))
            reader->rereadCatalogue();
}

QStringList pageCatalogueRoots()
{
    return catalogueRoots(); // the shipped catalogue, then the per-user one
}

} // namespace decoration

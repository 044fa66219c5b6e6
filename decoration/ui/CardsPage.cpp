#include "decoration/ui/CardsPage.h"

#include "decoration/CardTabs.h"
#include "decoration/Catalogue.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/ui/RowTabs.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QVBoxLayout>

namespace decoration {

namespace {

// Headers per row: the longest group names still fit three abreast in the side panel.
constexpr int kTabsPerRow = 3;

} // namespace

CardsPage::CardsPage(page::PageEnvironment &env, QWidget *parent) : TemplatePage(env, TemplateKind::Card, parent)
{
    TabCards = new page::RowTabs(kTabsPerRow, this);
    TabCards->setObjectName(QStringLiteral("TabCards"));
    column()->addWidget(TabCards, 1);
    CardsPanel = makeButtons(QStringLiteral("SeCard"), QStringLiteral("sButton1"), QStringLiteral("sButton2"));
    CardsPanel->setObjectName(QStringLiteral("CardsPanel"));
    column()->addWidget(CardsPanel);
}

void CardsPage::fillGrids()
{
    // Filled again after an import or a delete: the group shown stays when it still exists.
    const QString shown = TabCards->count() > 0 ? TabCards->tabText(TabCards->currentIndex()) : QString();
    const QStringList roots = pageCatalogueRoots();
    const CardTabs tabs = cardTabs(roots, shown);
    TabCards->clear();
    for (const QString &group : tabs.captions) {
        platform::ThumbnailGrid *grid = makeCatalogueGrid(CatalogueGrid::CardGroup, nullptr);
        grid->setObjectName(QStringLiteral("Im%1").arg(TabCards->count()));
        connect(grid, &platform::ThumbnailGrid::doubleClicked, this, [this](int) { runPreview(); });
        TabCards->addTab(grid, group);
        fillCatalogueGrid(*grid, CatalogueKind::Cards, roots, group);
    }
    TabCards->setCurrentIndex(tabs.current);
}

platform::ThumbnailGrid *CardsPage::activeGrid() const
{
    // The grid is found by its name, "Im" + the open tab's number.
    const QString name = QStringLiteral("Im%1").arg(TabCards->currentIndex());
    return TabCards->findChild<platform::ThumbnailGrid *>(name);
}

QString CardsPage::selectedTemplate() const
{
    const platform::ThumbnailGrid *grid = activeGrid();
    return grid ? grid->selectedFileName() : QString();
}

} // namespace decoration

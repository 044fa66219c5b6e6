#include "decoration/ui/CardsPage.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ui/CatalogueGrids.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace decoration {

CardsPage::CardsPage(page::PageEnvironment &env, QWidget *parent) : TemplatePage(env, TemplateKind::Card, parent)
{
    // The groups are chosen in a list, as on the frame and decoration pages: a row
    // of tabs in the narrow panel would scroll and cut the group names.
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(texts::kSection, this));
    CardGroups = new QComboBox(this);
    CardGroups->setObjectName(QStringLiteral("CardGroups"));
    row->addWidget(CardGroups, 1);
    column()->addLayout(row);

    TabCards = new QTabWidget(this);
    TabCards->setObjectName(QStringLiteral("TabCards"));
    TabCards->setDocumentMode(true);
    TabCards->tabBar()->hide();
    column()->addWidget(TabCards, 1);
    connect(CardGroups, &QComboBox::currentIndexChanged, TabCards, &QTabWidget::setCurrentIndex);
    connect(TabCards, &QTabWidget::currentChanged, CardGroups, &QComboBox::setCurrentIndex);
    CardsPanel = makeButtons(QStringLiteral("SeCard"), QStringLiteral("sButton1"), QStringLiteral("sButton2"));
    CardsPanel->setObjectName(QStringLiteral("CardsPanel"));
    column()->addWidget(CardsPanel);
}

void CardsPage::fillGrids()
{
    // Filled again after an import or a delete: the group shown stays when it still exists.
    const QString shown = CardGroups->currentText();
    {
        const QSignalBlocker quietTabs(TabCards);
        const QSignalBlocker quietGroups(CardGroups);
        while (TabCards->count() > 0) {
            QWidget *grid = TabCards->widget(0);
            TabCards->removeTab(0);
            delete grid;
        }
        CardGroups->clear();
    }
    ListCatalogueGroups();
    FillCards();
    if (const int kept = shown.isEmpty() ? -1 : CardGroups->findText(shown, Qt::MatchFixedString); kept >= 0)
        TabCards->setCurrentIndex(kept);
}

void CardsPage::ListCatalogueGroups()
{
    const std::vector<CatalogueGroup> groups =
        decoration::ListCatalogueGroups(CatalogueKind::Cards, pageCatalogueRoots());
    for (const CatalogueGroup &g : groups) {
        platform::ThumbnailGrid *grid = makeCatalogueGrid(CatalogueGrid::CardGroup, TabCards);
        grid->setObjectName(QStringLiteral("Im%1").arg(TabCards->count()));
        grid->setProperty("catalogueGroup", g.name);
        connect(grid, &platform::ThumbnailGrid::doubleClicked, this, [this](int) { runPreview(); });
        QString caption = g.name;
        TabCards->addTab(grid, caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        CardGroups->addItem(g.name);
    }
}

void CardsPage::FillCards()
{
    int universal = -1;
    for (int i = 0; i < TabCards->count(); ++i) {
        auto *grid = static_cast<platform::ThumbnailGrid *>(TabCards->widget(i));
        fillCatalogueGrid(*grid, CatalogueKind::Cards, pageCatalogueRoots(),
                          grid->property("catalogueGroup").toString());
        if (universal < 0 && grid->property("catalogueGroup").toString() == texts::kUniversalCards)
            universal = i;
    }
    if (universal >= 0)
        TabCards->setCurrentIndex(universal);
}

platform::ThumbnailGrid *CardsPage::activeGrid() const
{
    // The grid is found by its name, "Im" + the active tab's number.
    const QString name = QStringLiteral("Im%1").arg(TabCards->currentIndex());
    return TabCards->findChild<platform::ThumbnailGrid *>(name);
}

QString CardsPage::selectedTemplate() const
{
    const platform::ThumbnailGrid *grid = activeGrid();
    return grid ? grid->selectedFileName() : QString();
}

} // namespace decoration

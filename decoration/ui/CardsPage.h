#pragma once
// Page 3 "Шаблоны открыток": one tab of `TabCards` per card group (caption = the
// group's folder name), each with a grid named "Im" + the tab's number; the tab
// "Универсальные" is the active one after filling. The tabs are chosen in the
// list "Раздел" (`CardGroups`) above them, their headers hidden. "Просмотр" (`SeCard`) or a
// double click puts the photo under the chosen card.
#include "decoration/ui/TemplatePage.h"

class QComboBox;
class QTabWidget;
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class CardsPage : public TemplatePage {
    Q_OBJECT
public:
    explicit CardsPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    QString selectedTemplate() const override;
    // The grid of the active tab; nullptr without groups.
    platform::ThumbnailGrid *activeGrid() const;

    QComboBox *CardGroups = nullptr; // "Раздел": the page of TabCards shown
    QTabWidget *TabCards = nullptr;
    QWidget *CardsPanel = nullptr;

protected:
    void fillGrids() override;

private:
    // ListCatalogueGroups and FillCards of the card groups.
    void ListCatalogueGroups();
    void FillCards();
};

} // namespace decoration

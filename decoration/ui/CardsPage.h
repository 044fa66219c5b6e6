#pragma once
// Page 3 "Шаблоны открыток": one tab page of `TabCards` per card group (caption =
// the group's folder name), each with a grid named "Im" + the tab's number; the tab
// "Универсальные" is the open one after filling (decoration/CardTabs.h). The tab
// headers wrap into rows so every group stays visible in the side panel.
// "Просмотр" (`SeCard`) or a double click puts the photo under the chosen card.
#include "decoration/ui/TemplatePage.h"

namespace page {
class RowTabs;
}
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class CardsPage : public TemplatePage {
    Q_OBJECT
public:
    explicit CardsPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    QString selectedTemplate() const override;
    // The grid of the open tab; nullptr without groups.
    platform::ThumbnailGrid *activeGrid() const;

    page::RowTabs *TabCards = nullptr;
    QWidget *CardsPanel = nullptr;

protected:
    void fillGrids() override;
};

} // namespace decoration

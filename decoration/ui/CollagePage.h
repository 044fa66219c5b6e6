#pragma once
// Page 7 "Шаблоны коллажей": the grid `MV` of "Custom". "Просмотр" (`sButton17`)
// or a double click puts the photo into the collage's window, which the
// descriptor beside the collage gives.
#include "decoration/ui/TemplatePage.h"

namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class CollagePage : public TemplatePage {
    Q_OBJECT
public:
    explicit CollagePage(page::PageEnvironment &env, QWidget *parent = nullptr);

    QString selectedTemplate() const override;

    platform::ThumbnailGrid *MV = nullptr;

protected:
    void fillGrids() override;
};

} // namespace decoration

#pragma once
// Page 8 "Маски": the grid of masks `MVM`, the shadow kind `MaskProc` and the fill
// colour `MaskColor`; "Просмотр" (also a double click on a mask) shows the photo cut
// by the mask as the step "Отменить наложение маски", "Применить" commits it,
// "Отмена" is the ordinary undo. The work is decoration::maskPhoto.
#include "decoration/Mask.h"
#include "decoration/ui/CatalogueGrids.h"
#include "decoration/ui/ShapePreviewPage.h"

class QComboBox;
class QPushButton;

namespace platform {
class ThumbnailGrid;
}

namespace page {
class ColorButton;
}

namespace decoration {

class MaskPage : public ShapePreviewPage, public CatalogueReader {
    Q_OBJECT
public:
    explicit MaskPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    void windowShown() override;
    void rereadCatalogue() override;
    MaskParams params() const;

    platform::ThumbnailGrid *MVM = nullptr;
    QComboBox *MaskProc = nullptr;
    page::ColorButton *MaskColor = nullptr;
    QPushButton *sButton15 = nullptr; // "Просмотр"
    QPushButton *sButton18 = nullptr; // "Применить"
    QPushButton *sButton35 = nullptr; // "Отмена"

private:
    void fillGrid();
    // The selected mask's file (the first one when none is selected); empty when the grid is.
    QString chosenMask();
    page::PreviewHelper::Operation operation(QString *error) override;
    bool m_filled = false;
};

} // namespace decoration

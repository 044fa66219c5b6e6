#pragma once
// Page 10 "Украшения": decorations are free layers over the photo. `MaskGroups`
// ("Раздел") picks a group of "Decor", `MVC` its decoration; "Добавить" (also a
// double click) adds it at the top-left as the current layer, `ClipTR` sets the
// current layer's transparency, "Применить" flattens every layer into the photo and
// commits at once ("Отменить добавление украшений"), "Отмена" drops the layers. The
// Delete key removes the current decoration wherever the focus is in the window
// (but in a text field), so it works right after "Добавить" took the focus.
#include "decoration/ui/CatalogueGrids.h"
#include "page/ui/ModePage.h"

class QComboBox;
class QPushButton;
class QSlider;

namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class ClipsPage : public page::ModePage, public CatalogueReader {
    Q_OBJECT
public:
    explicit ClipsPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    bool viewKeyPressed(int key) override;
    QList<int> windowKeys() const override;
    void windowShown() override;
    void rereadCatalogue() override;
    bool hasPreview() const override { return true; }
    void runPreview() override; // "Добавить"
    void runApply() override;
    void runCancel() override;
    QString stepCaption() const override;

    QComboBox *MaskGroups = nullptr;
    platform::ThumbnailGrid *MVC = nullptr;
    QSlider *ClipTR = nullptr;
    QPushButton *sButton22 = nullptr; // "Добавить"
    QPushButton *sButton23 = nullptr; // "Применить"
    QPushButton *sButton24 = nullptr; // "Отмена"

private:
    void fillGroups();
    void showDecorationGroup();
    void applyTransparency();
    QString chosenDecoration();
    bool m_filled = false;
};

} // namespace decoration

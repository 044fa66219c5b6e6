#pragma once
// "Стили текста": the chooser of the eight text styles, one thumbnail per
// picture of the "TextStyles" folder in the folder's order; a thumbnail's
// position is its style number (kTextStyles). It only reports the choice.
#include <QDialog>

namespace platform {
class ThumbnailGrid;
}

namespace text {

class TTXSamples : public QDialog {
    Q_OBJECT
public:
    explicit TTXSamples(QWidget *parent = nullptr);

    int selectedIndex() const; // -1 when none
    platform::ThumbnailGrid *SPText = nullptr;
};

} // namespace text

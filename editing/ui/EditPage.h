#pragma once
// Page 1 "Редактирование": the five tabs of `EditPanel` (brightness, hues,
// colours, rotation, crop). Releasing the mouse over a slider previews the
// active tab on CommittedPicture; "Применить" makes it one step, "Сброс" and
// every change of tab go back to CommittedPicture with the sliders at 0. The
// crop tab puts a selection on the view, shaped to the chosen proportion;
// "Применить" there crops to it, and an undo brings the selection back.
// The pixels are editing::editPhoto's; this page only reads its controls.
#include "editing/Adjust.h"
#include "page/ui/ModePage.h"
#include "platform/view/Proportion.h"

#include <QRect>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
namespace page {
class RowTabs;
}
namespace editing {

class EditPage : public page::ModePage {
    Q_OBJECT
public:
    explicit EditPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    void enter() override;
    void leave() override { m_entered = false; }
    bool hasPreview() const override { return true; }
    void runPreview() override { preview(); }
    void runApply() override;
    void runCancel() override { reset(); }
    QString stepCaption() const override;

    // The page's values as the headless operation takes them.
    EditParams params();
    // The crop rectangle: the view's selection, or without a view the one the tab made.
    QRect cropSelection();

    void switchTab();
    void applyCropProportions(); // `Props` and `AsPort`: the selection takes the proportion at once
    void preview();
    void reset();         // "Сброс": back to CommittedPicture, the sliders at 0
    void rotateLeft90();  // " 90 влево  "
    void rotateRight90(); // "90  вправо"

    page::RowTabs *EditPanel = nullptr;
    QSlider *EBrid = nullptr, *ECont = nullptr, *ESat = nullptr;
    QSlider *EHue = nullptr, *ELight = nullptr;
    QSlider *ERed = nullptr, *EGreen = nullptr, *EBlue = nullptr;
    QSlider *ALV = nullptr;
    QLineEdit *Angle = nullptr;
    QPushButton *sBitBtn1 = nullptr, *sBitBtn2 = nullptr;
    QComboBox *Props = nullptr;
    QCheckBox *AsPort = nullptr;
    QPushButton *sButton29 = nullptr, *sButton4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zeroSliders();
    void selectCropRect(const QRect &rect);
    void selectFreshCropRect(); // the inset, in the chosen proportion
    void removeCropSelection();
    void showCropSelectionAgain();
    QList<QSlider *> sliders() const;

    QRect m_cropRect; // the selection when there is no view
    // The last crop and the size of the picture it was taken from, to select again after an undo.
    QRect m_lastCrop;
    QSize m_lastCropFrom;
    bool m_entered = false;
    bool m_typingAngle = false;
};

} // namespace editing

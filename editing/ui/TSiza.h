#pragma once
// The resize window `TSiza` ("Изменить размер"): width and height fields that
// keep the photo's proportion while `Ratio` is checked, the resampling filter,
// and "ОК", which resizes the photo as one undoable step. The resampling is
// editing::resizePhoto's; the window only reads its fields.
#include "page/PageEnvironment.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace editing {

class TSiza : public QDialog {
    Q_OBJECT
public:
    TSiza(page::PageEnvironment &env, QWidget *parent = nullptr);

    // Fills the fields from the displayed picture and keeps its proportion.
    void FormActivate();
    // With "Сохранять пропорции" on, a typed width sets the height and the other way round.
    void keepHeightInRatio();
    void keepWidthInRatio();
    void resizePhotoToFields(); // "ОК"
    double ratio() const { return m_ratio; }

    QSpinBox *DW = nullptr;
    QSpinBox *DH = nullptr;
    QCheckBox *Ratio = nullptr;
    QComboBox *ResFilter = nullptr;
    QPushButton *sButton1 = nullptr; // "ОК"
    QPushButton *sButton2 = nullptr; // "Отмена"
    QLabel *Processing = nullptr;    // "Идёт обработка..."

protected:
    void showEvent(QShowEvent *event) override;

private:
    page::PageEnvironment &m_env;
    double m_ratio = 0;
    bool m_coupling = false;
};

// Menu "Изменить размер": applies a template preview on screen, then shows the
// window modally (created once as a child of the main window and reused).
void showResizeWindow(page::PageEnvironment &env);

} // namespace editing

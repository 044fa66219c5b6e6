#pragma once
// Page 6 "Акцентирование": the kind `AcKind`, the band width `AccWidth` and the
// three modes (`sRadioButton2`, `AcCont`, `AcBlur`); "Просмотр" shows the
// accentuated photo as the step "Отменить применение акцентирования", "Применить"
// commits it, "Отмена" is the ordinary undo. The work is decoration::accentuate.
#include "decoration/Accent.h"
#include "decoration/ui/ShapePreviewPage.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QSlider;

namespace decoration {

class AccentPage : public ShapePreviewPage {
    Q_OBJECT
public:
    explicit AccentPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    AccentParams params() const;

    QComboBox *AcKind = nullptr;
    QSlider *AccWidth = nullptr;
    QRadioButton *sRadioButton2 = nullptr; // "Стандартный режим"
    QRadioButton *AcCont = nullptr;
    QRadioButton *AcBlur = nullptr;
    QPushButton *sButton14 = nullptr; // "Просмотр"
    QPushButton *sButton16 = nullptr; // "Применить"
    QPushButton *sButton34 = nullptr; // "Отмена"

private:
    page::PreviewHelper::Operation operation(QString *error) override;
};

} // namespace decoration

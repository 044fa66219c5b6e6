#pragma once
// "Настройка качества JPEG": asks for the JPEG quality before a save;
// "Отмена" (or closing the window) rejects it, and the save does not happen.
#include <QDialog>

class QSpinBox;

namespace shell {

// TJpegSimple: the JPEG quality question before a save.
class TJpegSimple : public QDialog {
    Q_OBJECT
public:
    explicit TJpegSimple(QWidget *parent = nullptr);

    int quality() const; // JComp, 5..100; kept between saves
    QSpinBox *JComp = nullptr;
};

} // namespace shell

#pragma once
// "Настройка качества JPEG": asks for the JPEG quality before a save;
// "Отмена" (or closing the window) rejects it, and the save does not happen.
// For a WebP save the same window is titled for WebP and offers "Без потерь".
#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace shell {

// TJpegSimple: the JPEG quality question before a save.
class TJpegSimple : public QDialog {
    Q_OBJECT
public:
    explicit TJpegSimple(QWidget *parent = nullptr);

    int quality() const; // JComp, 5..100; kept between saves
    // The window for a JPEG save (false) or a WebP save (true).
    void askForWebp(bool webp);
    bool lossless() const; // Lossless, WebP only; kept between saves
    QSpinBox *JComp = nullptr;
    QCheckBox *Lossless = nullptr;
};

} // namespace shell

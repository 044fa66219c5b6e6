#pragma once
// "Основные функции обработки": the chooser of the main functions (the chooser
// table of Modes.h), one picture each from the "Func" folder with captions. It
// only reports the choice; the main window switches modes 100 ms after it closes.
#include <QColor>
#include <QDialog>

namespace platform {
class ThumbnailGrid;
}

namespace shell {

// TWhatDo: the chooser of the main functions.
class TWhatDo : public QDialog {
    Q_OBJECT
public:
    // `background`: the main view's background colour, taken once.
    TWhatDo(const QColor &background, QWidget *parent = nullptr);

    int selectedIndex() const; // -1 when none
    platform::ThumbnailGrid *MV = nullptr;

    // A stand-in picture for a missing "Func" file (the grid shows the caption under it).
    static QImage placeholder(int index, const QSize &size);
};

} // namespace shell

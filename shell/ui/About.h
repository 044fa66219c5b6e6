#pragma once
// "О программе": the logo (drawn here), a short description and "OK".
#include <QDialog>

namespace shell {

// TAbout: the "О программе" window.
class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget *parent = nullptr);

    // The program's logo, drawn by our own code at `side` device-independent pixels.
    static QPixmap logo(int side, qreal devicePixelRatio);
};

} // namespace shell

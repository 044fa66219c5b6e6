#pragma once
// The automatic enhancement window `TENH`: six thumbnails 200 pixels on the
// longer side (the photo and five corrections), built anew at every showing;
// the one picked is applied to the full photo as one undoable step. The
// corrections are editing::enhanceVariant's.
#include "page/PageEnvironment.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class ThumbnailGrid;
}

namespace editing {

class TENH : public QDialog {
    Q_OBJECT
public:
    TENH(page::PageEnvironment &env, QWidget *parent = nullptr);

    // Builds the six thumbnails from the displayed picture.
    void FormActivate();
    void applyChosen();        // "Выбрать вариант улучшения"
    void applyDoubleClicked(); // a thumbnail double-clicked: that variant, when one is picked

    platform::ThumbnailGrid *MV1 = nullptr;
    QPushButton *sButton1 = nullptr;
    QPushButton *sButton2 = nullptr; // "Закрыть"
    QLabel *Processing = nullptr;    // "Идёт обработка изображения..."

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applySelected();

    page::PageEnvironment &m_env;
};

// Menu "Автоматическое улучшение" and the chooser: shows the window modally
// (created once as a child of the main window and reused).
void showEnhanceWindow(page::PageEnvironment &env);

} // namespace editing

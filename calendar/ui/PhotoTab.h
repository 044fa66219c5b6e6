#pragma once
// The editor's "Фото" tab: how the photo goes on the page (plain, in a
// frame, through a mask), what frame tile and mask were chosen, and "Добавить
// фотографию". It holds the photo's part of EditorSettings; the choosers and
// the photo itself belong to the editor, which it asks through signals.
#include "calendar/PhotoInsertion.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace calendar {

class PhotoTab : public QWidget {
    Q_OBJECT
public:
    explicit PhotoTab(QWidget *parent = nullptr);

    PhotoParams read() const;
    void write(const PhotoParams &p);

    void setFrame(const QString &tile, int percent);
    void setFramePercent(int percent);
    void setMaskFile(const QString &file);

signals:
    void frameTileRequested(); // "Выбрать рамку"
    void maskRequested();      // "Выбрать маску"
    void addPhotoRequested();  // "Добавить фотографию"

private:
    void showDecoration(); // the chooser of the chosen decoration is on
    void showChoices();    // the chosen frame tile and mask under their buttons

    PhotoParams m_params; // all but the decoration, which the radios hold
    QRadioButton *m_dSimple = nullptr, *m_dFrame = nullptr, *m_dMask = nullptr;
    QPushButton *m_addDFrame = nullptr, *m_addDMask = nullptr;
    QLabel *m_frameChoice = nullptr, *m_maskChoice = nullptr;
};

} // namespace calendar

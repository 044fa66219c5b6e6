#pragma once
// TMaska ("Выбрать маску"): the mask chooser of the calendar photo, a grid
// of the pictures in "Masks" filled once at creation. It only names a file.
#include <QDialog>

namespace platform {
class ThumbnailGrid;
}

namespace calendar {

class TMaska : public QDialog {
    Q_OBJECT
public:
    explicit TMaska(QWidget *parent = nullptr);

    // The chosen mask's file; empty when none was selected.
    QString MaskFile() const { return m_maskFile; }
    void setMaskFile(const QString &f) { m_maskFile = f; }
    platform::ThumbnailGrid *view() const { return m_view; }

    void takeSelectedMask(); // "Выбрать маску"

private:
    platform::ThumbnailGrid *m_view = nullptr;
    QString m_maskFile;
};

} // namespace calendar

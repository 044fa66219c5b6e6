#pragma once
// The editor's "Фон" tab: a solid colour, a gradient of two colours, or a
// picture from a file with its stretch, matte and relief options. It shows
// and reads EditorSettings::background and enables the controls of the kind
// chosen.
#include "calendar/CalendarBackground.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace page {
class ColorButton;
}

namespace calendar {

class BackgroundTab : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundTab(QWidget *parent = nullptr);

    void read(BackgroundParams &b) const;
    void write(const BackgroundParams &b);
    // "Из файла" chosen, then the file asked for under `caption`.
    void chooseFile(const QString &caption);

private:
    void showKind(); // only the chosen kind's controls are on
    void browse(const QString &caption);

    QRadioButton *m_sk = nullptr, *m_gk = nullptr, *m_mfl = nullptr; // solid, gradient, file
    page::ColorButton *m_sColor = nullptr, *m_sColor1 = nullptr, *m_sColor2 = nullptr;
    QComboBox *m_gradType = nullptr;
    QLineEdit *m_backFile = nullptr;
    QToolButton *m_backBrowse = nullptr;
    QCheckBox *m_fileCrop = nullptr, *m_fMatte = nullptr, *m_fRel = nullptr;
};

} // namespace calendar

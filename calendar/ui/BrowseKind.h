#pragma once
// TKindBrowser ("Выбор стиля"): the style chooser of the calendar editor —
// eight picture buttons, one per design style, each showing the page that
// style makes, and "Закрыть". A button closes the dialog with OK and
// remembers its style; the editor applies it (calendar::ApplyDesignStyle).
#include <QDialog>

class QPushButton;

namespace calendar {

inline const QString kKindBrowserCaption = QStringLiteral("Выбор стиля");

class TKindBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TKindBrowser(QWidget *parent = nullptr);

    // The style of the button that closed the dialog (0..7), -1 for "Закрыть".
    int chosen() const { return m_chosen; }
    QPushButton *button(int i) const { return m_buttons[i]; } // i = 0..7 is BitBtn(i + 1)
    void chooseStyle(int i);                                  // i = 1..8: closes with that style

private:
    QPushButton *m_buttons[8] = {};
    int m_chosen = -1;
};

} // namespace calendar

#pragma once
// The editor's "Основное" tab: the calendar's kind and date, its layout, the
// grid underlay and the four role fonts. It shows and reads its part of
// EditorSettings; choosing a font or a style is asked of the editor through
// signals, since those dialogs belong to the editor.
#include "calendar/EditorComposition.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace calendar {

enum class RoleFontKind { WorkDay, Weekend, MonthName, Title };

class BasicTab : public QWidget {
    Q_OBJECT
public:
    explicit BasicTab(const QDate &today, QWidget *parent = nullptr); // `today` sets the years offered

    void read(EditorSettings &s) const;
    void write(const EditorSettings &s);
    // The calendar's kind and date alone, as a template start sets them.
    void setDate(bool yearKind, const QString &yearText, int monthIndex);

    RoleFont &font(RoleFontKind kind) { return m_fonts[int(kind)]; }

signals:
    void roleFontRequested(RoleFontKind kind);
    void styleRequested(); // "Стиль оформления"

private:
    void showKind(); // the month list and the layout list of the chosen kind

    RoleFont m_fonts[4];
    QRadioButton *m_kindYear = nullptr, *m_kindMonth = nullptr;
    QComboBox *m_yearBase = nullptr, *m_monthBase = nullptr;
    QComboBox *m_comboBox1 = nullptr, *m_comboBox3 = nullptr; // year and month layouts
    QCheckBox *m_podCnd = nullptr;
    QSpinBox *m_podOpa = nullptr;
};

} // namespace calendar

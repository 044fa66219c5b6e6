#pragma once
// The editor's "Настройки" tab: the weekday orientation, the spacing and
// margin of the grid, and the title (hidden, the year, or a free text with
// its size and position), and the rule of the days off. It shows and reads
// its part of EditorSettings.
#include "calendar/EditorComposition.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace calendar {

class OptionsTab : public QWidget {
    Q_OBJECT
public:
    explicit OptionsTab(QWidget *parent = nullptr);

    void read(EditorSettings &s) const;
    void write(const EditorSettings &s);
    // A preview may shrink the title; the field follows it.
    void setHeadK(int percent);
    // The official-days file the window read, handed on with the holiday rule.
    void setOfficialDays(std::shared_ptr<const OfficialDays> days) { m_officialDays = std::move(days); }

private:
    void showTitleMode(); // the free text is editable only for "Произвольная надпись"

    QComboBox *m_orientWeek = nullptr, *m_headPosa = nullptr, *m_holidayRule = nullptr;
    QSpinBox *m_betweenMonthHor = nullptr, *m_otstupCalendar = nullptr, *m_headK = nullptr;
    QRadioButton *m_visibleHead = nullptr, *m_headYear = nullptr, *m_headText = nullptr; // the title modes
    QLineEdit *m_nameCalendar = nullptr;
    std::shared_ptr<const OfficialDays> m_officialDays;
};

} // namespace calendar

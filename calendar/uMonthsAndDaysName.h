#pragma once
// ManagerLocationNames: the Russian month and weekday names the calendar
// pictures print. Index 0 is Monday for weekdays and January for months.
// Holds no drawing code.
#include <QString>
#include <vector>

namespace calendar {

using arrayNames = std::vector<QString>;

class ManagerLocationNames {
public:
    ManagerLocationNames(); // the four lists (7, 12, 7, 12 entries), filled in Russian

    QString GetMonthName(int index) const;    // MonthNames[index], zero-based; empty when out of range
    QString GetShortDayName(int index) const; // ShortDayNames[index], zero-based; empty when out of range

    void SetDayName(int index, const QString &text);
    void SetMonthName(int index, const QString &text);
    void SetShortDayName(int index, const QString &text);
    void SetShortMonthName(int index, const QString &text);

    const arrayNames &DayNames() const { return m_dayNames; }
    const arrayNames &MonthNames() const { return m_monthNames; }
    const arrayNames &ShortDayNames() const { return m_shortDayNames; }
    const arrayNames &ShortMonthNames() const { return m_shortMonthNames; }

private:
    arrayNames m_dayNames;
    arrayNames m_monthNames;
    arrayNames m_shortDayNames;
    arrayNames m_shortMonthNames;
};

} // namespace calendar

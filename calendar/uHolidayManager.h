#pragma once
// HolidayManager: which days of a page are days off, by one of two rules —
// the Labour Code's holidays with their weekend transfers (LawHolidays.h), or
// the fixed table of public holidays (month, day) the calendars always had,
// which does not depend on the year: no moved or bridge days. Saturday and
// Sunday are days off under both. The official-days file goes on top of
// either; that is the month's business (TMonthCalendar::ApplyOfficialDays).
#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace calendar {

enum class HolidayRule { Law, Table };

struct HolidayRuleInfo {
    HolidayRule rule;
    const char *name; // the command line's word
    QString caption;  // the editor's list
};
// In the order of the command line's choice and the editor's list; the first is the default.
const std::array<HolidayRuleInfo, 2> &holidayRules();

struct THolidayDate {
    int Month = 0; // 1..12
    int Day = 0;   // 1..31
};

class HolidayManager {
public:
    explicit HolidayManager(HolidayRule rule = HolidayRule::Law);

    HolidayRule Rule() const { return m_rule; }
    // The fixed table, whatever the rule.
    int Count() const { return int(m_holidays.size()); }
    const std::vector<THolidayDate> &Holidays() const { return m_holidays; }
    // True when some entry of the fixed table has exactly this month and day.
    bool IsHoliday(int month, int day) const;
    // Saturday, Sunday, or a holiday by the rule.
    bool IsDayOff(const QDate &date) const;

private:
    HolidayRule m_rule;
    std::vector<THolidayDate> m_holidays;
};

} // namespace calendar

#include "calendar/uHolidayManager.h"

#include "calendar/LawHolidays.h"

namespace calendar {

const std::array<HolidayRuleInfo, 2> &holidayRules()
{
    static const std::array<HolidayRuleInfo, 2> kRules{
        {{HolidayRule::Law, "law", QStringLiteral("По Трудовому кодексу")},
         {HolidayRule::Table, "table", QStringLiteral("По прежней таблице")}}};
    return kRules;
}

HolidayManager::HolidayManager(HolidayRule rule)
    : m_rule(rule), m_holidays{{1, 1}, {1, 2}, {1, 3}, {2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}, {11, 4}, {1, 7}}
{
}

bool HolidayManager::IsHoliday(int month, int day) const
{
    for (const THolidayDate &h : m_holidays)
        if (h.Month == month && h.Day == day)
            return true;
    return false;
}

bool HolidayManager::IsDayOff(const QDate &date) const
{
    if (m_rule == HolidayRule::Law)
        return isLawDayOff(date);
    return date.dayOfWeek() >= 6 || IsHoliday(date.month(), date.day());
}

} // namespace calendar

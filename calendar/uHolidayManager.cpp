#include "calendar/uHolidayManager.h"

namespace calendar {

HolidayManager::HolidayManager()
    : m_holidays{{1, 1}, {1, 2}, {1, 3}, {2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}, {11, 4}, {1, 7}}
{
}

bool HolidayManager::IsHoliday(int month, int day) const
{
    for (const THolidayDate &h : m_holidays)
        if (h.Month == month && h.Day == day)
            return true;
    return false;
}

} // namespace calendar

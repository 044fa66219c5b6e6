#pragma once
// HolidayManager: the fixed table of public holidays (month, day). The table
// does not depend on the year: no moved or bridge days.
#include <vector>

namespace calendar {

struct THolidayDate {
    int Month = 0; // 1..12
    int Day = 0;   // 1..31
};

class HolidayManager {
public:
    HolidayManager();

    int Count() const { return int(m_holidays.size()); }
    const std::vector<THolidayDate> &Holidays() const { return m_holidays; }
    // True when some entry has exactly this month and day.
    bool IsHoliday(int month, int day) const;

private:
    std::vector<THolidayDate> m_holidays;
};

} // namespace calendar

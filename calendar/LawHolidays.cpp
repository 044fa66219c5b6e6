/*
 * Works out which days of a year are off by the holiday table. lawWeekdaysOff turns the table into
 * a sorted list of weekdays, and isLawDayOff adds the weekends to that list. The list is built
 * afresh on each call, so a caller with many dates of one year can fetch it once.
 */
#include "calendar/LawHolidays.h"

#include <algorithm>

namespace calendar {

namespace {

bool isWeekend(const QDate &d)
{
    return d.dayOfWeek() >= 6;
}

} // namespace

const std::array<LawHoliday, 14> &lawHolidays()
{
    static const std::array<LawHoliday, 14> kHolidays{{{1, 1, false},
                                                       {1, 2, false},
                                                       {1, 3, false},
                                                       {1, 4, false},
                                                       {1, 5, false},
                                                       {1, 6, false},
                                                       {1, 7, false},
                                                       {1, 8, false},
                                                       {2, 23, true},
                                                       {3, 8, true},
                                                       {5, 1, true},
                                                       {5, 9, true},
                                                       {6, 12, true},
                                                       {11, 4, true}}};
    return kHolidays;
}

std::vector<QDate> lawWeekdaysOff(int year)
{
    std::vector<QDate> off;
    // QDate has no year 0: its dates would be invalid, pass isWeekend as weekdays and enter the
    // list as null dates.
    if (year < 1 || year > 9999)
        return off;
    // Looks at the list so far and at the table, so a move lands neither on an earlier move nor on
    // a holiday still to come.
    const auto taken = [&off](const QDate &d) {
        if (std::find(off.begin(), off.end(), d) != off.end())
            return true;
        for (const LawHoliday &h : lawHolidays())
            if (h.month == d.month() && h.day == d.day())
                return true;
        return false;
    };
    for (const LawHoliday &h : lawHolidays()) {
        QDate d(year, h.month, h.day);
        if (!isWeekend(d)) {
            off.push_back(d);
            continue;
        }
        if (!h.moves)
            continue;
        // The holidays are in date order, so an earlier move is already in `off`.
        do
            d = d.addDays(1);
        while (isWeekend(d) || taken(d));
        // In 2021, 9 May is a Sunday, so 10 May goes in.
        off.push_back(d);
    }
    std::sort(off.begin(), off.end());
    return off;
}

bool isLawDayOff(const QDate &date)
{
    if (!date.isValid())
        return false;
    if (isWeekend(date))
        return true;
    // The binary search needs the ascending order lawWeekdaysOff returns.
    const std::vector<QDate> off = lawWeekdaysOff(date.year());
    return std::binary_search(off.begin(), off.end(), date);
}

} // namespace calendar

#pragma once
// The non-working holidays of the Labour Code (article 112, in force since
// 2013) and the rule that moves a holiday off a weekend: a holiday on a
// Saturday or Sunday makes the next working day a day off, except the
// January holidays, whose transfers only a yearly decree sets (that decree
// comes from the official-days file, not from here). Pure date arithmetic:
// no file, no clock.
#include <QDate>

#include <array>
#include <vector>

namespace calendar {

struct LawHoliday {
    int month = 0;      // 1..12
    int day = 0;        // 1..31
    bool moves = false; // a weekend date moves to the next working day
};

// The holidays in date order: 1–8 January, 23 February, 8 March, 1 and 9 May, 12 June, 4 November.
const std::array<LawHoliday, 14> &lawHolidays();

// The days off of `year` that are not Saturdays or Sundays by the law: the
// weekday holidays and the days the weekend holidays move to, ascending.
// Years outside 1..9999 give nothing.
std::vector<QDate> lawWeekdaysOff(int year);

// Saturday, Sunday, a holiday, or a day a weekend holiday moved to.
bool isLawDayOff(const QDate &date);

} // namespace calendar

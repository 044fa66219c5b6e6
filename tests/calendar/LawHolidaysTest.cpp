// Days off by the law, the rule a page starts from, and the notice for a year without transfers.
#include "calendar/LawHolidays.h"
#include "calendar/OfficialDays.h"
#include "calendar/uDataCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace calendar;

namespace {

// Counts working days over the year's months. Each month is built anew from the year's names,
// holiday rule and first day, so the official days are laid over a copy and y stays unchanged;
// without them the count follows the rule alone.
int workDays(const TYearDataCalendar &y, const OfficialDays *official = nullptr)
{
    int n = 0;
    for (int m = 0; m < y.MonthCount(); ++m) {
        TMonthCalendar month(y.Names(), y.Holidays(), y.Month(m).FirstDay());
        if (official)
            month.ApplyOfficialDays(*official);
        for (int d = 0; d < month.DayCount(); ++d)
            n += month.Day(d).IsWorkDay() ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(LawHolidays, HolidaysAndTheirWeekendMoves)
{
    struct Case {
        QDate date;
        bool off;
        const char *why;
    };
    // In May 2027 both holidays fall on a weekend and each moves by itself: Saturday the 1st to
    // Monday the 3rd, Sunday the 9th to Monday the 10th. The 11th stays a working day.
    const Case cases[] = {
        {{2027, 1, 1}, true, "New Year, Friday"},
        {{2027, 1, 4}, true, "New Year holidays"},
        {{2027, 1, 8}, true, "New Year holidays"},
        {{2027, 1, 11}, false, "January holidays on the weekend do not move"},
        {{2027, 2, 23}, true, "Tuesday"},
        {{2027, 3, 8}, true, "Monday"},
        {{2027, 5, 3}, true, "1 May was a Saturday"},
        {{2027, 5, 10}, true, "9 May was a Sunday"},
        {{2027, 5, 11}, false, "one move each"},
        {{2027, 6, 14}, true, "12 June was a Saturday"},
        {{2027, 6, 15}, false, "plain Tuesday"},
        {{2027, 11, 4}, true, "Thursday"},
        {{2026, 3, 9}, true, "8 March 2026 was a Sunday"},
        {{2023, 11, 6}, true, "4 November 2023 was a Saturday"},
        {{2022, 1, 10}, false, "1 January 2022 was a Saturday: no move"},
        {{2021, 5, 3}, true, "1 May 2021, Saturday"},
        {{2021, 5, 10}, true, "9 May 2021, Sunday"},
        {{2027, 1, 9}, true, "Saturday"},
        {{2027, 12, 31}, false, "Friday, no holiday"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isLawDayOff(c.date), c.off) << c.date.toString(Qt::ISODate).toStdString() << ": " << c.why;
        // The manager has to give the same answer as the plain function, ordinary Saturdays
        // included, since the calendar pages take their days off from it.
        EXPECT_EQ(HolidayManager(HolidayRule::Law).IsDayOff(c.date), c.off) << c.why;
    }
    EXPECT_FALSE(isLawDayOff(QDate()));
    // QDate has no year 0, so no dates can be built for it and the list is empty.
    EXPECT_TRUE(lawWeekdaysOff(0).empty());
    // Holidays are in date order, and a move never lands on another holiday or on a moved day.
    for (int year = 2000; year <= 2040; ++year) {
        const std::vector<QDate> off = lawWeekdaysOff(year);
        // In an ordered list equal dates stand side by side, so looking at neighbours is enough to
        // find a day given twice.
        EXPECT_TRUE(std::adjacent_find(off.begin(), off.end()) == off.end()) << year;
        // Qt numbers the days from Monday as 1, so below 6 means Monday to Friday.
        for (const QDate &d : off)
            EXPECT_LT(d.dayOfWeek(), 6) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(LawHolidays, TheTwoRulesAndTheOfficialDaysOnTop)
{
    // The fixed table knows only its ten dates and no moves.
    const HolidayManager table(HolidayRule::Table);
    EXPECT_FALSE(table.IsDayOff(QDate(2027, 1, 4)));
    EXPECT_FALSE(table.IsDayOff(QDate(2027, 5, 3)));
    // 7 January 2027 is a Thursday, so it is off because of the table itself; the 9th is off just
    // as a Saturday.
    EXPECT_TRUE(table.IsDayOff(QDate(2027, 1, 7)));
    EXPECT_TRUE(table.IsDayOff(QDate(2027, 1, 9)));

    // 2027 has 261 weekdays. The law takes twelve of them: 1 and 4 to 8 January, 23 February, 8
    // March, 3 and 10 May, 14 June and 4 November, which leaves 249. The table takes five.
    EXPECT_EQ(workDays(TYearDataCalendar(2027)), 249);
    EXPECT_EQ(workDays(TYearDataCalendar(2027, HolidayRule::Table)), 256);

    const OfficialDaysFile f = LoadOfficialDays(QStringLiteral(KADRION_SOURCE_DIR "/assets/data/OfficialDays.txt"));
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    // With the official days on top both rules must come to the same count, so the file has to
    // make up for whatever they differ in. The numbers depend on the data file and change with it.
    for (const auto &[year, expected] : {std::pair{2024, 248}, std::pair{2025, 247}, std::pair{2026, 247}}) {
        EXPECT_EQ(workDays(TYearDataCalendar(year), f.days.get()), expected) << year;
        EXPECT_EQ(workDays(TYearDataCalendar(year, HolidayRule::Table), f.days.get()), expected) << year;
    }
}

TEST(LawHolidays, NoticeForAYearWithoutTransfers)
{
    const OfficialDaysFile f = ParseOfficialDays("2025-11-03 выходной\n", QStringLiteral("o.txt"));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(transfersNotice(HolidayRule::Law, nullptr, 2027),
              QStringLiteral("Переносы выходных на 2027 год не заданы: показаны праздники по Трудовому кодексу"));
    // The notice goes by year: a set that has entries for 2025 alone does not cover 2026.
    EXPECT_EQ(transfersNotice(HolidayRule::Law, f.days.get(), 2026), kNoTransfersText.arg(2026));
    EXPECT_TRUE(transfersNotice(HolidayRule::Law, f.days.get(), 2025).isEmpty());
    EXPECT_TRUE(transfersNotice(HolidayRule::Table, nullptr, 2027).isEmpty());
    // A missing file is no error; a present one is read.
    EXPECT_TRUE(LoadOfficialDaysIfPresent(QStringLiteral("/nonexistent/OfficialDays.txt")).error.isEmpty());
    // The pointer stays null, which transfersNotice above accepts as having no official days.
    EXPECT_FALSE(LoadOfficialDaysIfPresent(QStringLiteral("/nonexistent/OfficialDays.txt")).days);
}

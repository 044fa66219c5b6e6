// Names, holidays, and the day/month/year data: weekdays, days off, weeks.
#include "calendar/uDataCalendar.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

const TDayCalendar &dayOf(const TMonthCalendar &m, int day)
{
    return m.Day(day - 1);
}

} // namespace

TEST(CalendarNames, RussianNamesByZeroBasedIndex)
{
    const ManagerLocationNames names;
    EXPECT_EQ(names.GetMonthName(0), QString::fromUtf8("Январь"));
    EXPECT_EQ(names.GetMonthName(11), QString::fromUtf8("Декабрь"));
    EXPECT_EQ(names.ShortMonthNames()[4], QString::fromUtf8("Май"));
    EXPECT_EQ(names.GetShortDayName(0), QString::fromUtf8("Пн"));
    EXPECT_EQ(names.GetShortDayName(5), QString::fromUtf8("Сб"));
    EXPECT_EQ(names.GetShortDayName(6), QString::fromUtf8("Вс"));
    EXPECT_EQ(names.DayNames()[6], QString::fromUtf8("Воскресенье"));
    EXPECT_TRUE(names.GetMonthName(12).isEmpty());
    EXPECT_TRUE(names.GetShortDayName(-1).isEmpty());
}

TEST(CalendarNames, SettersReplaceOneEntry)
{
    ManagerLocationNames names;
    names.SetMonthName(2, QStringLiteral("March"));
    names.SetShortDayName(6, QStringLiteral("Su"));
    names.SetShortDayName(7, QStringLiteral("ignored"));
    EXPECT_EQ(names.GetMonthName(2), QStringLiteral("March"));
    EXPECT_EQ(names.GetMonthName(3), QString::fromUtf8("Апрель"));
    EXPECT_EQ(names.GetShortDayName(6), QStringLiteral("Su"));
    EXPECT_EQ(names.ShortDayNames().size(), 7u);
}

TEST(CalendarHolidays, FixedTable)
{
    const HolidayManager h;
    EXPECT_EQ(h.Count(), 10);
    struct Case {
        int month, day;
        bool holiday;
    };
    const Case cases[] = {{1, 1, true},  {1, 2, true},  {1, 3, true},   {1, 4, false},  {1, 7, true},
                          {7, 1, false}, {2, 23, true}, {3, 8, true},   {5, 1, true},   {5, 9, true},
                          {6, 12, true}, {11, 4, true}, {2, 29, false}, {12, 31, false}};
    for (const Case &c : cases)
        EXPECT_EQ(h.IsHoliday(c.month, c.day), c.holiday) << c.month << "-" << c.day;
}

TEST(CalendarHeads, ConstructorValues)
{
    const THead head;
    EXPECT_EQ(head.Text(), QStringLiteral("Unknown"));
    EXPECT_EQ(head.Color(), 0u);
    const TMonthHead month;
    EXPECT_EQ(month.Color(), 0xFF000000u);
    const TCalendarHead sheet;
    EXPECT_TRUE(sheet.Text().isEmpty());
    EXPECT_EQ(sheet.Color(), 0u);
    EXPECT_TRUE(sheet.Rect().IsZero());
    EXPECT_EQ(sheet.FontSize(), 0);
}

TEST(CalendarDays, WorkDayAndDayOffExcludeEachOther)
{
    TDayCalendar d;
    EXPECT_TRUE(d.IsWorkDay());
    EXPECT_FALSE(d.IsDayOff());
    d.SetDayOff(true);
    EXPECT_FALSE(d.IsWorkDay());
    d.SetWorkDay(false);
    EXPECT_TRUE(d.IsDayOff());
    d.SetWorkDay(true);
    EXPECT_FALSE(d.IsDayOff());
}

TEST(CalendarMonths, DayCountsFollowTheGregorianRule)
{
    EXPECT_EQ(TMonthDataCalendar(2009, 2).MonthCalendar().DayCount(), 28);
    EXPECT_EQ(TMonthDataCalendar(2012, 2).MonthCalendar().DayCount(), 29);
    EXPECT_EQ(TMonthDataCalendar(1900, 2).MonthCalendar().DayCount(), 28);
    EXPECT_EQ(TMonthDataCalendar(2000, 2).MonthCalendar().DayCount(), 29);
    EXPECT_EQ(TMonthDataCalendar(2027, 4).MonthCalendar().DayCount(), 30);
}

TEST(CalendarMonths, WeekdaysAndDaysOff)
{
    const TYearDataCalendar y2009(2009, HolidayRule::Table);
    const TMonthCalendar &jan = y2009.Month(0);
    EXPECT_EQ(jan.Head().Text(), QString::fromUtf8("Январь"));
    EXPECT_EQ(dayOf(jan, 1).WeekDay(), 4); // Thursday, a holiday
    EXPECT_TRUE(dayOf(jan, 1).IsDayOff());
    EXPECT_EQ(dayOf(jan, 5).WeekDay(), 1);
    EXPECT_TRUE(dayOf(jan, 5).IsWorkDay());
    EXPECT_EQ(dayOf(jan, 7).WeekDay(), 3); // Wednesday, a holiday
    EXPECT_TRUE(dayOf(jan, 7).IsDayOff());
    EXPECT_TRUE(dayOf(jan, 10).IsDayOff()); // Saturday

    const TYearDataCalendar y2008(2008, HolidayRule::Table);
    const TMonthCalendar &feb = y2008.Month(1);
    EXPECT_EQ(dayOf(feb, 23).WeekDay(), 6); // a holiday on a Saturday: one day off
    EXPECT_TRUE(dayOf(feb, 23).IsDayOff());
    EXPECT_EQ(dayOf(feb, 25).WeekDay(), 1); // no moved day off
    EXPECT_TRUE(dayOf(feb, 25).IsWorkDay());

    // The law makes the same days differ: 5 January is a New Year holiday, 23 February moves to Monday.
    EXPECT_TRUE(dayOf(TYearDataCalendar(2009).Month(0), 5).IsDayOff());
    EXPECT_TRUE(dayOf(TYearDataCalendar(2008).Month(1), 25).IsDayOff());
}

TEST(CalendarMonths, YearHasTwelveMonthsInOrder)
{
    const TYearDataCalendar y(2027);
    ASSERT_EQ(y.MonthCount(), 12);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(y.Month(m).Month(), m + 1);
        EXPECT_EQ(y.Month(m).Day(0).Day(), 1);
    }
    EXPECT_EQ(y.Month(11).DayCount(), 31);
}

TEST(CalendarMonths, WeekIndexes)
{
    const TYearDataCalendar y(2009);
    const TMonthCalendar &m = y.Month(2); // March 2009: day 1 is a Sunday
    EXPECT_EQ(m.WeekIndex(0), 0);
    EXPECT_EQ(m.WeekIndex(1), 1);  // Monday the 2nd starts the next week
    EXPECT_EQ(m.WeekIndex(30), 5); // Tuesday the 31st
    EXPECT_EQ(m.WeekCount(), 6);

    const TMonthDataCalendar feb2010(2010, 2); // starts on a Monday
    EXPECT_EQ(feb2010.MonthCalendar().WeekCount(), 4);
    EXPECT_EQ(feb2010.MonthCalendar().WeekIndex(27), 3);
}

TEST(CalendarMonths, DatesOutsideTheRangeFail)
{
    for (int year : {-1, 0, 10000})
        EXPECT_THROW(TYearDataCalendar{year}, DateError) << year;
    EXPECT_NO_THROW(TYearDataCalendar{1});
    EXPECT_NO_THROW(TYearDataCalendar{9999});
    EXPECT_THROW((TMonthDataCalendar{2027, 13}), DateError);
    EXPECT_THROW((TMonthDataCalendar{2027, 0}), DateError);
}

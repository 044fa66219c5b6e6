#pragma once
// Day, month and year data of a calendar picture: one TDayCalendar per day
// with its weekday and work-day/day-off mark, one TMonthCalendar per month with
// its title record, and the containers TYearDataCalendar (twelve months) and
// TMonthDataCalendar (one). Pixel positions are only stored here; the layouts
// compute them.
//
// Weekdays are 1 = Monday .. 7 = Sunday; Saturday and Sunday and the holidays
// of HolidayManager's rule (the law unless told) are days off. Dates outside the years 1..9999 throw DateError.
// The layouts may then apply the production calendar (ApplyOfficialDays) and
// the user's own dates (MarkPersonalDates) to a month.
#include "calendar/CalendarTypes.h"
#include "calendar/uHolidayManager.h"
#include "calendar/uMonthsAndDaysName.h"
#include "calendar/uOtherViewAndContent.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace calendar {

class OfficialDays;
class PersonalDates;

// The date step failed (a year outside 1..9999, a month outside 1..12).
class DateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Encodes a date; throws DateError with a message for the user when the date does not exist.
QDate EncodeDate(int year, int month, int day);

class TDayCalendar {
public:
    int WeekDay() const { return m_weekDay; }
    void SetWeekDay(int d) { m_weekDay = d; }
    int Day() const { return m_day; }
    void SetDay(int d) { m_day = d; }
    // Month-layer coordinates (origin at the month rectangle's top-left corner).
    TPoint TextPos() const { return m_textPos; }
    void SetTextPos(TPoint p) { m_textPos = p; }
    TRect CellRect() const { return m_cellRect; }
    void SetCellRect(TRect r) { m_cellRect = r; }
    // Exactly one of the two marks is set.
    bool IsWorkDay() const { return m_isWorkDay; }
    bool IsDayOff() const { return !m_isWorkDay; }
    void SetWorkDay(bool v) { m_isWorkDay = v; }
    void SetDayOff(bool v) { m_isWorkDay = !v; }
    // The user's own dates on this day (empty: none); drawn in the personal colour.
    const QStringList &Events() const { return m_events; }
    void SetEvents(const QStringList &e) { m_events = e; }
    bool IsPersonal() const { return !m_events.isEmpty(); }

private:
    QStringList m_events;
    int m_weekDay = 1;
    int m_day = 1;
    TPoint m_textPos;
    TRect m_cellRect;
    bool m_isWorkDay = true;
};

class TMonthCalendar {
public:
    // Builds the title (the month's name) and the days of the month that starts at `firstDay`.
    TMonthCalendar(const ManagerLocationNames &names, const HolidayManager &holidays, const QDate &firstDay);

    int Month() const { return m_month; } // 1..12
    int DayCount() const { return int(m_days.size()); }
    TDayCalendar &Day(int index) { return *m_days[size_t(index)]; } // zero-based
    const TDayCalendar &Day(int index) const { return *m_days[size_t(index)]; }
    // Week of the day at `index`: 0 for day 1, one more after every Sunday.
    int WeekIndex(int index) const { return m_weekIndex[size_t(index)]; }
    int WeekCount() const { return m_weekIndex.empty() ? 0 : m_weekIndex.back() + 1; }
    // ISO 8601 number of the week at `weekIndex` (its Monday..Sunday run; a
    // week that starts in the previous year or ends in the next keeps the
    // number that ISO gives it, 52, 53 or 1).
    int WeekNumber(int weekIndex) const { return m_weekNumbers[size_t(weekIndex)]; }
    QDate FirstDay() const { return m_firstDay; }

    // Where the layout put each week's number (month-layer coordinates, one
    // per week index); empty when the layout shows no week numbers.
    const std::vector<TPoint> &WeekNumberPos() const { return m_weekNumberPos; }
    void SetWeekNumberPos(std::vector<TPoint> p) { m_weekNumberPos = std::move(p); }

    // Replaces the days off by the production calendar's for a year it
    // covers (the holiday rule then no longer counts); else nothing.
    void ApplyOfficialDays(const OfficialDays &official);
    // Attaches the user's dates to their days.
    void MarkPersonalDates(const PersonalDates &dates);

    TPoint GetWeekdayPos(int index) const { return m_weekdayPos[size_t(index)]; } // 0 = Monday
    void SetWeekdayPos(int index, TPoint p) { m_weekdayPos[size_t(index)] = p; }

    TMonthHead &Head() { return *m_head; }
    const TMonthHead &Head() const { return *m_head; }

    // Stores the rectangle and derives Size and Height from it.
    void SetRect(TRect r);
    TRect Rect() const { return m_rect; }
    TPoint Size() const { return m_size; }
    int Height() const { return m_height; }

    bool ShowWeekdays() const { return m_showWeekdays; }
    void SetShowWeekdays(bool v) { m_showWeekdays = v; }
    bool WeekdaysAfter() const { return m_weekdaysAfter; }
    void SetWeekdaysAfter(bool v) { m_weekdaysAfter = v; }

private:
    int m_month = 1;
    TPoint m_size;
    std::array<TPoint, 7> m_weekdayPos{};
    std::unique_ptr<TMonthHead> m_head;
    int m_height = 0;
    bool m_showWeekdays = false;
    bool m_weekdaysAfter = false;
    TRect m_rect;
    std::vector<std::unique_ptr<TDayCalendar>> m_days;
    std::vector<int> m_weekIndex;
    std::vector<int> m_weekNumbers;
    std::vector<TPoint> m_weekNumberPos;
    QDate m_firstDay;
};

// Owns the holiday rule and the Russian names.
class DataCalendar {
public:
    explicit DataCalendar(HolidayRule rule = HolidayRule::Law);
    virtual ~DataCalendar();

    const HolidayManager &Holidays() const { return *m_holidays; }
    ManagerLocationNames &Names() { return *m_names; }
    const ManagerLocationNames &Names() const { return *m_names; }

private:
    std::unique_ptr<HolidayManager> m_holidays;
    std::unique_ptr<ManagerLocationNames> m_names;
};

class TYearDataCalendar : public DataCalendar {
public:
    // Throws DateError outside 1..9999.
    explicit TYearDataCalendar(int year, HolidayRule rule = HolidayRule::Law);

    int Year() const { return m_year; }
    int MonthCount() const { return int(m_months.size()); }
    TMonthCalendar &Month(int index) { return *m_months[size_t(index)]; } // zero-based
    const TMonthCalendar &Month(int index) const { return *m_months[size_t(index)]; }
    quint8 Style() const { return m_style; }
    void SetStyle(quint8 s) { m_style = s; }

private:
    int m_year = 0;
    std::vector<std::unique_ptr<TMonthCalendar>> m_months;
    quint8 m_style = 0;
};

class TMonthDataCalendar : public DataCalendar {
public:
    // Throws DateError for a date that does not exist.
    TMonthDataCalendar(int year, int month, HolidayRule rule = HolidayRule::Law);

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    TMonthCalendar &MonthCalendar() { return *m_monthCalendar; }
    const TMonthCalendar &MonthCalendar() const { return *m_monthCalendar; }
    quint8 Style() const { return m_style; }
    void SetStyle(quint8 s) { m_style = s; }

private:
    int m_year = 0;
    int m_month = 0;
    std::unique_ptr<TMonthCalendar> m_monthCalendar;
    quint8 m_style = 0;
};

} // namespace calendar

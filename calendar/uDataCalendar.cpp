#include "calendar/uDataCalendar.h"

#include "calendar/OfficialDays.h"
#include "calendar/PersonalDates.h"

namespace calendar {

QDate EncodeDate(int year, int month, int day)
{
    // QDate would accept years beyond 9999 and before 1; the calendars do not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > QDate(year, month, 1).daysInMonth())
        throw DateError(QStringLiteral("Неверная дата: %1-%2-%3 (допустимы годы 1..9999, месяцы 1..12)")
                            .arg(year)
                            .arg(month)
                            .arg(day)
                            .toStdString());
    return QDate(year, month, day);
}

TMonthCalendar::TMonthCalendar(const ManagerLocationNames &names, const HolidayManager &holidays, const QDate &firstDay)
    : m_month(firstDay.month()), m_head(std::make_unique<TMonthHead>()), m_firstDay(firstDay)
{
    m_head->SetText(names.GetMonthName(m_month - 1));
    const int n = firstDay.daysInMonth();
    m_days.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const QDate d = firstDay.addDays(i - 1);
        auto day = std::make_unique<TDayCalendar>();
        day->SetDay(d.day());
        day->SetWeekDay(d.dayOfWeek()); // ISO: 1 = Monday
        day->SetDayOff(holidays.IsDayOff(d));
        m_weekIndex.push_back(m_days.empty() ? 0 : m_weekIndex.back() + (m_days.back()->WeekDay() == 7 ? 1 : 0));
        if (size_t(m_weekIndex.back()) == m_weekNumbers.size())
            m_weekNumbers.push_back(d.weekNumber());
        m_days.push_back(std::move(day));
    }
}

void TMonthCalendar::ApplyOfficialDays(const OfficialDays &official)
{
    if (!official.CoversYear(m_firstDay.year()))
        return;
    for (size_t i = 0; i < m_days.size(); ++i)
        m_days[i]->SetDayOff(official.IsDayOff(m_firstDay.addDays(qint64(i))).value_or(false));
}

void TMonthCalendar::MarkPersonalDates(const PersonalDates &dates)
{
    if (m_days.empty())
        return;
    // One pass over the dates for the whole month: a recurrence is expanded once, not per day.
    const std::vector<QStringList> texts = dates.TextsIn(m_firstDay, m_firstDay.addDays(qint64(m_days.size()) - 1));
    for (size_t i = 0; i < m_days.size(); ++i)
        m_days[i]->SetEvents(texts[i]);
}

void TMonthCalendar::SetRect(TRect r)
{
    m_rect = r;
    m_size = {r.Right - r.Left, r.Bottom - r.Top};
    m_height = r.Bottom - r.Top;
}

DataCalendar::DataCalendar(HolidayRule rule)
    : m_holidays(std::make_unique<HolidayManager>(rule)), m_names(std::make_unique<ManagerLocationNames>())
{
}

DataCalendar::~DataCalendar() = default;

TYearDataCalendar::TYearDataCalendar(int year, HolidayRule rule) : DataCalendar(rule), m_year(year)
{
    QDate start = EncodeDate(year, 1, 1);
    for (int m = 0; m < 12; ++m) {
        m_months.push_back(std::make_unique<TMonthCalendar>(Names(), Holidays(), start));
        start = start.addMonths(1);
    }
}

TMonthDataCalendar::TMonthDataCalendar(int year, int month, HolidayRule rule)
    : DataCalendar(rule), m_year(year), m_month(month)
{
    m_monthCalendar = std::make_unique<TMonthCalendar>(Names(), Holidays(), EncodeDate(year, month, 1));
}

} // namespace calendar

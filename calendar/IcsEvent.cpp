// Occurrences of an ICS event through libical's recurrence iterator.
#include "calendar/PersonalDates.h"

#include <QDateTime>
#include <algorithm>
#include <libical/ical.h>

namespace calendar {

QDate IcsMoment::LocalDate() const
{
    if (!Utc || Seconds < 0)
        return Date;
    return QDateTime(Date, QTime::fromMSecsSinceStartOfDay(Seconds * 1000), Qt::UTC).toLocalTime().date();
}

bool IcsMoment::Matches(const IcsMoment &occurrence) const
{
    // A date-only EXDATE does not remove a timed occurrence, as other readers agree.
    return Date == occurrence.Date && Seconds == occurrence.Seconds;
}

namespace {

// A bound on one rule's walk per request, so that a SECONDLY rule with a huge COUNT cannot hang a page.
constexpr int kMaxSteps = 2'000'000;

icaltimetype toIcal(const IcsMoment &m)
{
    icaltimetype t = icaltime_null_time();
    t.year = m.Date.year();
    t.month = m.Date.month();
    t.day = m.Date.day();
    t.is_date = m.Seconds < 0 ? 1 : 0;
    if (m.Seconds >= 0) {
        t.hour = m.Seconds / 3600;
        t.minute = m.Seconds / 60 % 60;
        t.second = m.Seconds % 60;
    }
    return t; // floating: a UTC event repeats in UTC, which has no shifts either
}

IcsMoment fromIcal(const icaltimetype &t, bool utc)
{
    IcsMoment m;
    m.Date = QDate(t.year, t.month, t.day);
    m.Seconds = t.is_date ? -1 : t.hour * 3600 + t.minute * 60 + t.second;
    m.Utc = utc;
    return m;
}

} // namespace

void IcsEvent::ForEachIn(const QDate &from, const QDate &to, const std::function<void(const QDate &)> &hit) const
{
    // A UTC time may fall on the next or the previous local day.
    const QDate first = from.addDays(-1), last = to.addDays(1);
    std::vector<QDate> days;
    auto take = [&](const IcsMoment &m) {
        for (const IcsMoment &r : Removed)
            if (r.Matches(m))
                return;
        const QDate d = m.LocalDate();
        if (d >= from && d <= to)
            days.push_back(d);
    };
    const icaltimetype start = toIcal(Start);
    if (Rules.isEmpty())
        take(Start);
    for (const QByteArray &text : Rules) {
        const icalrecurrencetype rule = icalrecurrencetype_from_string(text.constData());
        icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
        if (!it)
            continue;
        // Without COUNT the iterator can jump to the page; with it, counting starts at DTSTART.
        if (rule.count == 0 && Start.Date < first) {
            icaltimetype jump = toIcal({first, Start.Seconds < 0 ? -1 : 0, false});
            icalrecur_iterator_set_start(it, jump);
        }
        int steps = 0;
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && ++steps <= kMaxSteps;
             t = icalrecur_iterator_next(it)) {
            const IcsMoment m = fromIcal(t, Start.Utc);
            if (m.Date > last)
                break;
            if (m.Date >= first)
                take(m);
        }
        icalrecur_iterator_free(it);
    }
    for (const IcsMoment &m : Extra)
        take(m);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (const QDate &d : days)
        hit(d);
}

} // namespace calendar

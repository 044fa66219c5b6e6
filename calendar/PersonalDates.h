#pragma once
// Personal dates: the user's own days (birthdays, anniversaries, one-off
// events) read from a file, which the calendar pages draw in a colour of their
// own on top of the built-in holiday table. Nothing here draws.
//
// Two file kinds, told apart by the content (an ICS file starts with
// BEGIN:VCALENDAR) and else by the extension ".ics":
// - ICS (IcsReader.h): every VEVENT with a DTSTART, all-day or date-time;
//   the day is the date of each occurrence (UTC times become the local date,
//   TZID=… and floating times count as written). Recurrences (RRULE, RDATE,
//   EXDATE), RECURRENCE-ID overrides, STATUS:CANCELLED and SEQUENCE are
//   honoured; a broken event is skipped with a warning.
// - A plain list, one date a line: "DD.MM text" every year, "DD.MM.YYYY text"
//   on that date only. Blank lines and lines starting with '#' are skipped.
// A 29 February without a year appears in leap years only. Text is UTF-8,
// or Windows-1251 when not valid UTF-8.
#include <QByteArray>
#include <QByteArrayList>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace calendar {

struct PersonalDate {
    int Month = 1;       // 1..12
    int Day = 1;         // 1..31
    int Year = 0;        // the one year it happens in; 0 with Yearly
    bool Yearly = false; // every Interval years from FirstYear (0: every year there is)
    int FirstYear = 0;
    int Interval = 1; // >= 1
    int Count = 0;    // occurrences; 0 = no limit
    QDate Until;      // last possible date; null = no limit
    QString Text;

    bool OccursOn(const QDate &date) const;
};

// A moment as an ICS file writes it: a date, a time of day unless all-day.
struct IcsMoment {
    QDate Date;
    int Seconds = -1; // seconds since midnight; -1 for a date without a time
    bool Utc = false; // written with Z: its local date may differ
    QDate LocalDate() const;
    bool Matches(const IcsMoment &occurrence) const; // the same date and time of day
};

// One ICS event after SEQUENCE, STATUS and RECURRENCE-ID are resolved.
// Occurrences come from the recurrence iterator when asked for, so an endless
// rule costs nothing until a page needs its dates.
struct IcsEvent {
    IcsMoment Start;
    QByteArrayList Rules;           // RRULE values; none: the start and the RDATEs only
    std::vector<IcsMoment> Extra;   // RDATE
    std::vector<IcsMoment> Removed; // EXDATE and the instances an override replaced
    QByteArray Text;                // UTF-8: a million events stay small

    bool Recurs() const { return !Rules.isEmpty() || !Extra.empty(); }
    // Calls `hit(localDate)` for every occurrence whose local date lies in [from, to].
    void ForEachIn(const QDate &from, const QDate &to, const std::function<void(const QDate &)> &hit) const;
};

class PersonalDates {
public:
    void Add(const PersonalDate &d) { m_dates.push_back(d); }
    void SetEvents(std::vector<IcsEvent> events);
    const std::vector<PersonalDate> &Dates() const { return m_dates; }
    bool IsEmpty() const { return m_dates.empty() && m_events.empty(); }
    // The texts of the dates falling on `date`, in file order (empty texts included).
    QStringList TextsOn(const QDate &date) const;
    // The same for each day of [from, to] at once: element i is the day from + i.
    std::vector<QStringList> TextsIn(const QDate &from, const QDate &to) const;

private:
    // (day of the year from 0, event) for every occurrence in a year, in file order.
    using YearHits = std::vector<std::pair<int, int>>;
    struct YearCache;
    std::shared_ptr<const YearHits> hitsIn(int year) const;

    std::vector<PersonalDate> m_dates;
    std::vector<IcsEvent> m_events;
    // A year's occurrences are found once: the twelve months of a year page ask for the same year.
    std::shared_ptr<YearCache> m_years;
};

struct PersonalDatesFile {
    std::shared_ptr<const PersonalDates> dates; // set on success
    QString error;                              // Russian, names the file (and the line)
    QStringList warnings;                       // lines read but not fully understood
    bool ok() const { return error.isEmpty() && dates; }
};

// Reads and parses a file; `fileName` in messages is the path as given.
PersonalDatesFile LoadPersonalDates(const QString &path);
PersonalDatesFile ParsePersonalDates(const QByteArray &bytes, const QString &fileName);

} // namespace calendar

#pragma once
// Personal dates: the user's own days (birthdays, anniversaries, one-off
// events) read from a file, which the calendar pages draw in a colour of their
// own on top of the built-in holiday table. Nothing here draws.
//
// Two file kinds, told apart by the content (an ICS file starts with
// BEGIN:VCALENDAR) and else by the extension ".ics":
// - ICS: every VEVENT with a DTSTART, all-day (DTSTART;VALUE=DATE:20270315)
//   or date-time (…T180000, …T180000Z in UTC, TZID=… as written); the day is
//   the date of the start (UTC times become the local date). RRULE:FREQ=YEARLY
//   repeats it every year from its start on (INTERVAL, COUNT and UNTIL are
//   honoured); another FREQ is not repeated and gives a warning. Components
//   inside an event (VALARM) and outside any (VTIMEZONE) are skipped.
// - A plain list, one date a line: "DD.MM text" every year, "DD.MM.YYYY text"
//   on that date only. Blank lines and lines starting with '#' are skipped.
// A 29 February without a year appears in leap years only. Text is UTF-8,
// or Windows-1251 when not valid UTF-8.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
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

class PersonalDates {
public:
    void Add(const PersonalDate &d) { m_dates.push_back(d); }
    const std::vector<PersonalDate> &Dates() const { return m_dates; }
    bool IsEmpty() const { return m_dates.empty(); }
    // The texts of the dates falling on `date`, in file order (empty texts included).
    QStringList TextsOn(const QDate &date) const;

private:
    std::vector<PersonalDate> m_dates;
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

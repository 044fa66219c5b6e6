// The ICS reader against an independent implementation of the same rules
// (tests/calendar/ics_reference.py over python3-icalendar and
// recurring-ical-events): a table of calendars, the days each gives over six years.
#include "calendar/PersonalDates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Both sides get these bounds, and both days are included. The span holds two leap years, 2024 and
// 2028, so the yearly event on 29 February falls in it twice.
const QDate kFrom(2024, 1, 1), kTo(2029, 12, 31);

struct Fixture {
    const char *name;
    const char *events; // VEVENTs; the calendar around them is added
};

// Each calendar tries one group of rules, and its name serves as the file name and the failure
// label, so names must be unique and fit for a path. In the broken one, month 13 and day 40 make a
// single event unreadable, and the good events around it must still load.
const Fixture kFixtures[] = {
    {"last_sunday_of_march", R"(BEGIN:VEVENT
UID:dst
DTSTART;VALUE=DATE:20240331
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
SUMMARY:Последнее воскресенье марта
END:VEVENT
BEGIN:VEVENT
UID:feb29
DTSTART;VALUE=DATE:20240229
RRULE:FREQ=YEARLY
SUMMARY:Високосный
END:VEVENT
)"},
    {"exdate", R"(BEGIN:VEVENT
UID:pool
DTSTART:20270105T080000
RRULE:FREQ=WEEKLY;COUNT=10
EXDATE:20270119T080000,20270202T080000
EXDATE;VALUE=DATE:20270223
SUMMARY:Бассейн
END:VEVENT
)"},
    {"rdate", R"(BEGIN:VEVENT
UID:rent
DTSTART;VALUE=DATE:20270115
RRULE:FREQ=MONTHLY;BYMONTHDAY=15;UNTIL=20270615
RDATE;VALUE=DATE:20270704,20270911
SUMMARY:Аренда
END:VEVENT
BEGIN:VEVENT
UID:visits
DTSTART;VALUE=DATE:20280301
RDATE;VALUE=DATE:20280401
RDATE;VALUE=DATE:20280502
SUMMARY:Визиты
END:VEVENT
)"},
    {"recurrence_id", R"(BEGIN:VEVENT
UID:choir
DTSTART:20270104T190000
RRULE:FREQ=WEEKLY;COUNT=6
SUMMARY:Хор
END:VEVENT
BEGIN:VEVENT
UID:choir
RECURRENCE-ID:20270118T190000
DTSTART:20270120T190000
SUMMARY:Хор (перенос)
END:VEVENT
)"},
    {"cancelled", R"(BEGIN:VEVENT
UID:trip
DTSTART;VALUE=DATE:20270601
STATUS:CANCELLED
SUMMARY:Поездка
END:VEVENT
BEGIN:VEVENT
UID:run
DTSTART;VALUE=DATE:20270301
RRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20270331
SUMMARY:Пробежка
END:VEVENT
BEGIN:VEVENT
UID:run
RECURRENCE-ID;VALUE=DATE:20270310
DTSTART;VALUE=DATE:20270310
STATUS:CANCELLED
SUMMARY:Пробежка
END:VEVENT
)"},
    {"sequence", R"(BEGIN:VEVENT
UID:party
SEQUENCE:1
DTSTART;VALUE=DATE:20270310
SUMMARY:Праздник
END:VEVENT
BEGIN:VEVENT
UID:party
SEQUENCE:3
DTSTART;VALUE=DATE:20270312
SUMMARY:Праздник (новая дата)
END:VEVENT
BEGIN:VEVENT
UID:party
SEQUENCE:2
DTSTART;VALUE=DATE:20270311
SUMMARY:Праздник (старая дата)
END:VEVENT
)"},
    {"broken_among_good", R"(BEGIN:VEVENT
UID:good1
DTSTART;VALUE=DATE:20270202
SUMMARY:Первое
END:VEVENT
BEGIN:VEVENT
UID:bad
DTSTART;VALUE=DATE:20271340
SUMMARY:Сломанное
END:VEVENT
BEGIN:VEVENT
UID:good2
DTSTART;VALUE=DATE:20270303
RRULE:FREQ=YEARLY;COUNT=3
SUMMARY:Второе
END:VEVENT
)"},
    {"by_parts", R"(BEGIN:VEVENT
UID:lastworkday
DTSTART;VALUE=DATE:20270129
RRULE:FREQ=MONTHLY;COUNT=14;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1
SUMMARY:Последний рабочий день
END:VEVENT
BEGIN:VEVENT
UID:fortnight
DTSTART:20270104T100000
RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;WKST=SU;UNTIL=20270501T000000
SUMMARY:Раз в две недели
END:VEVENT
BEGIN:VEVENT
UID:yearday
DTSTART;VALUE=DATE:20250101
RRULE:FREQ=YEARLY;BYYEARDAY=1,100,-1;COUNT=7
SUMMARY:Дни года
END:VEVENT
BEGIN:VEVENT
UID:weekno
DTSTART;VALUE=DATE:20270517
RRULE:FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO
SUMMARY:Недели
END:VEVENT
BEGIN:VEVENT
UID:thirdthursday
DTSTART:20260115T120000Z
RRULE:FREQ=MONTHLY;BYDAY=3TH;COUNT=20
SUMMARY:Третий четверг
END:VEVENT
BEGIN:VEVENT
UID:since1980
DTSTART;VALUE=DATE:19800315
RRULE:FREQ=YEARLY
SUMMARY:С 1980-го
END:VEVENT
)"},
};

// The iCalendar format ends its lines with CR LF while the raw strings have bare LF, so the breaks
// are converted. Each fixture has to end with a line break, or END:VCALENDAR would be glued to its
// last END:VEVENT.
QByteArray calendarOf(const char *events)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//RU\r\n")
           + QByteArray(events).replace("\n", "\r\n") + "END:VCALENDAR\r\n";
}

// Writes one line for each text of each day, the ISO date, a tab and the text, the same form the
// script prints. Two texts on a day give two lines.
QStringList ourDays(const PersonalDates &dates)
{
    QStringList out;
    // The result has one entry for each day of the range, empty or not, so the index is the number
    // of days after kFrom: index 0 is 2024-01-01 and index 31 is 2024-02-01.
    const std::vector<QStringList> days = dates.TextsIn(kFrom, kTo);
    for (size_t i = 0; i < days.size(); ++i)
        for (const QString &t : days[i])
            out << kFrom.addDays(qint64(i)).toString(Qt::ISODate) + QLatin1Char('\t') + t;
    // Sorting both lists the same way removes the order of events within a day from the
    // comparison.
    out.sort();
    return out;
}

// Runs the script on the same file and range and waits for it. The checks are EXPECT because
// ASSERT can't be used in a function that returns a value; after a failure the list holds whatever
// was printed, and the caller goes on to compare it.
QStringList referenceDays(const QString &path)
{
    QProcess p;
    // The interpreter is given by its full path, so PATH has no say in which Python runs.
    // Arguments go as a list without a shell, so a path with blanks needs no quoting.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KADRION_SOURCE_DIR "/tests/calendar/ics_reference.py"),
                                                 path, kFrom.toString(Qt::ISODate), kTo.toString(Qt::ISODate)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The output's last line break would otherwise add an empty entry that our list does not have.
    QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    out.sort();
    return out;
}

} // namespace

TEST(CalendarIcsReference, DaysMatchTheReferenceImplementation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Fixture &k : kFixtures) {
        const QString path = dir.filePath(QString::fromLatin1(k.name) + QStringLiteral(".ics"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(calendarOf(k.events));
        // Closing flushes the buffered text to disk; both readers open the file by its path and
        // would otherwise find it short or empty.
        f.close();
        const PersonalDatesFile ours = LoadPersonalDates(path);
        ASSERT_TRUE(ours.ok()) << k.name << ": " << ours.error.toStdString();
        const QStringList expected = referenceDays(path);
        // Two empty lists would be equal, so a script that finds nothing must fail here and not
        // pass as a match.
        EXPECT_FALSE(expected.isEmpty()) << k.name;
        const QStringList got = ourDays(*ours.dates);
        // These lists serve the failure message alone. They are built with contains(), which
        // ignores how often a line occurs, so a line doubled on one side fails the comparison
        // below with both lists empty.
        QStringList onlyOurs, onlyReference;
        for (const QString &d : got)
            if (!expected.contains(d))
                onlyOurs << d;
        for (const QString &d : expected)
            if (!got.contains(d))
                onlyReference << d;
        EXPECT_EQ(got, expected) << k.name << "\nonly ours:\n"
                                 << onlyOurs.join(QLatin1Char('\n')).toStdString() << "\nonly the reference's:\n"
                                 << onlyReference.join(QLatin1Char('\n')).toStdString();
    }
}

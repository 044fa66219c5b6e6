// Personal dates (ICS and plain lists) and the production calendar, as files
// and on the pages.
#include "calendar/OfficialDays.h"
#include "calendar/PersonalDates.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

std::shared_ptr<const PersonalDates> parsed(const QByteArray &bytes, const QString &name)
{
    const PersonalDatesFile f = ParsePersonalDates(bytes, name);
    EXPECT_TRUE(f.ok()) << f.error.toStdString();
    return f.dates;
}

// A month page of `year`/`month` with the given day data.
struct MonthPage {
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen{&canvas};
    MonthPage(int year, int month, std::shared_ptr<const PersonalDates> dates,
              std::shared_ptr<const OfficialDays> official = {})
    {
        TInfoOfGen info;
        info.Kind = 2;
        info.Style = 9;
        info.Width = 600;
        info.Height = 800;
        info.Indent = 1;
        info.AntiAlias = 0;
        info.DataForCalendar->Year = year;
        info.DataForCalendar->Month = month;
        info.Presentation->RowSpacing = 3;
        info.Presentation->ColumnSpacing = 3;
        info.Presentation->WeekdayLabels = 1;
        info.HeadInfo->Visible = false;
        info.MonthInfo->WorkDayColor = 0xFF000000;
        info.MonthInfo->WeekendColor = 0xFFFF0000;
        info.MonthInfo->MonthTitle->Color = 0xFF000080;
        info.PersonalDateSet = std::move(dates);
        info.PersonalColor = 0xFF00A000;
        info.OfficialDaySet = std::move(official);
        gen.Generate(info);
    }
    const TMonthCalendar &month() const { return gen.MonthCalendar()->MonthAt(0); }
    // Pixels of the day's number in `color`.
    int inkOfDay(int day, QRgb color) const
    {
        const platform::BitmapLayer *layer = canvas.BitmapAt(canvas.LayerCount() - 1);
        const TDayCalendar &d = month().Day(day - 1);
        MeasuringFont m;
        m.Set(QStringLiteral("Arial"), 0, gen.MonthCalendar()->DayFontSize());
        const QString t = QString::number(day);
        int n = 0;
        for (int y = d.TextPos().Y; y < d.TextPos().Y + m.TextHeight(t); ++y)
            for (int x = d.TextPos().X; x < d.TextPos().X + m.TextWidth(t); ++x)
                if (layer->picture.valid(x, y) && qAlpha(layer->picture.pixel(x, y)) == 255
                    && (layer->picture.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                    ++n;
        return n;
    }
};

const char *kBirthdayIcs = R"(BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//test//test//RU
BEGIN:VEVENT
UID:1
DTSTART;VALUE=DATE:19800315
RRULE:FREQ=YEARLY
SUMMARY:День рождения мамы
END:VEVENT
BEGIN:VEVENT
UID:2
DTSTART;TZID=Europe/Moscow:20270420T183000
DTEND;TZID=Europe/Moscow:20270420T200000
SUMMARY:Концерт\, филармония
END:VEVENT
BEGIN:VEVENT
UID:3
DTSTART;VALUE=DATE:20000229
RRULE:FREQ=YEARLY
SUMMARY:Високосный
END:VEVENT
BEGIN:VEVENT
UID:4
DTSTART:20250610T120000Z
RRULE:FREQ=YEARLY;INTERVAL=2;COUNT=3
SUMMARY:Через год
 , трижды
END:VEVENT
BEGIN:VEVENT
UID:5
DTSTART;VALUE=DATE:20200704
RRULE:FREQ=YEARLY;UNTIL=20220704
SUMMARY:До 2022
BEGIN:VALARM
ACTION:EMAIL
SUMMARY:Напоминание
DTSTART:20200701T090000
END:VALARM
END:VEVENT
END:VCALENDAR
)";

} // namespace

TEST(CalendarPersonalDates, IcsBirthdayOnItsDayEveryYear)
{
    const auto dates = parsed(crlf(kBirthdayIcs), QStringLiteral("family.ics"));
    ASSERT_TRUE(dates);
    for (int year = 1980; year <= 2040; year += 3) {
        MonthPage page(year, 3, dates);
        const TMonthCalendar &m = page.month();
        for (int d = 1; d <= m.DayCount(); ++d)
            EXPECT_EQ(m.Day(d - 1).IsPersonal(), d == 15) << year << "-03-" << d;
        EXPECT_EQ(m.Day(14).Events(), QStringList{QStringLiteral("День рождения мамы")}) << year;
        // Drawn in the personal colour, whatever the weekday.
        EXPECT_GT(page.inkOfDay(15, 0xFF00A000), 20) << year;
        EXPECT_EQ(page.inkOfDay(16, 0xFF00A000), 0) << year;
    }
    EXPECT_TRUE(dates->TextsOn(QDate(1979, 3, 15)).isEmpty()); // not before the first year
}

TEST(CalendarPersonalDates, IcsRulesAndTimes)
{
    const auto dates = parsed(crlf(kBirthdayIcs), QStringLiteral("family.ics"));
    ASSERT_TRUE(dates);
    struct Case {
        QDate date;
        QString text; // empty: nothing that day
    };
    const Case cases[] = {
        {{2027, 4, 20}, QStringLiteral("Концерт, филармония")}, // date-time with TZID: the day as written
        {{2028, 4, 20}, {}},                                    // no rule: once
        {{2028, 2, 29}, QStringLiteral("Високосный")},
        {{2027, 2, 28}, {}}, // 29 February repeats in leap years only
        {{2027, 3, 1}, {}},
        {{2025, 6, 10}, QStringLiteral("Через год, трижды")}, // folded line unfolded
        {{2026, 6, 10}, {}},                                  // INTERVAL=2
        {{2029, 6, 10}, QStringLiteral("Через год, трижды")},
        {{2031, 6, 10}, {}}, // COUNT=3 reached
        {{2022, 7, 4}, QStringLiteral("До 2022")},
        {{2023, 7, 4}, {}}, // past UNTIL
        {{2020, 7, 1}, {}}, // the alarm inside the event is not an event
    };
    for (const Case &k : cases) {
        const QStringList texts = dates->TextsOn(k.date);
        if (k.text.isEmpty())
            EXPECT_TRUE(texts.isEmpty()) << k.date.toString(Qt::ISODate).toStdString();
        else
            EXPECT_EQ(texts, QStringList{k.text}) << k.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(CalendarPersonalDates, PlainListWithAndWithoutYear)
{
    // Windows-1251 text, as lists written by older programs are.
    QByteArray bytes = "# мои даты\n15.03 Мама\n\n1.5.2027 Поездка на дачу\n29.02 Високосный\n24.12\n";
    const QString asText = QString::fromUtf8(bytes);
    QByteArray cp1251;
    for (const QChar c : asText) {
        const ushort u = c.unicode();
        cp1251 += u >= 0x0410 && u <= 0x044F ? char(u - 0x0410 + 0xC0) : char(u);
    }
    for (const QByteArray &b : {bytes, cp1251}) {
        const auto dates = parsed(b, QStringLiteral("dates.txt"));
        ASSERT_TRUE(dates);
        EXPECT_EQ(dates->TextsOn(QDate(2031, 3, 15)), QStringList{QStringLiteral("Мама")});
        EXPECT_EQ(dates->TextsOn(QDate(2027, 5, 1)), QStringList{QStringLiteral("Поездка на дачу")});
        EXPECT_TRUE(dates->TextsOn(QDate(2028, 5, 1)).isEmpty());
        EXPECT_EQ(dates->TextsOn(QDate(2028, 2, 29)), QStringList{QStringLiteral("Високосный")});
        EXPECT_EQ(dates->TextsOn(QDate(2027, 12, 24)), QStringList{QString()});
    }
}

TEST(CalendarPersonalDates, BadFilesNameTheFileAndTheLine)
{
    struct Case {
        const char *name;
        const char *text;
        int line;
    };
    const Case cases[] = {
        {"list.txt", "15.03 Мама\nмарт 15 Папа\n", 2},    {"list.txt", "\n\n31.02 Нет такого\n", 3},
        {"list.txt", "29.02.2027 Нет такого\n", 1},       {"list.txt", "15.13 Месяц\n", 1},
        {"cal.ics", "VERSION:2.0\nBEGIN:VCALENDAR\n", 1}, {"cal.ics", "BEGIN:VCALENDAR\nthis is no property\n", 2},
    };
    for (const Case &k : cases) {
        const PersonalDatesFile f = ParsePersonalDates(crlf(k.text), QString::fromLatin1(k.name));
        EXPECT_FALSE(f.ok()) << k.text;
        EXPECT_TRUE(f.error.contains(QString::fromLatin1(k.name))) << f.error.toStdString();
        EXPECT_TRUE(f.error.contains(QStringLiteral("строка %1:").arg(k.line))) << f.error.toStdString();
    }
    const PersonalDatesFile missing = LoadPersonalDates(QStringLiteral("/nonexistent/dates.ics"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains(QStringLiteral("/nonexistent/dates.ics"))) << missing.error.toStdString();
}

TEST(CalendarPersonalDates, BrokenIcsEventIsSkippedWithAWarningAndTheRestCounts)
{
    // Each broken event sits between two good ones; `line` is where the warning points.
    struct Case {
        const char *event;
        int line;
    };
    const Case cases[] = {
        {"BEGIN:VEVENT\nSUMMARY:без даты\nEND:VEVENT\n", 6},
        {"BEGIN:VEVENT\nDTSTART;VALUE=DATE:20271340\nEND:VEVENT\n", 7},
        {"BEGIN:VEVENT\nSUMMARY:время\nDTSTART:20270101T256100\nEND:VEVENT\n", 8},
        {"BEGIN:VEVENT\nDTSTART:20270101\nRRULE:FREQ=YEARLY;COUNT=x\nEND:VEVENT\n", 8},
        {"BEGIN:VEVENT\nDTSTART:20270101\nRRULE:FREQ=SOMETIMES\nEND:VEVENT\n", 8},
        {"BEGIN:VEVENT\nDTSTART:20270101\nEND:VALARM\n", 6},
        {"END:VEVENT\n", 6},
        {"BEGIN:VEVENT\nDTSTART:20270101\n", 6},
    };
    const char *kBefore = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20270105\nSUMMARY:До\nEND:VEVENT\n";
    const char *kAfter = "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270106\nSUMMARY:После\nEND:VEVENT\nEND:VCALENDAR\n";
    for (const Case &k : cases) {
        const QByteArray text = QByteArray(kBefore) + k.event + kAfter;
        const PersonalDatesFile f = ParsePersonalDates(crlf(text.constData()), QStringLiteral("cal.ics"));
        ASSERT_TRUE(f.ok()) << k.event << f.error.toStdString();
        ASSERT_EQ(f.warnings.size(), 1) << k.event << f.warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(f.warnings[0].contains(QStringLiteral("«cal.ics», строка %1:").arg(k.line)))
            << k.event << f.warnings[0].toStdString();
        EXPECT_TRUE(f.warnings[0].contains(QStringLiteral("пропущено"))) << f.warnings[0].toStdString();
        EXPECT_EQ(f.dates->TextsOn(QDate(2027, 1, 5)), QStringList{QStringLiteral("До")}) << k.event;
        EXPECT_EQ(f.dates->TextsOn(QDate(2027, 1, 6)), QStringList{QStringLiteral("После")}) << k.event;
        EXPECT_TRUE(f.dates->TextsOn(QDate(2027, 1, 1)).isEmpty()) << k.event;
    }
}

TEST(CalendarPersonalDates, IcsWeeklyAndMonthlyMarkEachOfTheirDaysOnThePage)
{
    const auto dates = parsed("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20270104T070000\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\n"
                              "SUMMARY:Бассейн\nEND:VEVENT\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20260131\n"
                              "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1\nSUMMARY:Отчёт\nEND:VEVENT\nEND:VCALENDAR\n",
                              QStringLiteral("w.ics"));
    ASSERT_TRUE(dates);
    MonthPage page(2027, 2, dates);
    const TMonthCalendar &m = page.month();
    for (int d = 1; d <= m.DayCount(); ++d) {
        const int weekday = QDate(2027, 2, d).dayOfWeek();
        QStringList expected;
        if (weekday == 1 || weekday == 4)
            expected << QStringLiteral("Бассейн");
        if (d == 28)
            expected << QStringLiteral("Отчёт");
        EXPECT_EQ(m.Day(d - 1).Events(), expected) << "2027-02-" << d;
    }
}

TEST(CalendarOfficialDays, ShippedFileIsThePublishedCalendar)
{
    const OfficialDaysFile f = LoadOfficialDays(QStringLiteral(KADRION_SOURCE_DIR "/assets/data/OfficialDays.txt"));
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    // Working days of a five-day week as published for each year.
    const std::pair<int, int> workDays[] = {{2024, 248}, {2025, 247}, {2026, 247}};
    for (const auto &[year, expected] : workDays) {
        ASSERT_TRUE(f.days->CoversYear(year));
        int work = 0;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            work += f.days->IsDayOff(d).value() ? 0 : 1;
        EXPECT_EQ(work, expected) << year;
    }
    EXPECT_FALSE(f.days->CoversYear(2023));
    EXPECT_FALSE(f.days->IsDayOff(QDate(2023, 1, 9)).has_value());
}

TEST(CalendarOfficialDays, DecideTheDaysOffOfTheYearsTheyCover)
{
    const OfficialDaysFile f = ParseOfficialDays(crlf("# test\n2025-11-01 рабочий перенос\n2025-11-03 выходной\n"
                                                      "2025-11-04 off\n2025-05-08 выходной\n"),
                                                 QStringLiteral("o.txt"));
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    MonthPage nov(2025, 11, {}, f.days);
    const TMonthCalendar &m = nov.month();
    EXPECT_TRUE(m.Day(0).IsWorkDay()); // Saturday 1 November worked
    EXPECT_TRUE(m.Day(1).IsDayOff());  // Sunday
    EXPECT_TRUE(m.Day(2).IsDayOff());  // Monday 3 November, moved
    EXPECT_TRUE(m.Day(3).IsDayOff());  // 4 November
    EXPECT_TRUE(m.Day(4).IsWorkDay()); // Wednesday
    // The built-in table no longer counts in a covered year...
    MonthPage jan(2025, 1, {}, f.days);
    EXPECT_TRUE(jan.month().Day(1).IsWorkDay()); // 2 January is not listed in this file
    // ...and rules alone in the others.
    MonthPage jan26(2026, 1, {}, f.days);
    EXPECT_TRUE(jan26.month().Day(1).IsDayOff());
    EXPECT_TRUE(jan26.month().Day(8).IsWorkDay()); // 9 January 2026: the law moves no January holiday
    // Without the file nothing changes.
    MonthPage plain(2025, 11, {});
    EXPECT_TRUE(plain.month().Day(0).IsDayOff());
    EXPECT_TRUE(plain.month().Day(2).IsWorkDay());

    struct Bad {
        const char *text;
        int line;
    };
    for (const Bad &b : {Bad{"2025-02-30 выходной\n", 1}, Bad{"\n2025-11-01 праздник\n", 2},
                         Bad{"2025-11-01 выходной\n01.11.2025 выходной\n", 2}}) {
        const OfficialDaysFile bad = ParseOfficialDays(b.text, QStringLiteral("bad.txt"));
        EXPECT_FALSE(bad.ok()) << b.text;
        EXPECT_TRUE(bad.error.contains(QStringLiteral("«bad.txt», строка %1:").arg(b.line))) << bad.error.toStdString();
    }
}

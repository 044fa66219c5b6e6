#include "CalendarPageOptions.h"

#include "calendar/OfficialDays.h"
#include "calendar/PersonalDates.h"

#include <QColor>
#include <QRegularExpression>

namespace cli {

using namespace calendar;

QStringList calendarPageFlags()
{
    return {"vertical-weekdays", "title-year", "week-numbers"};
}

QStringList calendarPageOptions()
{
    return {"year",         "width",        "height",      "indent",       "spacing",    "vertical-weekdays",
            "title",        "title-year",   "title-align", "title-scale",  "font-workday", "font-weekend",
            "font-month",   "font-title",   "week-numbers", "events",      "events-color", "official-days"};
}

bool readIntOption(const Args &a, const QString &name, int def, int &out)
{
    bool ok = true;
    out = a.intValue(name, def, &ok);
    if (!ok)
        printError(QStringLiteral("--%1 must be an integer").arg(name));
    return ok;
}

int readCalendarPage(const Args &a, bool monthLayout, TInfoOfGen &info)
{
    int year = 0, width = 0, height = 0, indent = 1, spacing = 3;
    if (!readIntOption(a, "year", 0, year) || !readIntOption(a, "width", 0, width) ||
        !readIntOption(a, "height", 0, height) || !readIntOption(a, "indent", 1, indent) ||
        !readIntOption(a, "spacing", 3, spacing))
        return 2;
    if (width < 1 || height < 1 || width > 20000 || height > 20000) {
        printError(QStringLiteral("--width and --height must be 1..20000"));
        return 2;
    }
    if (indent < 0 || indent > 20 || spacing < 0 || spacing > 50) {
        printError(QStringLiteral("--indent must be 0..20 and --spacing 0..50"));
        return 2;
    }
    bool scaleOk = true;
    const double titleScale = a.doubleValue("title-scale", 1.0, &scaleOk);
    if (!scaleOk || titleScale < 0.5 || titleScale > 3.0) {
        printError(QStringLiteral("--title-scale must be a number 0.5..3"));
        return 2;
    }
    const QString align = a.value("title-align", QStringLiteral("center"));
    quint8 horzAlign = 1;
    if (align == QLatin1String("left"))
        horzAlign = 0;
    else if (align == QLatin1String("right"))
        horzAlign = 2;
    else if (align != QLatin1String("center")) {
        printError(QStringLiteral("--title-align must be left, center or right"));
        return 2;
    }
    if (a.has("title") && a.has("title-year")) {
        printError(QStringLiteral("give either --title or --title-year"));
        return 2;
    }
    if (a.has("week-numbers") && !monthLayout) {
        printError(QStringLiteral("--week-numbers is an option of month calendars"));
        return 2;
    }
    TColor32 eventsColor = info.PersonalColor;
    if (a.has("events-color")) {
        static const QRegularExpression rx(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!rx.match(a.value("events-color")).hasMatch()) {
            printError(QStringLiteral("--events-color must be #RRGGBB"));
            return 2;
        }
        eventsColor = QColor(a.value("events-color")).rgb() | 0xFF000000u;
    }
    if (a.has("events-color") && !a.has("events")) {
        printError(QStringLiteral("--events-color needs --events FILE"));
        return 2;
    }

    info.Width = width;
    info.Height = height;
    info.Indent = indent;
    info.AntiAlias = 4;
    info.DataForCalendar->Year = year;
    info.Presentation->RowSpacing = spacing;
    info.Presentation->ColumnSpacing = spacing;
    info.Presentation->VerticalWeekdays = a.has("vertical-weekdays");
    info.Presentation->WeekdayLabels = 1;
    info.Presentation->WeekNumbers = a.has("week-numbers");
    info.HeadInfo->Visible = a.has("title") || a.has("title-year");
    info.HeadInfo->Text = a.has("title-year") ? QString::number(year) : a.value("title");
    info.HeadInfo->HorzAlign = horzAlign;
    info.HeadInfo->VertAlign = 1;
    info.HeadInfo->SetScale(titleScale);
    info.HeadInfo->Color = 0xFF1A2A4A;
    info.HeadInfo->FontStyle = fsBold;
    info.HeadInfo->FontName = a.value("font-title", QStringLiteral("Arial"));
    info.MonthInfo->WorkDayColor = 0xFF000000;
    info.MonthInfo->WeekendColor = 0xFFD01818;
    info.MonthInfo->WorkDayFontName = a.value("font-workday", QStringLiteral("Arial"));
    info.MonthInfo->WeekendFontName = a.value("font-weekend", QStringLiteral("Arial"));
    info.MonthInfo->WeekendFontStyle = fsBold;
    InfoHeadMonthCalendar &mt = *info.MonthInfo->MonthTitle;
    mt.Color = 0xFF1F3F8F;
    mt.FontStyle = fsBold;
    mt.FontName = a.value("font-month", QStringLiteral("Arial"));
    mt.Visible = true;
    mt.Align = 1;

    if (a.has("events")) {
        const PersonalDatesFile f = LoadPersonalDates(a.value("events"));
        if (!f.ok()) {
            printError(f.error);
            return 1;
        }
        for (const QString &w : f.warnings)
            printError(w);
        info.PersonalDateSet = f.dates;
        info.PersonalColor = eventsColor;
    }
    if (a.has("official-days")) {
        const OfficialDaysFile f = LoadOfficialDays(a.value("official-days"));
        if (!f.ok()) {
            printError(f.error);
            return 1;
        }
        info.OfficialDaySet = f.days;
    }
    return 0;
}

} // namespace cli

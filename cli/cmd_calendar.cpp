// kadrion-cli calendar: one calendar page through the generator, flattened to
// a picture over its background with the photo, with an optional JSON dump
// of the layout and the layers.
#include "CalendarCompose.h"
#include "CalendarPageOptions.h"
#include "CliCommand.h"

#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"
#include "text/LayeredCanvas.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace calendar;

QJsonArray rectJson(const TRect &r)
{
    return {r.Left, r.Top, r.Right, r.Bottom};
}

QJsonArray pointJson(const TPoint &p)
{
    return {p.X, p.Y};
}

QJsonObject layoutJson(const TypeCalendar &c, const text::LayeredCanvas &canvas)
{
    QJsonObject o;
    o["PageRect"] = rectJson(c.PageRect());
    o["InnerRect"] = rectJson(c.InnerRect());
    o["GridRect"] = rectJson(c.GridRect());
    o["PhotoRect"] = rectJson(c.PhotoRect());
    o["Head"] = QJsonObject{{"Rect", rectJson(c.Head().Rect())},
                            {"TextPos", pointJson(c.Head().TextPos())},
                            {"FontSize", c.Head().FontSize()}};
    o["DayFontSize"] = c.DayFontSize();
    QJsonArray months;
    for (int i = 0; i < c.MonthCount(); ++i) {
        const TMonthCalendar &m = c.MonthAt(i);
        QJsonArray weekdays;
        for (int n = 0; n < 7; ++n)
            weekdays.append(pointJson(m.GetWeekdayPos(n)));
        QJsonArray days;
        for (int d = 0; d < m.DayCount(); ++d) {
            const TDayCalendar &day = m.Day(d);
            QJsonObject dayJson{{"Day", day.Day()},
                                {"WeekDay", day.WeekDay()},
                                {"IsDayOff", day.IsDayOff()},
                                {"CellRect", rectJson(day.CellRect())},
                                {"TextPos", pointJson(day.TextPos())}};
            if (day.IsPersonal())
                dayJson["Events"] = QJsonArray::fromStringList(day.Events());
            days.append(dayJson);
        }
        QJsonObject monthJson{
            {"Rect", rectJson(m.Rect())},
            {"Head", QJsonObject{{"TextPos", pointJson(m.Head().TextPos())}, {"FontSize", m.Head().FontSize()}}},
            {"WeekdayPos", weekdays},
            {"Days", days}};
        if (!m.WeekNumberPos().empty()) {
            QJsonArray numbers;
            for (int w = 0; w < m.WeekCount(); ++w)
                numbers.append(m.WeekNumber(w));
            monthJson["WeekNumbers"] = numbers;
        }
        months.append(monthJson);
    }
    o["Months"] = months;
    QJsonArray layers;
    for (int i = 0; i < canvas.LayerCount(); ++i) {
        const text::CanvasLayer *l = canvas.Layer(i);
        const text::RealRect &r = l->location;
        layers.append(QJsonObject{{"Tag", l->tag}, {"Location", QJsonArray{r.left, r.top, r.right, r.bottom}}});
    }
    o["Layers"] = layers;
    return o;
}

int runCalendar(const QStringList &given)
{
    const QStringList &args = given;
    const cli::Args a(args, cli::calendarPageFlags());
    if (!a.error().isEmpty()) {
        cli::printError(a.error());
        return 2;
    }
    const QStringList known =
        QStringList{"kind", "month", "style", "out", "layout"} + cli::calendarPageOptions() + cli::compositionOptions();
    if (const QString unknown = a.unknownOption(known); !unknown.isEmpty()) {
        cli::printError(unknown);
        return 2;
    }
    if (!a.positional().isEmpty()) {
        cli::printError(QStringLiteral("unexpected argument: %1").arg(a.positional().first()));
        return 2;
    }
    for (const char *required : {"kind", "year", "style", "width", "height", "out"})
        if (!a.has(QString::fromLatin1(required))) {
            cli::printError(QStringLiteral("--%1 is required").arg(QString::fromLatin1(required)));
            return 2;
        }
    const QString kind = a.value("kind");
    if (kind != QLatin1String("year") && kind != QLatin1String("month")) {
        cli::printError(QStringLiteral("--kind must be year or month"));
        return 2;
    }
    const bool isYear = kind == QLatin1String("year");
    int year = 0, month = 1, style = 0;
    if (!cli::readIntOption(a, "year", 0, year) || !cli::readIntOption(a, "month", 1, month) ||
        !cli::readIntOption(a, "style", 0, style))
        return 2;
    if (!isYear && !a.has("month")) {
        cli::printError(QStringLiteral("--month is required for a month calendar"));
        return 2;
    }
    if (isYear ? (style < 0 || style > 7) : (style < 8 || style > 14)) {
        cli::printError(isYear ? QStringLiteral("--style of a year calendar must be 0..7")
                               : QStringLiteral("--style of a month calendar must be 8..14"));
        return 2;
    }

    TInfoOfGen info;
    if (const int code = cli::readCalendarPage(a, !isYear, info); code != 0)
        return code;
    cli::CalendarComposition composition;
    if (const int rc = cli::readComposition(a, composition); rc != 0)
        return rc;
    info.Kind = isYear ? 0 : 2;
    info.Style = quint8(style);
    info.DataForCalendar->Month = month;

    text::LayeredCanvas canvas;
    GeneratorCalendar generator(&canvas);
    try {
        generator.Generate(info);
    } catch (const DateError &e) {
        cli::printError(QString::fromStdString(e.what()));
        return 1;
    }
    const TypeCalendar *layout = isYear ? static_cast<const TypeCalendar *>(generator.YearCalendar())
                                        : static_cast<const TypeCalendar *>(generator.MonthCalendar());
    QJsonObject json = layoutJson(*layout, canvas);
    cli::composeFromOptions(canvas, styleHasPhoto(style) ? layout->PhotoRect() : TRect{}, composition, json);
    const QString err = platform::writePicture(canvas.Document().convertToFormat(QImage::Format_RGB888), a.value("out"));
    if (!err.isEmpty()) {
        cli::printError(err);
        return 1;
    }
    if (a.has("layout")) {
        const QString jerr = platform::writeFileSafely(a.value("layout"), QJsonDocument(json).toJson(QJsonDocument::Indented));
        if (!jerr.isEmpty()) {
            cli::printError(jerr);
            return 1;
        }
    }
    return 0;
}

const cli::CliCommand reg{
    "calendar",
    "--kind year|month --year Y [--month M] --style S --width W --height H [--indent N] [--spacing N] "
    "[--vertical-weekdays] [--title TEXT | --title-year] [--title-align left|center|right] [--title-scale K] "
    "[--font-workday NAME] [--font-weekend NAME] [--font-month NAME] [--font-title NAME] [--week-numbers] "
    "[--events FILE [--events-color #RRGGBB]] [--official-days FILE] --out PAGE.png "
    "[--layout OUT.json] "
    "[--background solid:#RRGGBB | gradient:TYPE:#RRGGBB:#RRGGBB | file:PATH[,stretch][,matte][,relief]] "
    "[--underlay 0|1] [--underlay-opacity N] [--photo FILE] [--photo-mask FILE | --photo-frame TILE] "
    "[--frame-percent N]  — one calendar page",
    &runCalendar};

} // namespace

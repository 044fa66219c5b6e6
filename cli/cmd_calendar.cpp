// kadrion-cli calendar: one calendar page through the generator, flattened to
// a picture over its background with the photo, with an optional JSON dump
// of the layout and the layers.
#include "CalendarCompose.h"
#include "CalendarPageOptions.h"
#include "CliCommand.h"

#include "calendar/CalendarPresets.h"
#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/files/SafeFile.h"
#include "platform/view/LayeredCanvas.h"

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

QJsonObject layoutJson(const TypeCalendar &c, const platform::LayeredCanvas &canvas)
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
        const platform::BitmapLayer *l = canvas.Layer(i);
        const platform::RealRect &r = l->location;
        layers.append(QJsonObject{{"Tag", l->tag}, {"Location", QJsonArray{r.left, r.top, r.right, r.bottom}}});
    }
    o["Layers"] = layers;
    return o;
}

// "G:T" with G a template group and T a template of it; false when malformed.
bool readPreset(const QString &text, int &group, int &t)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okG = false, okT = false;
    if (parts.size() == 2) {
        group = parts[0].toInt(&okG);
        t = parts[1].toInt(&okT);
    }
    return okG && okT && group >= 0 && group < kTemplateGroupCount && t >= 0 && t < kTemplatesPerGroup;
}

using cli::Option;

cli::ArgSpec calendarSpec()
{
    using cli::choice;
    using cli::flag;
    using cli::whole;
    std::vector<Option> items{
        choice("kind", {"year", "month"}).worded(QStringLiteral("--{name} must be {either}")).asRequired(),
        cli::text("year", "Y").asRequired(), whole("month", 1, 12, 1),
        whole("style", 0, int(CalendarStyles().size()) - 1, 0).showing("S").asRequired()};
    for (const Option &o : cli::calendarPageOptions())
        items.push_back(o);
    items.push_back(cli::text("out", "PAGE.png").asRequired());
    items.push_back(cli::text("layout", "OUT.json"));
    for (const Option &o : cli::compositionOptions())
        items.push_back(o);
    items.push_back(cli::text("preset", "G:T"));
    items.push_back(whole("design", 0, kDesignStyleCount - 1, 0));
    items.push_back(flag("month-bold-italic"));
    items.push_back(flag("title-bold"));
    return {QStringLiteral("calendar"),
            items,
            {QStringLiteral("--{name} must be {min}..{max}"), QStringLiteral("--{name} must be an integer")}};
}

const cli::ArgSpec kCalendar = calendarSpec();

int runCalendar(const QStringList &given)
{
    const cli::Args a(given, kCalendar);
    if (!a.error().isEmpty()) {
        cli::printError(a.error());
        return 2;
    }
    if (const QString unknown = a.unknownOption(); !unknown.isEmpty()) {
        cli::printError(unknown);
        return 2;
    }
    if (!a.positional().isEmpty()) {
        cli::printError(QStringLiteral("unexpected argument: %1").arg(a.positional().first()));
        return 2;
    }
    const bool preset = a.has("preset");
    if (preset && (a.has("kind") || a.has("style"))) {
        cli::printError(QStringLiteral("--preset chooses the kind and the layout: give no --kind or --style"));
        return 2;
    }
    for (const char *required : {"kind", "year", "style", "width", "height", "out"}) {
        const QString name = QString::fromLatin1(required);
        if (!a.has(name) && !(preset && (name == QLatin1String("kind") || name == QLatin1String("style")))) {
            cli::printError(QStringLiteral("--%1 is required").arg(name));
            return 2;
        }
    }

    // The page in the editor's terms: a template preset (as the template
    // dialog would give it) or the command's own look, then a design style.
    EditorSettings settings = preset || a.has("design") ? EditorSettings() : cli::commandPageSettings();
    const QString root = platform::dataDir();
    int group = 0, t = 0;
    if (preset) {
        if (!readPreset(a.value("preset"), group, t)) {
            cli::printError(QStringLiteral("--preset must be G:T with G 0..%1 and T 0..%2")
                                .arg(kTemplateGroupCount - 1)
                                .arg(kTemplatesPerGroup - 1));
            return 2;
        }
        TemplateChoice choice;
        choice.year = group < 2;
        choice.landscape = group % 2 == 0;
        choice.templateIndex = t;
        choice.boldItalicMonths = a.has("month-bold-italic");
        choice.boldTitle = a.has("title-bold");
        settings.monthKind = !choice.year;
        ApplyTemplatePreset(settings, choice, root);
    } else {
        if (a.has("month-bold-italic"))
            settings.monthNameFont.style = fsBold | fsItalic;
        if (a.has("title-bold"))
            settings.titleFont.style = fsBold;
    }
    if (a.has("design")) {
        const int k = a.whole("design");
        if (!a.problems().isEmpty()) {
            cli::printError(a.problems().first());
            return 2;
        }
        ApplyDesignStyle(settings, k, root);
    }

    bool isYear = true;
    int month = 1, style = 0;
    if (!cli::readIntOption(a, "month", 1, month))
        return 2;
    if (preset) {
        isYear = !settings.monthKind;
        style = styleOf(settings);
    } else {
        isYear = a.choice("kind") == 0;
        if (!a.problems().isEmpty()) {
            cli::printError(a.problems().first());
            return 2;
        }
        if (!cli::readIntOption(a, "style", 0, style))
            return 2;
        const auto [first, last] = cli::calendarStyleRange(!isYear);
        if (style < first || style > last) {
            cli::printError(QStringLiteral("--style of a %1 calendar must be %2..%3")
                                .arg(isYear ? QStringLiteral("year") : QStringLiteral("month"))
                                .arg(first)
                                .arg(last));
            return 2;
        }
    }
    if (!isYear && !a.has("month")) {
        cli::printError(QStringLiteral("--month is required for a month calendar"));
        return 2;
    }
    a.whole("month", month);
    if (!a.problems().isEmpty()) {
        cli::printError(a.problems().first());
        return 2;
    }
    settings.monthIndex = month - 1;

    TInfoOfGen info;
    if (const int code = cli::readCalendarPage(a, style, settings, info, preset); code != 0)
        return code;
    info.DataForCalendar->Month = month;
    cli::CalendarComposition composition;
    composition.params = cli::compositionOf(settings);
    if (const int rc = cli::readComposition(a, composition); rc != 0)
        return rc;

    platform::LayeredCanvas canvas;
    GeneratorCalendar generator(&canvas);
    try {
        generator.Generate(info);
    } catch (const DateError &e) {
        cli::printError(QString::fromStdString(e.what()));
        return 1;
    }
    const TypeCalendar *layout = lastLayout(generator, !isYear);
    QJsonObject json = layoutJson(*layout, canvas);
    cli::composeFromOptions(canvas, styleHasPhoto(style) ? layout->PhotoRect() : TRect{}, composition, json);
    const QString err =
        platform::writePicture(canvas.Document().convertToFormat(QImage::Format_RGB888), a.value("out"));
    if (!err.isEmpty()) {
        cli::printError(err);
        return 1;
    }
    if (a.has("layout")) {
        const QString jerr =
            platform::writeFileSafely(a.value("layout"), QJsonDocument(json).toJson(QJsonDocument::Indented));
        if (!jerr.isEmpty()) {
            cli::printError(jerr);
            return 1;
        }
    }
    return 0;
}

const cli::CliCommand reg{
    kCalendar,
    QStringLiteral("one calendar page; --style S is %1..%2 for a year, %3..%4 for a month; --preset takes template T "
                   "(0..%5) of group G (0 landscape year, 1 portrait year, 2 landscape month, 3 portrait month) in "
                   "place of --kind and --style and turns the page as the editor does; --design applies a design "
                   "style; --page-frame frames the finished page, --frame-percent of its width")
        .arg(cli::calendarStyleRange(false).first)
        .arg(cli::calendarStyleRange(false).second)
        .arg(cli::calendarStyleRange(true).first)
        .arg(cli::calendarStyleRange(true).second)
        .arg(kTemplatesPerGroup - 1),
    &runCalendar};

} // namespace

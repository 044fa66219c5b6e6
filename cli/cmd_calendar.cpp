// kadrion-cli calendar: one calendar page through the generator, flattened to
// a picture over its background with the photo, with an optional JSON dump
// of the layout and the layers.
#include "CliCommand.h"
#include "CalendarCompose.h"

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
            days.append(QJsonObject{{"Day", day.Day()},
                                    {"WeekDay", day.WeekDay()},
                                    {"IsDayOff", day.IsDayOff()},
                                    {"CellRect", rectJson(day.CellRect())},
                                    {"TextPos", pointJson(day.TextPos())}});
        }
        months.append(QJsonObject{
            {"Rect", rectJson(m.Rect())},
            {"Head", QJsonObject{{"TextPos", pointJson(m.Head().TextPos())}, {"FontSize", m.Head().FontSize()}}},
            {"WeekdayPos", weekdays},
            {"Days", days}});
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

bool readInt(const cli::Args &a, const QString &name, int def, int &out)
{
    bool ok = true;
    out = a.intValue(name, def, &ok);
    if (!ok)
        cli::printError(QStringLiteral("--%1 must be an integer").arg(name));
    return ok;
}

int runCalendar(const QStringList &given)
{
    const QStringList &args = given;
    const cli::Args a(args, {"vertical-weekdays", "title-year"});
    if (!a.error().isEmpty()) {
        cli::printError(a.error());
        return 2;
    }
    static const QStringList known{"kind", "year", "month", "style", "width", "height", "indent", "spacing",
                                   "vertical-weekdays", "title", "title-year", "title-align", "title-scale",
                                   "font-workday", "font-weekend", "font-month", "font-title", "out", "layout"};
    if (const QString unknown = a.unknownOption(known + cli::compositionOptions()); !unknown.isEmpty()) {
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
    int year = 0, month = 1, style = 0, width = 0, height = 0, indent = 1, spacing = 3;
    if (!readInt(a, "year", 0, year) || !readInt(a, "month", 1, month) || !readInt(a, "style", 0, style) ||
        !readInt(a, "width", 0, width) || !readInt(a, "height", 0, height) || !readInt(a, "indent", 1, indent) ||
        !readInt(a, "spacing", 3, spacing))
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
    if (width < 1 || height < 1 || width > 20000 || height > 20000) {
        cli::printError(QStringLiteral("--width and --height must be 1..20000"));
        return 2;
    }
    if (indent < 0 || indent > 20 || spacing < 0 || spacing > 50) {
        cli::printError(QStringLiteral("--indent must be 0..20 and --spacing 0..50"));
        return 2;
    }
    bool scaleOk = true;
    const double titleScale = a.doubleValue("title-scale", 1.0, &scaleOk);
    if (!scaleOk || titleScale < 0.5 || titleScale > 3.0) {
        cli::printError(QStringLiteral("--title-scale must be a number 0.5..3"));
        return 2;
    }
    const QString align = a.value("title-align", QStringLiteral("center"));
    quint8 horzAlign = 1;
    if (align == QLatin1String("left"))
        horzAlign = 0;
    else if (align == QLatin1String("right"))
        horzAlign = 2;
    else if (align != QLatin1String("center")) {
        cli::printError(QStringLiteral("--title-align must be left, center or right"));
        return 2;
    }
    if (a.has("title") && a.has("title-year")) {
        cli::printError(QStringLiteral("give either --title or --title-year"));
        return 2;
    }

    cli::CalendarComposition composition;
    if (const int rc = cli::readComposition(a, composition); rc != 0)
        return rc;

    TInfoOfGen info;
    info.Kind = isYear ? 0 : 2;
    info.Style = quint8(style);
    info.Width = width;
    info.Height = height;
    info.Indent = indent;
    info.AntiAlias = 4;
    info.DataForCalendar->Year = year;
    info.DataForCalendar->Month = month;
    info.Presentation->RowSpacing = spacing;
    info.Presentation->ColumnSpacing = spacing;
    info.Presentation->VerticalWeekdays = a.has("vertical-weekdays");
    info.Presentation->WeekdayLabels = 1;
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
    "[--font-workday NAME] [--font-weekend NAME] [--font-month NAME] [--font-title NAME] --out PAGE.png "
    "[--layout OUT.json] "
    "[--background solid:#RRGGBB | gradient:TYPE:#RRGGBB:#RRGGBB | file:PATH[,stretch][,matte][,relief]] "
    "[--underlay 0|1] [--underlay-opacity N] [--photo FILE] [--photo-mask FILE | --photo-frame TILE] "
    "[--frame-percent N]  — one calendar page",
    &runCalendar};

} // namespace

/*
 * Reads and checks the page options, describes the page in EditorSettings and lets
 * fillGeneratorInfo turn that into the generator's TInfoOfGen. readCalendarPage runs its option
 * checks first, then writes the settings, calls the filler, and only then puts week numbers,
 * personal dates and holidays straight into `info`. Limits and choice names are declared once in
 * calendarPageOptions and looked up again when values are checked. A non-zero return can leave the
 * settings or `info` partly changed, so neither should be used then.
 */
#include "CalendarPageOptions.h"

#include "calendar/CalendarPresets.h"
#include "calendar/OfficialDays.h"
#include "calendar/PersonalDates.h"
#include "platform/Arith.h"
#include "platform/files/AppPaths.h"

#include <QColor>
#include <QRegularExpression>

namespace cli {

using namespace calendar;

namespace {

// The names keep the order of holidayRules(), because readCalendarPage uses the index of the
// chosen name as the row in that table.
QStringList holidayRuleNames()
{
    QStringList names;
    for (const HolidayRuleInfo &r : holidayRules())
        names << QString::fromLatin1(r.name);
    return names;
}

} // namespace

std::vector<Option> calendarPageOptions()
{
    // readCalendarPage takes its limits for width, height, indent and spacing from these entries,
    // so a range is changed here alone. The title-scale range is only text here and is checked
    // there by its own numbers.
    return {whole("width", 1, 20000, 0).showing("W").asRequired(),
            whole("height", 1, 20000, 0).showing("H").asRequired(),
            whole("indent", 0, 20, 0),
            whole("spacing", 0, 50, 0),
            flag("vertical-weekdays"),
            text("title", "TEXT").orWithNext(),
            flag("title-year"),
            choice("title-align", {"left", "center", "right"}).worded(QStringLiteral("--{name} must be {either}")),
            text("title-scale", "0.5..3"),
            text("font-workday", "NAME"),
            text("font-weekend", "NAME"),
            text("font-month", "NAME"),
            text("font-title", "NAME"),
            flag("week-numbers"),
            text("events", "FILE"),
            text("events-color", "#RRGGBB"),
            text("official-days", "FILE"),
            choice("holidays", holidayRuleNames()).worded(QStringLiteral("--{name} must be {either}"))};
}

std::pair<int, int> calendarStyleRange(bool month)
{
    // Both stay -1 when the table has no style of the wanted kind. For kinds 0, 0, 1, 1 a month
    // request gives {2, 3}. The pair describes a gapless range only while styles of one kind stand
    // together in the table.
    int first = -1, last = -1;
    for (size_t i = 0; i < CalendarStyles().size(); ++i)
        if ((CalendarStyles()[i].kind != 0) == month) {
            if (first < 0)
                first = int(i);
            last = int(i);
        }
    return {first, last};
}

bool readIntOption(const Args &a, const QString &name, int def, int &out)
{
    bool ok = true;
    // `out` is written even when the text is no integer, so callers may use it only after a true
    // result.
    out = a.intValue(name, def, &ok);
    if (!ok)
        printError(QStringLiteral("--%1 must be an integer").arg(name));
    return ok;
}

EditorSettings commandPageSettings()
{
    EditorSettings s;
    s.titleFont = {QStringLiteral("Arial"), fsBold, 0xFF1A2A4A};
    // A style of 0 sets none of the bits such as fsBold. The colours carry their alpha in the top
    // byte, here opaque.
    s.workDayFont = {QStringLiteral("Arial"), 0, 0xFF000000};
    s.weekendFont = {QStringLiteral("Arial"), fsBold, 0xFFD01818};
    s.monthNameFont = {QStringLiteral("Arial"), fsBold, 0xFF1F3F8F};
    return s;
}

int readCalendarPage(const Args &a, int style, EditorSettings &s, TInfoOfGen &info, bool turn)
{
    // Indent and spacing start from the settings passed in, so a preset's values survive when the
    // options are absent; they still go through the range check below.
    int year = 0, width = 0, height = 0, indent = s.margin, spacing = s.spacing;
    if (!readIntOption(a, "year", 0, year) || !readIntOption(a, "width", 0, width)
        || !readIntOption(a, "height", 0, height) || !readIntOption(a, "indent", s.margin, indent)
        || !readIntOption(a, "spacing", s.spacing, spacing))
        return 2;
    // One message serves width and height and quotes the limits of width, which holds as long as
    // both are declared with the same range.
    const Option &side = *a.spec().option("width"), &in = *a.spec().option("indent"),
                 &gap = *a.spec().option("spacing");
    if (!a.inRange("width", width) || !a.inRange("height", height)) {
        printError(QStringLiteral("--width and --height must be %1..%2").arg(side.min).arg(side.max));
        return 2;
    }
    if (!a.inRange("indent", indent) || !a.inRange("spacing", spacing)) {
        printError(QStringLiteral("--indent must be %1..%2 and --spacing %3..%4")
                       .arg(in.min)
                       .arg(in.max)
                       .arg(gap.min)
                       .arg(gap.max));
        return 2;
    }
    bool scaleOk = true;
    // headK is a percentage while the option is a factor: 125 is offered as the default 1.25, and
    // the rounding further down turns 1.25 back into 125.
    const double titleScale = a.doubleValue("title-scale", s.headK / 100.0, &scaleOk);
    if (!scaleOk || titleScale < 0.5 || titleScale > 3.0) {
        printError(QStringLiteral("--title-scale must be a number 0.5..3"));
        return 2;
    }
    if (a.has("title-align")) {
        // Indexed by the position of the chosen name, so the order must match left, center, right
        // in calendarPageOptions.
        static constexpr TitlePosition kPositions[] = {TitlePosition::Left, TitlePosition::Centre,
                                                       TitlePosition::Right};
        s.titlePosition = kPositions[a.choice("title-align")];
        if (!a.problems().isEmpty()) {
            printError(a.problems().first());
            return 2;
        }
    }
    const HolidayRule holidays = holidayRules()[size_t(a.choice("holidays"))].rule;
    if (!a.problems().isEmpty()) {
        printError(a.problems().first());
        return 2;
    }
    // Both options set s.title, to Custom or to YearOnly, so they cannot hold together.
    if (a.has("title") && a.has("title-year")) {
        printError(QStringLiteral("give either --title or --title-year"));
        return 2;
    }
    // Styles from 8 up count as month calendars: style 7 refuses --week-numbers, style 8 takes it.
    const bool monthLayout = style >= 8;
    if (a.has("week-numbers") && !monthLayout) {
        printError(QStringLiteral("--week-numbers is an option of month calendars"));
        return 2;
    }
    // Kept aside until the events file has loaded. Without --events-color the colour `info` came
    // in with is written back there.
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

    // The style goes in before the given options, which are laid over it. From here on only the
    // events and official-days files can still make the call fail.
    setGenerationStyle(s, style);
    s.yearText = QString::number(year);
    s.margin = indent;
    s.spacing = spacing;
    if (a.has("vertical-weekdays"))
        s.verticalWeekdays = true;
    if (a.has("title")) {
        s.title = TitleMode::Custom;
        s.titleText = a.value("title");
    } else if (a.has("title-year")) {
        s.title = TitleMode::YearOnly;
    }
    s.headK = platform::roundi(titleScale * 100);
    // The references point into `s`, so the loop changes the settings themselves. Only the face is
    // replaced; the style and colour of each font stay.
    const struct {
        const char *option;
        RoleFont &font;
    } faces[] = {{"font-title", s.titleFont},
                 {"font-workday", s.workDayFont},
                 {"font-weekend", s.weekendFont},
                 {"font-month", s.monthNameFont}};
    for (const auto &f : faces)
        if (a.has(QString::fromLatin1(f.option)))
            f.font.face = a.value(QString::fromLatin1(f.option));

    QSize page(width, height);
    // Must come before the filler receives the page size. When the layout wants the other
    // orientation, 800 x 600 becomes 600 x 800.
    if (turn && needsTurn(s.monthKind, s.monthKind ? s.monthLayout : s.yearLayout, page))
        page = page.transposed();
    fillGeneratorInfo(s, page, info);
    // Set on what the filler has produced, so it has to follow that call.
    info.Presentation->WeekNumbers = a.has("week-numbers");

    if (a.has("events")) {
        const PersonalDatesFile f = LoadPersonalDates(a.value("events"));
        // An unusable file ends the command with 1, while warnings are printed and the dates still
        // count.
        if (!f.ok()) {
            printError(f.error);
            return 1;
        }
        for (const QString &w : f.warnings)
            printError(w);
        info.PersonalDateSet = f.dates;
        info.PersonalColor = eventsColor;
    }
    info.Holidays = holidays;
    // A file named by the user is used under any holiday rule and must load. The shipped one is
    // tried only under the law, and its failure does not stop the page.
    if (a.has("official-days")) {
        const OfficialDaysFile f = LoadOfficialDays(a.value("official-days"));
        if (!f.ok()) {
            printError(f.error);
            return 1;
        }
        info.OfficialDaySet = f.days;
    } else if (holidays == HolidayRule::Law) {
        // The shipped file counts by default; a broken one is reported and the law alone rules.
        const OfficialDaysFile f = LoadOfficialDaysIfPresent(platform::dataPath(kOfficialDaysFileName));
        if (!f.error.isEmpty())
            printError(f.error);
        info.OfficialDaySet = f.days;
    }
    // Comes last because it needs the rule, the final day set and the year in the filled `info`. A
    // notice does not change the exit code.
    if (const QString notice = transfersNotice(holidays, info.OfficialDaySet.get(), info.DataForCalendar->Year);
        !notice.isEmpty())
        printError(notice);
    return 0;
}

} // namespace cli

#pragma once
// The page options that `calendar` and `calendar-set` share: size, margin,
// spacing, weekdays, title, fonts, week numbers, personal dates, the holiday
// rule and the production calendar (the data folder's file under the law
// unless --official-days names one). One parser, so both commands read them alike; the
// page itself is described in the calendar editor's settings and handed to
// the generator through the editor's own filler (fillGeneratorInfo).
#include "CliCommand.h"

#include "calendar/EditorComposition.h"
#include "calendar/uGeneratorCalendar.h"

#include <utility>
#include <vector>

namespace cli {

// The options the page reads after --year, in usage order.
std::vector<Option> calendarPageOptions();

// The look of a page when no preset or design is asked for: a bold navy
// title, bold blue month names, bold red weekends.
calendar::EditorSettings commandPageSettings();

// Puts the page options that were given into `s` (the rest stays), checks
// them, and fills `info` for generation style `style` (0..14) at the given
// size through the editor's filler; `turn` turns the page as the editor's
// preview does when the layout wants the other orientation. On a bad option
// prints the message and returns 2; on an unreadable or malformed events or
// official-days file prints it and returns 1; else 0 (warnings printed).
int readCalendarPage(const Args &a, int style, calendar::EditorSettings &s, calendar::TInfoOfGen &info,
                     bool turn = false);

// The first and last generation style of year (false) or month (true) calendars,
// from the style table.
std::pair<int, int> calendarStyleRange(bool month);

// Reads an integer option, printing "--NAME must be an integer" when it is not one.
bool readIntOption(const Args &a, const QString &name, int def, int &out);

} // namespace cli

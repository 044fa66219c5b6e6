#pragma once
// The page options that `calendar` and `calendar-set` share: size, margin,
// spacing, weekdays, title, fonts, week numbers, personal dates and the
// production calendar. One parser, so both commands read them alike.
#include "CliCommand.h"

#include "calendar/uGeneratorCalendar.h"

namespace cli {

// Options without a value.
QStringList calendarPageFlags();
// Every option name the page reads.
QStringList calendarPageOptions();

// Fills `info` (all but Kind, Style and the month) from the options. On a bad
// option prints the message and returns 2; on an unreadable or malformed events
// or official-days file prints it and returns 1; else 0 (warnings printed).
int readCalendarPage(const Args &a, bool monthLayout, calendar::TInfoOfGen &info);

// Reads an integer option, printing "--NAME must be an integer" when it is not one.
bool readIntOption(const Args &a, const QString &name, int def, int &out);

} // namespace cli

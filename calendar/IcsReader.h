#pragma once
// The ICS side of the personal dates: splits the file into its events, reads
// each through libical and resolves the versions of a UID (the highest
// SEQUENCE wins), its RECURRENCE-ID overrides and STATUS:CANCELLED. A broken
// event is skipped with a warning naming its line; only a file that is no
// calendar at all is an error.
#include "calendar/PersonalDates.h"

namespace calendar {

inline constexpr const char *kIcsEventSkipped = "событие пропущено";

// `utf8` is the file as UTF-8; `file` names it in messages. Events are read on
// several threads; the result keeps file order.
PersonalDatesFile parseIcs(const QByteArray &utf8, const QString &file);

} // namespace calendar

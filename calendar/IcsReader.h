#pragma once
// The ICS side of the personal dates: splits the file into its events, reads
// each through libical and resolves the versions of a UID (the highest
// SEQUENCE wins), its RECURRENCE-ID overrides and STATUS:CANCELLED. A broken
// event is skipped with a warning naming its line; only a file that is no
// calendar at all is an error.
#include "calendar/PersonalDates.h"

namespace calendar {

inline constexpr const char *kIcsEventSkipped = "событие пропущено";

// `text` is the decoded file; `file` names it in messages.
PersonalDatesFile parseIcs(const QString &text, const QString &file);

} // namespace calendar

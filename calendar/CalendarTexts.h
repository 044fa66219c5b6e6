#pragma once
// Fixed texts of the calendar workspace.
#include <QString>

namespace calendar::texts {

inline const QString kUndoCalendar = QStringLiteral("Отменить создание календаря");
// The editor's status bar after a preview: the year the page shows (%1).
inline const QString kYearStatus = QStringLiteral("Год: %1");
// The free title a new calendar starts with (%1: its year).
inline const QString kCalendarTitleText = QStringLiteral("Календарь %1");

} // namespace calendar::texts

#pragma once
// Fixed texts of the calendar workspace.
#include <QString>

namespace calendar::texts {

inline const QString kUndoCalendar = QStringLiteral("Отменить создание календаря");

} // namespace calendar::texts

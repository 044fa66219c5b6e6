#pragma once
// Fixed texts of the text workspace.
#include <QString>

namespace text::texts {

inline const QString kUndoText = QStringLiteral("Отменить добавление текста");

} // namespace text::texts

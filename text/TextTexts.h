#pragma once
// Fixed texts of the text workspace.
#include <QString>

namespace text::texts {

inline const QString kUndoText = QStringLiteral("Отменить добавление текста");

// The text editor window and its style chooser.
inline const QString kEditorCaption = QStringLiteral("Добавление текста");
inline const QString kStylesCaption = QStringLiteral("Стили текста");
inline const QString kDefaultText = QStringLiteral("Text");
// The text picture could not be made at this size (not enough memory).
inline const QString kTextTooLarge =
    QStringLiteral("Не удалось построить надпись такого размера. Уменьшите размер шрифта.");
// Shown when the font size box holds something that is not a whole number (%1 = the text).
inline const QString kFontSizeNotInteger =
    QStringLiteral("«%1» не является целым числом. Укажите размер шрифта целым числом.");

} // namespace text::texts

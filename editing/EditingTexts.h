#pragma once
// Fixed texts of the editing pages and windows: undo captions and messages.
#include <QString>

namespace editing::texts {

inline const QString kUndoMonochrome = QStringLiteral("Отменить монохромный эффект");
inline const QString kUndoShadow = QStringLiteral("Отменить добавление тени");
inline const QString kUndoSharpen = QStringLiteral("Отменить повышение резкости");
inline const QString kUndoBlur = QStringLiteral("Отменить размытие");
inline const QString kUndoEffects = QStringLiteral("Отменить применение эффектов");
inline const QString kUndoEdit = QStringLiteral("Отменить редактирование");
inline const QString kUndoCrop = QStringLiteral("Отменить кадрирование");

} // namespace editing::texts

#pragma once
// Fixed texts of the decoration pages: undo captions, hints and messages.
#include <QString>

namespace decoration::texts {

inline const QString kUndoDecoration = QStringLiteral("Отменить оформление фотографии");
inline const QString kSaveProp = QStringLiteral("Сохранять пропорции фотографии");

} // namespace decoration::texts

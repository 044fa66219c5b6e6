#pragma once
// Fixed texts of the decoration pages: undo captions, hints and messages.
#include <QString>

namespace decoration::texts {

inline const QString kUndoDecoration = QStringLiteral("Отменить оформление фотографии");
inline const QString kSaveProp = QStringLiteral("Сохранять пропорции фотографии");

// Cards, frame templates and collages. The hints begin with a Latin "C".
inline const QString kCardHint = QStringLiteral(
    "C помощью мыши поменяйте размер и положение фотографии под открыткой. Далее нажмите кнопку \"Применить\"");
inline const QString kFrameTemplateHint = QStringLiteral(
    "C помощью мыши поменяйте размер и положение фотографии под рамкой. Далее нажмите кнопку \"Применить\"");
inline const QString kCollageHint = QStringLiteral(
    "C помощью мыши поменяйте размер и положение фотографии внутри коллажа. Далее нажмите кнопку \"Применить\"");
inline const QString kAppliedHint =
    QStringLiteral("Теперь Вы можете отредактировать оформленное изображение, сохранить или распечатать.");
inline const QString kChooseTemplate = QStringLiteral("Пожалуйста, вначале выберите шаблон.");
// %1 the file, %2 the reader's words.
inline const QString kTemplateUnreadable = QStringLiteral("Не удалось прочитать шаблон \"%1\": %2");
inline const QString kMaskMissing =
    QStringLiteral("У шаблона нет маски \"%1\": без неё фотография под шаблоном не видна.");
inline const QString kMaskUnreadable = QStringLiteral("Не удалось прочитать маску шаблона \"%1\": %2");

// Captions of the pages.
inline const QString kPreview = QStringLiteral("Просмотр");
inline const QString kApply = QStringLiteral("Применить");
inline const QString kCancel = QStringLiteral("Отмена");
inline const QString kSection = QStringLiteral("Раздел");
inline const QString kPortFrame = QStringLiteral("Режим портретной рамки");
inline const QString kUniversalCards = QStringLiteral("Универсальные");
inline const QString kFrameWidth = QStringLiteral("Толщина рамки");
inline const QString kAdShad = QStringLiteral("Добавить тень");

} // namespace decoration::texts

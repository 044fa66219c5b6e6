#pragma once
// Fixed texts of the decoration pages: undo captions, hints and messages.
#include <QString>

namespace decoration::texts {

inline const QString kUndoDecoration = QStringLiteral("Отменить оформление фотографии");
inline const QString kSaveProp = QStringLiteral("Сохранять пропорции фотографии");

// Template import ("Импорт шаблонов") and manager ("Менеджер шаблонов").
inline const QString kImportTitle = QStringLiteral("Импорт шаблонов");
inline const QString kManagerTitle = QStringLiteral("Менеджер шаблонов");
inline const QString kImportMenu = QStringLiteral("Импорт внешних шаблонов");
inline const QString kKindCards = QStringLiteral("Открытки");
inline const QString kKindFrames = QStringLiteral("Рамки");
inline const QString kKindMasks = QStringLiteral("Маски");
inline const QString kKindDecorations = QStringLiteral("Украшения");
inline const QString kImportKindLabel = QStringLiteral("Тип шаблонов оформления");
inline const QString kImportGroupLabel = QStringLiteral("Название группы шаблонов");
inline const QString kImportDefaultGroup = QStringLiteral("Новая группа");
inline const QString kImportNamingLabel = QStringLiteral("Названия файлов:");
inline const QString kImportKeepNames = QStringLiteral("Оставлять без изменений");
inline const QString kImportSequence = QStringLiteral("Создавать последовательность");
inline const QString kImportQualityLabel = QStringLiteral("Качество сжатия файла");
inline const QString kImportButton = QStringLiteral("Импортировать");
inline const QString kClose = QStringLiteral("Закрыть");
inline const QString kManagerKindLabel = QStringLiteral("Тип шаблонов");
inline const QString kManagerGroupLabel = QStringLiteral("Группа шаблонов");
inline const QString kDeleteTemplate = QStringLiteral("Удалить шаблон");
inline const QString kDeleteGroup = QStringLiteral("Удалить группу");
inline const QString kGroupDeleted = QStringLiteral("Группа успешно удалена.");

// Why a group name is refused (it becomes a folder name).
inline const QString kGroupNameEmpty = QStringLiteral("Введите название группы шаблонов.");
inline const QString kGroupNameControl = QStringLiteral("Название группы не должно содержать управляющих символов.");
inline const QString kGroupNameSeparator = QStringLiteral("Название группы не должно содержать символов \"/\" и \"\\\".");
inline const QString kGroupNameDots = QStringLiteral("Название группы не может быть \".\" или \"..\".");
inline const QString kGroupNameTrailing = QStringLiteral("Название группы не должно оканчиваться точкой или пробелом.");
inline const QString kGroupNameReserved =
    QStringLiteral("Название \"%1\" зарезервировано системой, выберите другое название группы.");
inline const QString kGroupNameUnlisted = QStringLiteral(
    "Название группы должно быть длиннее двух символов и не содержать точек: иначе группа не появится в каталоге.");

// Import and manager messages.
inline const QString kImportQualityRange = QStringLiteral("Качество сжатия должно быть от 20 до 100.");
inline const QString kImportNoFolder = QStringLiteral("Выберите папку с шаблонами.");
inline const QString kImportNoFiles = QStringLiteral("В выбранной папке нет файлов *.psd и *.png.");
inline const QString kImportFailures = QStringLiteral("Импортировано файлов: %1 из %2. Не импортированы:\n%3");
inline const QString kOutsideCatalogue = QStringLiteral("Папка \"%1\" лежит вне каталога шаблонов, в неё ничего не записано.");
inline const QString kFolderNotCreated = QStringLiteral("Не удалось создать папку \"%1\".");
inline const QString kTargetIsLink = QStringLiteral("Файл \"%1\" является ссылкой и не перезаписан.");
inline const QString kSourceUnreadable = QStringLiteral("Не удалось прочитать \"%1\": %2");
inline const QString kNoTemplateSelected = QStringLiteral("Выберите шаблон.");
inline const QString kNotATemplate = QStringLiteral("\"%1\" не является шаблоном этого раздела каталога, файл не удалён.");
inline const QString kDeleteFailed = QStringLiteral("Не удалось удалить \"%1\".");
inline const QString kNoGroup = QStringLiteral("Группа \"%1\" не найдена.");
inline const QString kGroupIsLink = QStringLiteral("Папка группы \"%1\" является ссылкой, она не удаляется.");

} // namespace decoration::texts

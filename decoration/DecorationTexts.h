#pragma once
// Fixed texts of the decoration pages: undo captions, hints and messages.
#include "page/PageTexts.h"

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
using page::texts::kApply;
using page::texts::kCancel;
using page::texts::kPreview;
inline const QString kSection = QStringLiteral("Раздел");
inline const QString kPortFrame = QStringLiteral("Режим портретной рамки");
inline const QString kUniversalCards = QStringLiteral("Универсальные");
inline const QString kFrameWidth = QStringLiteral("Толщина рамки");
inline const QString kAdShad = QStringLiteral("Добавить тень");

} // namespace decoration::texts

// Masks, accentuation, borders and decorations.
namespace decoration::texts {

inline const QString kUndoMask = QStringLiteral("Отменить наложение маски");
inline const QString kNoMasks = QStringLiteral("В каталоге нет ни одной маски.");
// %1 the reader's message (it names the file).
inline const QString kMaskFileUnreadable = QStringLiteral("Маску не удалось прочитать. %1");
inline const QString kMaskProcItems[] = {QStringLiteral("Простая маска"), QStringLiteral("Маска с тенью"),
                                         QStringLiteral("Полная тень")};
inline const QString kMaskColor = QStringLiteral("Цвет наполнения");

inline const QString kUndoAccent = QStringLiteral("Отменить применение акцентирования");
inline const QString kAcKind = QStringLiteral("Тип эффекта");
inline const QString kNoAccentKind = QStringLiteral("Не выбран тип эффекта.");
inline const QString kAccWidth = QStringLiteral("Толщина рамки");
inline const QString kAcStandard = QStringLiteral("Стандартный режим");
inline const QString kAcCont = QStringLiteral("Добавить контур рамки");
inline const QString kAcBlur = QStringLiteral("Размытие области рамки");

inline const QString kUndoBorders = QStringLiteral("Отменить границы");
inline const QString kBRTop = QStringLiteral("Верхняя");
inline const QString kBRBot = QStringLiteral("Нижняя");
inline const QString kBRR = QStringLiteral("Правая");
inline const QString kBRL = QStringLiteral("Левая");
inline const QString kBadMargin = QStringLiteral("Ширина границы должна быть от 5 до 95.");
inline const QString kBRSolid = QStringLiteral("Однотонная");
inline const QString kBRTexture = QStringLiteral("Текстура");
inline const QString kBRSO = QStringLiteral("Заливка границ:");
inline const QString kLoadTe = QStringLiteral("Загрузить");
inline const QString kBorderProc = QStringLiteral("Эффекты");
inline const QString kBorderProcItems[] = {QStringLiteral("Простые границы"), QStringLiteral("Тень справа"),
                                           QStringLiteral("Полная тень")};
inline const QString kBordCont = QStringLiteral("Добавить белый контур");
inline const QString kTexturesCaption = QStringLiteral("Каталог текстур");
inline const QString kFDepth = QStringLiteral("Размыть фон");
inline const QString kNoTexture = QStringLiteral("Выберите текстуру в каталоге текстур (кнопка \"Загрузить\").");
inline const QString kTextureUnreadable = QStringLiteral("Текстуру не удалось прочитать. %1");

inline const QString kUndoClips = QStringLiteral("Отменить добавление украшений");
inline const QString kClipTR = QStringLiteral("Прозрачность слоя");
inline const QString kClipAdded =
    QStringLiteral("Вы можете добавить ещё украшения. Слои можно передвигать. Для наложения нажмите \"Применить\"");
inline const QString kNoClip = QStringLiteral("Пожалуйста, вначале выберите украшение.");
inline const QString kNoClips = QStringLiteral("В этом разделе нет ни одного украшения.");
inline const QString kClipUnreadable = QStringLiteral("Украшение не удалось прочитать. %1");

inline const QString kAdd = QStringLiteral("Добавить");
inline const QString kNoPhoto = QStringLiteral("Нет изображения для оформления.");
inline const QString kNoMemory = QStringLiteral("Недостаточно памяти для изображения такого размера.");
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
inline const QString kShippedGroupMark = QStringLiteral(" (встроенная)");
// %1 the group or the template.
inline const QString kAskDeleteGroup = QStringLiteral("Удалить группу «%1» и все её шаблоны?");
inline const QString kAskDeleteShippedGroup = QStringLiteral(
    "Группа «%1» встроенная: она входит в поставку программы, и после удаления её не вернуть. Всё равно удалить?");
inline const QString kAskDeleteTemplate = QStringLiteral("Удалить шаблон «%1»?");
// %1 how many, %2 the group (or the kind, for masks).
inline const QString kImportSummaryGroup = QStringLiteral("Импортировано шаблонов: %1 в группу «%2»");
inline const QString kImportSummaryKind = QStringLiteral("Импортировано шаблонов: %1 в раздел «%2»");

// Why a group name is refused (it becomes a folder name).
inline const QString kGroupNameEmpty = QStringLiteral("Введите название группы шаблонов.");
inline const QString kGroupNameControl = QStringLiteral("Название группы не должно содержать управляющих символов.");
inline const QString kGroupNameSeparator =
    QStringLiteral("Название группы не должно содержать символов \"/\" и \"\\\".");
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
inline const QString kOutsideCatalogue =
    QStringLiteral("Папка \"%1\" лежит вне каталога шаблонов, в неё ничего не записано.");
inline const QString kFolderNotCreated = QStringLiteral("Не удалось создать папку \"%1\".");
inline const QString kTargetIsLink = QStringLiteral("Файл \"%1\" является ссылкой и не перезаписан.");
inline const QString kSourceUnreadable = QStringLiteral("Не удалось прочитать \"%1\": %2");
inline const QString kNoTemplateSelected = QStringLiteral("Выберите шаблон.");
inline const QString kNotATemplate =
    QStringLiteral("\"%1\" не является шаблоном этого раздела каталога, файл не удалён.");
inline const QString kDeleteFailed = QStringLiteral("Не удалось удалить \"%1\".");
inline const QString kNoGroup = QStringLiteral("Группа \"%1\" не найдена.");
inline const QString kGroupIsLink = QStringLiteral("Папка группы \"%1\" является ссылкой, она не удаляется.");

} // namespace decoration::texts

#pragma once
// Fixed texts of the main window: captions, hints, questions and history captions.
// Windows and tests share this one spelling.
#include "page/PageTexts.h"

#include <QString>

namespace shell::texts {

inline const QString kAppTitle = QStringLiteral("Кадрион");
inline const QString kAboutTitle = QStringLiteral("О программе");
inline const QString kAboutVersion = QStringLiteral("Версия %1");
inline const QString kChooserTitle = QStringLiteral("Основные функции обработки");
inline const QString kJpegQualityTitle = QStringLiteral("Настройка качества JPEG");
inline const QString kJpegQualityLabel = QStringLiteral("Качество изображения");
inline const QString kWebpQualityTitle = QStringLiteral("Настройка качества WebP");
inline const QString kLosslessLabel = QStringLiteral("Без потерь");
inline const QString kOpenDialogTitle = QStringLiteral("Открыть фотографию");

inline const QString kSaveDialogTitle = QStringLiteral("Сохранить изображение");
inline const QString kEditorBackgroundTitle = QStringLiteral("Фон редактора");

// Messages.
inline const QString kHelpMissing = QStringLiteral("Файл справки не найден: %1");
inline const QString kLinkNotOpened = QStringLiteral("Не удалось открыть ссылку: %1");

// Help window.
inline const QString kHelpTitle = QStringLiteral("Справочная система");
inline const QString kHelpBack = QStringLiteral("Назад");
inline const QString kHelpForward = QStringLiteral("Вперёд");

// Questions.
inline const QString kSaveQuestion = QStringLiteral("Сохранить изображение?");

// Status bar.
inline const QString kStartHint =
    QStringLiteral("Выберите фотографию для оформления. Масштаб изображения регулируется колесом прокрутки.");
inline const QString kOpenedHint =
    QStringLiteral("Теперь можно отредактировать фотографию или сразу приступить к оформлению");
inline const QString kZoomPrefix = QStringLiteral("Масштаб: ");
inline const QString kZoomLabel = QStringLiteral("Масштаб");
inline const QString kZoom100Hint = QStringLiteral("Масштаб 100%");
inline const QString kFitHint = QStringLiteral("Уместить в окне");

// History (the areas keep the captions of their own steps).
inline const QString kUndo = QStringLiteral("Отменить");  // eight letters
inline const QString kRedo = QStringLiteral("Повторить"); // nine letters
inline const QString kUndoRevert = QStringLiteral("Отменить возврат к исходному");
inline const QString kHistoryCommand = QStringLiteral("История…");
inline const QString kHistoryTitle = QStringLiteral("История");
inline const QString kHistoryHint = QStringLiteral("Выберите шаг: он и все более поздние будут отменены");
inline const QString kHistoryUndoTo = QStringLiteral("Отменить до выбранного");
inline const QString kHistoryEmpty = QStringLiteral("Отменять пока нечего");

// Open page.
inline const QString kOpenPhotoLink = QStringLiteral("Открыть фотографию");
inline const QString kOpenSelected = QStringLiteral("Открыть выбранный файл");
inline const QString kStartSettingsIgnored =
    QStringLiteral("Прошлый запуск не дошёл до окна: настройки окна из Conf.ini не применены");
inline const QString kRecentPhotos = QStringLiteral("Недавние фотографии");
inline const QString kHelpLink = QStringLiteral("Справочная система");
inline const QString kEmptyViewTitle = QStringLiteral("Откройте фотографию");
inline const QString kEmptyViewHint = QStringLiteral("Файл → Открыть фото (Ctrl+O) или перетащите снимок в это окно");

// Chooser buttons.
inline const QString kChoose = QStringLiteral("Выбрать");
inline const QString kClose = QStringLiteral("Закрыть");
inline const QString kSave = QStringLiteral("Сохранить");
using page::texts::kCancel;

} // namespace shell::texts

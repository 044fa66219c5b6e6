#pragma once
// Fixed texts of the editing pages and windows: undo captions, captions of
// tabs, controls and buttons, hints and messages.
#include "page/PageTexts.h"

#include <QString>

namespace editing::texts {

// --- undo captions ------------------------------------------------------------
inline const QString kUndoMonochrome = QStringLiteral("Отменить монохромный эффект");
inline const QString kUndoShadow = QStringLiteral("Отменить добавление тени");
inline const QString kUndoSharpen = QStringLiteral("Отменить повышение резкости");
inline const QString kUndoBlur = QStringLiteral("Отменить размытие");
inline const QString kUndoMirror = QStringLiteral("Отменить зеркальное отражение");
inline const QString kUndoFlip = QStringLiteral("Отменить вертикальное отражение");
inline const QString kUndoEffects = QStringLiteral("Отменить применение эффектов");
inline const QString kUndoEdit = QStringLiteral("Отменить редактирование");
inline const QString kUndoCrop = QStringLiteral("Отменить кадрирование");
inline const QString kUndoResize = QStringLiteral("Отменить изменение размера");
inline const QString kUndoEnhance = QStringLiteral("Отменить автоматическое улучшение");
// The same text as the decoration pages' template apply: the resize window
// applies a template preview on screen before it opens.
inline const QString kUndoDecoration = QStringLiteral("Отменить оформление фотографии");

// --- menu "Изображение" ----------------------------------------------------------
inline const QString kMonochrome = QStringLiteral("Сделать монохромным");
inline const QString kShadow = QStringLiteral("Добавить тень");
inline const QString kSharpen = QStringLiteral("Повысить резкость");
inline const QString kBlur = QStringLiteral("Эффект размытия");
inline const QString kMirror = QStringLiteral("Зеркально");
inline const QString kFlip = QStringLiteral("Вертикально");

// --- page buttons ----------------------------------------------------------------
using page::texts::kApply;
using page::texts::kCancel;
using page::texts::kPreview;
inline const QString kReset = QStringLiteral("Сброс");

// --- Edit page -------------------------------------------------------------------
inline const QString kTabBrightness = QStringLiteral("Яркость");
inline const QString kTabHues = QStringLiteral("Оттенки");
inline const QString kTabColors = QStringLiteral("Цвета");
inline const QString kTabRotate = QStringLiteral("Поворот");
inline const QString kTabCrop = QStringLiteral("Кадрировать");
inline const QString kBrightness = QStringLiteral("Яркость");
inline const QString kContrast = QStringLiteral("Контрастность");
inline const QString kSaturation = QStringLiteral("Насыщенность");
inline const QString kHue = QStringLiteral("Оттенок");
inline const QString kLightness = QStringLiteral("Светлота");
inline const QString kCyan = QStringLiteral("Голубой");
inline const QString kRed = QStringLiteral("Красный");
inline const QString kMagenta = QStringLiteral("Пурпурный");
inline const QString kGreen = QStringLiteral("Зелёный");
inline const QString kYellow = QStringLiteral("Жёлтый");
inline const QString kBlue = QStringLiteral("Синий");
inline const QString kAngle = QStringLiteral("Угол поворота");
inline const QString kLeft90 = QStringLiteral(" 90 влево  ");
inline const QString kRight90 = QStringLiteral("90  вправо");
inline const QString kProportions = QStringLiteral("Пропорции");
inline const QString kAsPort = QStringLiteral("Портретные пропорции");

// --- Effects page ------------------------------------------------------------------
inline const QString kTabOldPhoto = QStringLiteral("Старинное фото");
inline const QString kTabColorize = QStringLiteral("Колоризация");
inline const QString kTabWaves = QStringLiteral("Волны");
inline const QString kTabWatercolor = QStringLiteral("Акварель");
inline const QString kTabReduceColors = QStringLiteral("Сокращение цветов");
inline const QString kTabMosaic = QStringLiteral("Мозаика");
inline const QString kScratches = QStringLiteral("Эффект царапин");
inline const QString kBorderFader = QStringLiteral("Затемнение по краям");
inline const QString kLithographyLabel = QStringLiteral("Эффект литографии:");
inline const QString kLithoNone = QStringLiteral("Нет");
inline const QString kLitho = QStringLiteral("Литография");
inline const QString kOldNews = QStringLiteral("Старинная газета");
inline const QString kAmplitude = QStringLiteral("Амплитуда");
inline const QString kWaveLength = QStringLiteral("Длина");
inline const QString kPhase = QStringLiteral("Фаза");
inline const QString kWavesNote =
    QStringLiteral("Для создания эффекта \"большой волны\", когда\nизображение кажется отражением в воде, нужно\n"
                   "увеличивать длину волны почти до максимума.");
inline const QString kBrushSize = QStringLiteral("Размер кисти");
inline const QString kEdgeSharpness = QStringLiteral("Резкость границ");
inline const QString kColorCount = QStringLiteral("Число цветов");
inline const QString kToner = QStringLiteral("Использовать тонировку");
inline const QString kTonColor = QStringLiteral("Выбрать цвет");
inline const QString kReduceNote = QStringLiteral(
    "Данный эффект позволяет уменьшить число цветов.\nРекомендуется для обработки фотографий архитектуры.");
inline const QString kMosaicElements = QStringLiteral("Элементы");
inline const QString kMosaicContours = QStringLiteral("Контуры");
inline const QString kCellShape = QStringLiteral("Форма ячеек:");
inline const QString kMosaicSmoothing = QStringLiteral("Сглаживание контуров");

// --- resize window -------------------------------------------------------------------
inline const QString kResizeTitle = QStringLiteral("Изменить размер");
inline const QString kWidth = QStringLiteral("Ширина");
inline const QString kHeight = QStringLiteral("Высота");
inline const QString kKeepRatio = QStringLiteral("Сохранять пропорции");
inline const QString kFiltering = QStringLiteral("Фильтрация");
inline const QString kOk = QStringLiteral("ОК");
inline const QString kProcessing = QStringLiteral("Идёт обработка...");
// %1 x %2: the size asked for; %3: the longest side, %4: megapixels the program opens.
inline const QString kResizeTooLarge =
    QStringLiteral("Размер %1 x %2 точек слишком велик: программа открывает изображения не более %3 точек "
                   "по стороне и %4 мегапикселей. Уменьшите ширину или высоту.");
inline const QString kResizeNoMemory =
    QStringLiteral("Недостаточно памяти для изображения %1 x %2 точек. Уменьшите ширину или высоту.");

// --- automatic enhancement ---------------------------------------------------------------
inline const QString kEnhanceTitle = QStringLiteral("Автоматическое улучшение");
inline const QString kChooseVariant = QStringLiteral("Выбрать вариант улучшения");
inline const QString kClose = QStringLiteral("Закрыть");
inline const QString kProcessingPicture = QStringLiteral("Идёт обработка изображения...");

// --- JPEG optimiser ------------------------------------------------------------------------
inline const QString kJpegTitle = QStringLiteral("JPEG - оптимизация");
inline const QString kSourcePicture = QStringLiteral("Исходное изображение");
inline const QString kJpegPicture = QStringLiteral("Изображение в формате JPEG");
inline const QString kQuality = QStringLiteral("Качество картинки");
inline const QString kSmoothing = QStringLiteral("Сглаживание");
inline const QString kOptimal = QStringLiteral("Оптимальный алгоритм сжатия");
inline const QString kSave = QStringLiteral("Сохранить");
inline const QString kJpegStatus =
    QStringLiteral("Для масштабирования фото кликните по нему мышью и используйте колесо прокрутки. "
                   "Для просмотра изменений нажмите \"Просмотр\"");
inline const QString kFitSize = QStringLiteral("Подобрать качество под размер, Kb:");
inline const QString kFitButton = QStringLiteral("Подобрать");
// %1: the size in Kb the user asked for.
inline const QString kFitImpossible =
    QStringLiteral("Даже при качестве 1% файл JPEG больше %1 Kb. Уменьшите размер фотографии.");
inline const QString kJpegEncodeFailed = QStringLiteral("Не удалось сжать изображение в JPEG: %1");

} // namespace editing::texts

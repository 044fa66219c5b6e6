/*
 * Holds the user-visible wording of printing as constants, so that the places that show or compare
 * a text use the same characters. Each is an inline variable, giving the program one shared object
 * however many sources include the header. Texts with %1 or %2 are patterns to be completed with
 * QString::arg before they are shown; the others are ready as they stand.
 */
#pragma once
// The fixed Russian texts of printing, shared by the print window, kadrion-cli and the tests.
#include <QString>

namespace platform::print {

// The print sizes.
inline const QString kSizeFitPage = QStringLiteral("По размеру страницы");
inline const QString kSizeFillPage = QStringLiteral("Заполнить страницу");
inline const QString kSizeActual = QStringLiteral("Исходный размер");
// arg fills the lowest-numbered placeholder first, so the width must be passed before the height:
// 10, then 15, gives "10 × 15 см".
inline const QString kSizePresetFormat = QStringLiteral("%1 × %2 см"); // width, height in cm
inline const QString kSizeCustom = QStringLiteral("Свой размер");

// The positions.
inline const QString kPositionCenter = QStringLiteral("По центру");
inline const QString kPositionTopLeft = QStringLiteral("В левом верхнем углу");
inline const QString kPositionOffset = QStringLiteral("Со смещением");

// The window.
inline const QString kPrintWindowTitle = QStringLiteral("Печать");
inline const QString kPrintJobName = QStringLiteral("Кадрион");
inline const QString kSizeLabel = QStringLiteral("Размер отпечатка:");
inline const QString kCustomWidthLabel = QStringLiteral("Ширина, см:");
inline const QString kCustomHeightLabel = QStringLiteral("Высота, см:");
// Names both states of the box: ticked crops to the size, unticked fits the photo inside with
// white margins.
inline const QString kCropBox = QStringLiteral("Обрезать по размеру (иначе вписать с белыми полями)");
inline const QString kPositionLabel = QStringLiteral("Положение:");
inline const QString kOffsetXLabel = QStringLiteral("Слева, см:");
inline const QString kOffsetYLabel = QStringLiteral("Сверху, см:");
inline const QString kMarginsLabel = QStringLiteral("Поля, см:");
inline const QString kFillSheetBox = QStringLiteral("Несколько на листе");
inline const QString kPageSetupButton = QStringLiteral("Параметры страницы…");
inline const QString kPrintButton = QStringLiteral("Печать…");
inline const QString kSavePdfButton = QStringLiteral("Сохранить в PDF…");
inline const QString kCloseButton = QStringLiteral("Закрыть");
inline const QString kSavePdfTitle = QStringLiteral("Сохранить в PDF");
// Qt's file dialog filter form: the pattern in the parentheses selects the files, so it must
// survive any rewording.
inline const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");
// In millimetres, unlike the size and margin labels, which are in centimetres: an A4 sheet reads
// 210 × 297.
inline const QString kPageLine = QStringLiteral("Страница %1 × %2 мм"); // width, height
inline const QString kCopiesLine = QStringLiteral("Копий на листе: %1");

// %1: pixels per inch at the chosen size.
inline const QString kLowResolution =
    QStringLiteral("При этом размере фото печатается с разрешением %1 точек на дюйм: отпечаток может быть нечётким");

// Refusals of the layout.
inline const QString kBadPage = QStringLiteral("Неверный размер страницы");
// The wording counts zero as a valid margin.
inline const QString kBadMargins = QStringLiteral("Неверные поля: они должны быть от 0 см и оставлять место для фото");
inline const QString kBadSize = QStringLiteral("Неверный размер отпечатка");
inline const QString kSizeDoesNotFit = QStringLiteral("Отпечаток такого размера не помещается на странице");
inline const QString kBadOffset = QStringLiteral("При таком смещении отпечаток выходит за поля страницы");
inline const QString kPdfWriteFailed = QStringLiteral("Не удалось создать PDF");
inline const QString kPrintFailed = QStringLiteral("Не удалось напечатать: принтер не принял задание");

} // namespace platform::print

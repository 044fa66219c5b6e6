#pragma once
// Where a photo goes on a printed page: the copies' boxes on the page, the part of
// the photo each one shows, the cut marks between them and the resolution the photo
// prints at. Pure geometry in millimetres (points through toPoints); it draws nothing
// (PrintRender does) and knows no printer.
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace platform::print {

enum class PrintSize { FitPage, FillPage, Actual, P9x13, P10x15, P13x18, P15x21, P20x30, Custom };

struct PrintSizeChoice {
    PrintSize id;
    const char *key;          // kadrion-cli and Conf.ini: "fit", "10x15"
    double widthCm, heightCm; // presets, portrait as named; 0 for the others
};

inline constexpr std::array<PrintSizeChoice, 9> kPrintSizes = {{
    {PrintSize::FitPage, "fit", 0, 0},
    {PrintSize::FillPage, "fill", 0, 0},
    {PrintSize::Actual, "actual", 0, 0},
    {PrintSize::P9x13, "9x13", 9, 13},
    {PrintSize::P10x15, "10x15", 10, 15},
    {PrintSize::P13x18, "13x18", 13, 18},
    {PrintSize::P15x21, "15x21", 15, 21},
    {PrintSize::P20x30, "20x30", 20, 30},
    {PrintSize::Custom, "custom", 0, 0},
}};

const PrintSizeChoice &sizeChoice(PrintSize id);
std::optional<PrintSize> sizeByKey(const QString &key);
// The caption a list shows: "По размеру страницы", "10 × 15 см".
QString sizeCaption(PrintSize id);

enum class PrintPosition { Center, TopLeft, Offset };

struct PrintPositionChoice {
    PrintPosition id;
    const char *key; // "center", "top-left", "offset"
};

inline constexpr std::array<PrintPositionChoice, 3> kPrintPositions = {{
    {PrintPosition::Center, "center"},
    {PrintPosition::TopLeft, "top-left"},
    {PrintPosition::Offset, "offset"},
}};

std::optional<PrintPosition> positionByKey(const QString &key);
QString positionKey(PrintPosition id);
QString positionCaption(PrintPosition id);

inline constexpr double kCopyGapMm = 3;

// What the user chose.
struct PrintSettings {
    PrintSize size = PrintSize::FitPage;
    double customWidthCm = 10, customHeightCm = 15; // Custom: as typed, not turned
    bool crop = true; // presets and custom: crop the middle to the size; false: fit inside it with white around
    PrintPosition position = PrintPosition::Center;
    double offsetXCm = 0, offsetYCm = 0; // Offset: from the top-left corner of the margins, >= 0
    double marginCm = 0.5;               // every side, >= 0
    bool fillSheet = false;              // as many copies as fit (fixed sizes only; fit and fill page print one)
    bool operator==(const PrintSettings &) const = default;
};

// The sheet, oriented as it prints.
struct PrintPage {
    QSizeF sizeMm;
    std::optional<QRectF> printableMm; // the printer's printable area on the sheet; margins stay inside it
};

struct PrintCopy {
    QRectF boxMm;        // the cut size on the page
    QRectF imageMm;      // where the photo lands: the box, or inside it with white around
    QRectF sourcePx;     // the part of the photo shown, in photo pixels
    bool turned = false; // the photo is turned a quarter clockwise into the box
};

struct PrintLayout {
    QString error; // a Russian refusal; empty when laid out
    QSizeF pageMm;
    QRectF areaMm; // inside the margins
    QSize pictureSize;
    std::vector<PrintCopy> copies;  // none for an empty picture
    std::vector<QLineF> cutMarksMm; // outside the copies, with several on the sheet
    double ppi = 0;                 // photo pixels per inch as printed (the lower axis)
    bool ok() const { return error.isEmpty(); }
};

inline constexpr double kLowPpi = 150;     // below this a print looks soft
inline constexpr double kDefaultDpi = 300; // a photo without its own resolution

// Lays out `picture` (its pixel size; `pictureDpi` its own resolution, 0 for none)
// on `page`. A picture of at most 1 × 1 pixel gives no copies and no error.
PrintLayout layOutPrint(QSize picture, double pictureDpi, const PrintPage &page, const PrintSettings &s);

// The orientation of `portraitMm` (a sheet as named) that takes more copies, then the
// bigger print; portrait when both are the same.
PrintLayout layOutPrintEitherWay(QSize picture, double pictureDpi, QSizeF portraitMm, const PrintSettings &s);

inline constexpr double kPointsPerMm = 72.0 / 25.4;
QRectF toPoints(const QRectF &mm);

} // namespace platform::print

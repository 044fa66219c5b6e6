#pragma once
// Cropping: the rectangle the crop tab selects on entry, the proportion
// presets of its list, and the crop itself. Pure functions.
//
// Rectangles are (left, top, right, bottom) with right and bottom exclusive,
// held as QRect(QPoint(l, t), QSize(r - l, b - t)). Rounding is to the nearest
// integer with halves to even.
#include <QImage>
#include <QRect>
#include <QString>
#include <array>

namespace editing {

// c = round(W × 0.05): the inset of the first selection, the same on all four
// sides (top and bottom included, taken from the width as well).
int cropInset(int width);
// (c, c) to (W − c, H − c); an empty rectangle when the picture is too narrow or
// too low for it.
QRect initialCropRect(int width, int height);

// One entry of the proportion list `Props`: height per width, 0 for free.
struct ProportionPreset {
    const char *caption;
    double landscape; // `AsPort` cleared: wider than tall
    double portrait;  // `AsPort` checked: taller than wide
};
// The values are used exactly as written (1.34 and 1.78, not 4:3 and 16:9).
inline constexpr std::array<ProportionPreset, 8> kProportionPresets{{
    {"Свободные", 0.0, 0.0},
    {"Равные стороны", 1.0, 1.0},
    {"Золотое сечение", 0.618, 1.618},
    {"Для фото 9 x 13", 0.69, 1.45},
    {"Для фото 10 x 15", 0.667, 1.5},
    {"Для фото 15 x 21", 0.714, 1.4},
    {"Стандартный монитор", 0.75, 1.34},
    {"Монитор wide-screen", 0.5625, 1.78},
}};
// The selection's height per width for preset `index` (0 = free; an index
// outside the list is free too).
double presetRatio(int index, bool asPortrait);

// The pixels inside `rect` (clipped to the picture) as a new picture of the
// rectangle's size. Without a rectangle inside the picture the photo comes back
// unchanged: "Применить" with no selection still makes a step but keeps the picture.
QImage cropPhoto(const QImage &photo, const QRect &rect);

} // namespace editing

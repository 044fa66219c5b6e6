#pragma once
// Cropping: the rectangle the crop tab selects on entry, the proportion
// presets of its list, and the crop itself. Pure functions.
//
// Rectangles are (left, top, right, bottom) with right and bottom exclusive,
// held as QRect(QPoint(l, t), QSize(r - l, b - t)). Rounding is to the nearest
// integer with halves to even.
#include "platform/view/Proportion.h"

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

// One entry of the proportion list `Props`: the selection's proportion either
// way round, free when it has none.
struct ProportionPreset {
    const char *caption;
    platform::Proportion landscape; // `AsPort` cleared: wider than tall
    platform::Proportion portrait;  // `AsPort` checked: taller than wide
};
// Print and screen sizes in whole parts, so a selection of them is exact (a
// 10 × 15 print is 3:2); the golden section has none and is rounded.
inline constexpr std::array<ProportionPreset, 8> kProportionPresets{{
    {"Свободные", {}, {}},
    {"Равные стороны", {1, 1}, {1, 1}},
    {"Золотое сечение", {0, 0, 0.618}, {0, 0, 1.618}},
    {"Для фото 9 x 13", {13, 9}, {9, 13}},
    {"Для фото 10 x 15", {3, 2}, {2, 3}},
    {"Для фото 15 x 21", {7, 5}, {5, 7}},
    {"Стандартный монитор", {4, 3}, {3, 4}},
    {"Монитор wide-screen", {16, 9}, {9, 16}},
}};
// The proportion of preset `index` (an index outside the list is free).
platform::Proportion presetRatio(int index, bool asPortrait);

// The selection a proportion turns `old` into: the largest rectangle of `ratio`
// inside the picture, centred on `old` (on the picture when `old` is empty) and
// moved no further than it takes to stay inside; the left and top edges round
// down. A free ratio keeps `old`; an empty picture gives an empty rectangle.
QRect proportionedCropRect(const QSize &picture, const QRect &old, const platform::Proportion &ratio);

// The pixels inside `rect` (clipped to the picture) as a new picture of the
// rectangle's size. Without a rectangle inside the picture the photo comes back
// unchanged: "Применить" with no selection still makes a step but keeps the picture.
QImage cropPhoto(const QImage &photo, const QRect &rect);

} // namespace editing

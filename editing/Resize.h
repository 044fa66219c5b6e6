#pragma once
// The resize window's arithmetic and its resampling. Pure functions.
// Rounding is to the nearest integer with halves to even.
#include "platform/raster/Resample.h"

#include <QImage>
#include <QString>
#include <array>

namespace editing {

// The items of `ResFilter`, in list order, with the filter each one means.
struct ResizeFilterItem {
    const char *caption;
    platform::raster::ResampleFilter filter;
};
inline constexpr std::array<ResizeFilterItem, 7> kResizeFilters{{
    {"Билинейная", platform::raster::ResampleFilter::Bilinear},
    {"Бикубическая - наилучшая", platform::raster::ResampleFilter::Bicubic},
    {"Митчелла", platform::raster::ResampleFilter::Mitchell},
    {"Гермита", platform::raster::ResampleFilter::Hermite},
    {"Белла", platform::raster::ResampleFilter::Bell},
    {"Сплайн - с размытием", platform::raster::ResampleFilter::BSpline},
    {"Без фильтрации - быстро", platform::raster::ResampleFilter::None},
}};

// The proportion r = width / height kept while the window is open; 0 for an empty picture.
double resizeRatio(int width, int height);
// The height that keeps r for a typed width (DW / r) and the width for a typed
// height (DH × r), rounded, at least 1. r = 0 gives the typed value back unchanged.
int coupledHeight(int width, double ratio);
int coupledWidth(int height, double ratio);

// Whether a DW × DH result stays within the pictures the program opens (the
// readers' side and pixel limits), so the resized photo can be saved and opened again.
bool resizeSizeAllowed(int width, int height);

struct ResizeParams {
    int DW = 0;        // 1..30000 pixels, new width
    int DH = 0;        // 1..30000 pixels, new height
    int ResFilter = 0; // 0..6, index into kResizeFilters
};
// The photo resampled to DW × DH with the chosen filter (RGB888). A null
// picture for a size or filter out of range, a size resizeSizeAllowed refuses,
// or when the memory for the result cannot be had.
QImage resizePhoto(const QImage &photo, const ResizeParams &p);

} // namespace editing

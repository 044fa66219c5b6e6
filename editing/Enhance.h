#pragma once
// Automatic enhancement: the unchanged photo and five automatic corrections,
// as the thumbnails of the enhancement window show them and as one of them is
// applied at full size. Pure functions returning a new picture (RGB888).
#include <QImage>
#include <QSize>
#include <array>

namespace editing {

inline constexpr int kEnhanceVariantCount = 6;
// Captions of the variants, in grid order.
inline constexpr std::array<const char *, kEnhanceVariantCount> kEnhanceCaptions{
    "Исходное изображение",     "Улучшение насыщенности", "Подстройка баланса белого",
    "Выравнивание гистограммы", "Комплексное улучшение",  "Повышение детализации",
};
inline constexpr int kEnhanceThumbnailSide = 200;

// The thumbnail's size: the longer side 200 pixels (the height when the picture
// is taller than wide, else the width), the other in proportion, rounded, at least 1.
QSize enhanceThumbnailSize(QSize picture);
// The photo scaled to that size with linear filtering.
QImage enhanceThumbnail(const QImage &photo);

// Variant 0 unchanged; 1 saturation +45; 2 automatic white balance; 3 histogram
// equalisation; 4 the combined enhancement (60, 20, 25, 2); 5 the Wallis filter
// with a 2 × 2 window and 50, 50, 50, 10, 50, 0. An index outside 0..5 is variant 0.
QImage enhanceVariant(const QImage &photo, int variant);

} // namespace editing

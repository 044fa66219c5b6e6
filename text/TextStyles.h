#pragma once
// The eight text styles of the style chooser: which effects a style turns on
// and the colours it sets. No style changes the face, the size or the effect
// amounts. Colours are opaque 0xFFRRGGBB.
#include <QRgb>
#include <array>
#include <optional>

namespace text {

struct TextStyle {
    bool contour; // "Контур"
    bool shadow;  // "Тень"
    QRgb textColor;
    QRgb contourColor;
    std::optional<QRgb> shadowColor; // nullopt keeps the current shadow colour
};

inline constexpr std::array<TextStyle, 8> kTextStyles = {{
    {true, false, 0xFFFFFFFF, 0xFFFF0000, std::nullopt},
    {true, true, 0xFF0000FF, 0xFFFFFF00, 0xFF000000},
    {true, true, 0xFFFF00FF, 0xFF00FF00, 0xFF00FF00},
    {true, true, 0xFFFF8080, 0xFF804040, 0xFFFFFFFF},
    {true, true, 0xFF9933FF, 0xFFBBEEA6, 0xFF000000},
    {true, true, 0xFFFFFF00, 0xFF0000FF, 0xFFFF0000},
    {true, true, 0xFF000000, 0xFFFFFFFF, 0xFFFF0000},
    {true, true, 0xFFFF8000, 0xFFFFFFFF, 0xFF0000FF},
}};

} // namespace text

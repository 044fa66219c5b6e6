#pragma once
// Small value types of the calendar pages: integer rectangles with exclusive
// right and bottom edges (left, top, right, bottom) and points, in pixels of
// the calendar picture unless a field says otherwise.
#include <QtGlobal>

namespace calendar {

// Layer tag of the backing under a generated calendar's month grid (others are 0).
inline constexpr int CalendarUnderlayTag = 57;

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint &) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    bool operator==(const TRect &) const = default;
};

// half(a) of the layouts: a div 2, truncating toward zero.
constexpr int half(int a)
{
    return a / 2;
}

// Font-style set: bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out.
enum FontStyleBit : quint8 {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};
using TFontStyles = quint8;

// 32-bit colour, alpha in the top byte (0xAARRGGBB).
using TColor32 = quint32;

} // namespace calendar

#pragma once
// The styled text renderer: one line of text drawn onto a 32-bit picture with,
// from bottom to top, a soft drop shadow, an outline and the fill.
//
// Glyphs are drawn by Qt's font engine at 2^k times the size, white on a cleared
// buffer, and averaged down K × K, so edges are smooth whatever the engine's own
// anti-aliasing does. The outline is the small coverage picture redrawn
// (2a + 1)² times around the text; the shadow is the outlined silhouette blurred
// with GaussianBlur. Nothing here touches widgets.
//
// Sizes are points at 96 pixels per inch. Colours are 0xAARRGGBB.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace text {

// How a picture is composed onto another.
enum class CombineMode {
    Blend, // source over, the target's colour taken as if opaque (for opaque targets)
    Merge, // source over that also accumulates alpha (right on transparent targets)
};

// A 32-bit picture together with the font text is measured and drawn in.
struct TextBitmap {
    QImage image;                                 // Format_ARGB32 (others are converted on use)
    QFont font;                                   // face, style; pointSize() is the size in points
    CombineMode combineMode = CombineMode::Merge; // how the fill is composed onto `image`
};

// Where one call put its pictures, in target pixels (after the negative-offset rule).
struct StyledTextPlacement {
    QSize box;     // Bw × Bh, the size of every small picture of the call
    QPoint text;   // top-left of the fill (the outline is drawn around it)
    QPoint shadow; // top-left of the shadow's box (its blurred edge fades out a little beyond it)
};

// Draws `Text` onto `Target.image` at (X, Y) (the top-left of the text box).
//  - OutlineWidthPercent, ShadowOffsetXPercent, ShadowOffsetYPercent are percentages
//    of the font size in points, turned into pixels by rounding halves to even;
//  - ShadowBlur is the shadow's Gaussian radius in pixels, below 1 no shadow;
//  - the alpha bytes of OutlineColor and ShadowColor are ignored; the alpha byte of
//    TextColor is the opacity of shadow, outline and fill alike;
//  - Bend is unused (straight baseline);
//  - Supersampling is k (glyphs drawn at 2^k times the size), limited to 0..4;
//  - a negative shadow offset moves the text box by |offset| instead, and the
//    shadow ends up |offset| - 1 pixels left of (above) the text.
// The measured string is Text + one space, the drawn one Text + two spaces.
// An empty target is left alone (the placement is still computed).
StyledTextPlacement DrawStyledText(TextBitmap &Target, int X, int Y, QRgb OutlineColor, int OutlineWidthPercent,
                                   int ShadowOffsetYPercent, int ShadowOffsetXPercent, QRgb ShadowColor, int ShadowBlur,
                                   double Bend, QRgb TextColor, int Supersampling, const QString &Text);

// Advance width and line height (ascent + descent) of `s` in `font` at 96 pixels per inch.
QSize textExtent(const QFont &font, const QString &s);

// Composes `src` (Format_ARGB32) onto `dst` (Format_ARGB32) with its top-left at (x, y),
// clipped to `dst`; the source alpha is multiplied by `opacity` (0..255, rounded).
// A source pixel whose alpha ends up 0 leaves the target pixel untouched.
void composePicture(QImage &dst, const QImage &src, int x, int y, int opacity, CombineMode mode);

} // namespace text

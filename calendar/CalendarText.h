#pragma once
// Text measurement and anti-aliased text drawing for the calendar pages.
//
// Sizes: a point is 96/72 pixels. Measurements are the unhinted advance width
// and the line height (ascent + descent) rounded to whole pixels (halves to
// even); they grow linearly with the size, so the fitting loops of the
// layouts give the same answer on every machine.
//
// Drawing rasterises the glyph outlines by supersampling: level 0 takes one
// sample per pixel (no anti-aliasing), levels 1..4 take 2, 4, 8 or 16 samples
// in each direction (above 4 counts as 4) and the pixel's coverage is the
// share of samples inside the outline.
#include "calendar/CalendarTypes.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

namespace calendar {

// The family the settings' font name stands for here: Windows' Cyrillic
// aliases ("Arial Cyr") mean their base family; "Arial" itself resolves
// through fontconfig to a metric-compatible face.
QString ResolveFontFamily(const QString &name);

// A font description: name, style set and size in points (fractional sizes
// come from "height of n pixels").
struct FontSpec {
    QString name = QStringLiteral("Arial");
    TFontStyles style = 0;
    double points = 8;
};

// Point size whose line height is `pixels` in that font.
double PointsForLineHeight(const QString &name, TFontStyles style, int pixels);

// The measuring font of a calendar page (the page bitmap's font).
class MeasuringFont {
public:
    void Set(const QString &name, TFontStyles style, double points);
    void SetSize(double points) { m_spec.points = points; }
    void SetHeightPixels(int pixels); // line height of `pixels`
    const FontSpec &Spec() const { return m_spec; }

    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    TPoint TextExtent(const QString &text) const { return {TextWidth(text), TextHeight(text)}; }
    // Where the glyphs' outlines lie, relative to the top-left corner of the
    // text's line box, in unrounded pixels (empty for blank text).
    QRectF InkBox(const QString &text) const;

private:
    FontSpec m_spec;
};

// Draws `text` with the top-left corner of its line box at (x, y) into
// `layer` (Format_ARGB32), clipped to the layer, blended "source over" in
// `color` (0xAARRGGBB; the alpha is the text's opacity).
void RenderText(QImage &layer, int x, int y, const QString &text, const FontSpec &font, TColor32 color, int antiAlias);

} // namespace calendar

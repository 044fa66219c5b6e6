#pragma once
// The text layer editor without its window: the property panel's values, the
// rendering of the text block (one DrawStyledText call per line) and the rules
// that make, place, squeeze and re-render the one text layer on a LayeredCanvas.
//
// The window (text/ui/TMainTexterForm) reads its controls into TextLayerProps,
// calls TextLayerEditor and writes back what the editor changed (the font size
// and the smoothing switch); kadrion-cli text-layer goes through the same calls.
// Nothing here touches widgets. Operations that can fail return an error text
// in Russian (empty on success) and then leave canvas and values as they were.
// Roundings are halves to even.
#include "platform/view/LayeredCanvas.h"
#include "text/TextTexts.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

namespace text {

// Layer tag of the editor's one text layer (others are 0).
inline constexpr int TextLayerTag = 55;

enum class TextAlign { Left, Center, Right, Justify };

inline constexpr int kMinDrawnFontSize = 15;     // smaller sizes are drawn at this one
inline constexpr int kMaxRerenderFontSize = 200; // a resize or a preview never renders above it
inline constexpr int kTabIndent = 10;            // pixels per leading tab
inline constexpr int kTextSupersampling = 3;     // glyphs drawn 8 times larger and averaged down
inline constexpr double kResizeTolerance = 0.02; // resizes within 2 % keep the stretched picture

// The values of the property panel. Colours are opaque 0xFFRRGGBB.
struct TextLayerProps {
    QString text = texts::kDefaultText;      // `Rtf`: one rendered line per '\n'; leading tabs indent the line
    std::vector<TextAlign> align;            // the alignment of each line's paragraph; missing entries are left
    QString face = QStringLiteral("Arial");  // `Fontos`
    bool bold = false;                       // `BoldButton`
    bool italic = false;                     // `ItBut`
    bool underline = false;                  // `Under`
    QString fontSize = QStringLiteral("30"); // `FoSize` as typed (points); the editor writes it back
    QRgb textColor = 0xFF0000FF;             // `FoColo`, blue
    bool transparentBackground = true;       // `Alpha` "Прозрачный фон"
    QRgb backgroundColor = 0xFFA6CAF0;       // `BcColo` "Цвет фона", sky blue
    int layerOpacity = 255;                  // `LayerOpacity` 0..255
    bool layerInterpolate = true;            // `LayerInterpolate` "Сглаживание"
    bool proportions = false;                // `EnProp` "Пропорции"
    int ratios = 0;                          // `Ratios` -50..50: 50 halves the height, -50 makes it 1.5 times
    bool contour = false;                    // `Contas` "Контур"
    int contourWidth = 3;                    // `SC` 1..7, percent of the font size
    QRgb contourColor = 0xFF00FF00;          // `ContColor`, lime
    bool shadow = false;                     // `Shadas` "Тень"
    int shadowPos = 3;                       // `ShadPos` 1..7, percent of the font size, right and down
    QRgb shadowColor = 0xFF808080;           // `ShadColor`, grey
    int shadowBlur = 3;                      // `SR` 1..20 "Размытие тени", pixels
};

// The whole number in `text` (blanks around it allowed); nullopt otherwise.
std::optional<int> parseFontSize(const QString &text);
// The error text for a font size box that does not hold a whole number.
QString fontSizeError(const QString &text);
// The size the text is drawn at for a font size box value (at least 15).
int drawnFontSize(int fontSize);

// The face, style and size (points) the text is measured and drawn in.
QFont textFont(const TextLayerProps &p, int pointSize);
// f: the layer's height over the rendered height, (100 - Ratios) / 100 with "Пропорции", else 1.
double squeezeFactor(const TextLayerProps &p);
// Width over height the resize handles keep for a layer showing `picture`.
double textLayerAspect(const QImage &picture, const TextLayerProps &p);

// Width and height of `s` in `font` as the renderer draws it (measured at the
// supersampled size and scaled back, rounded up).
QSize lineExtent(const QFont &font, const QString &s);

// Renders the text block at `pointSize` (used as given): a picture (Format_ARGB32)
// of (widest line + two blanks) × (first line's height × lines + 10), transparent
// or filled with the background colour, each line drawn from y = 5 on, one line
// height apart. A line's leading tabs are dropped and indent it by 10 pixels
// each; left (and justified) lines start at indent + 1, right ones end at the
// widest line's width + indent, centred ones are centred within it.
QImage RenderTextLines(const TextLayerProps &p, int pointSize);

// Sets the effects and colours of style `index` (0..7, kTextStyles); others are ignored.
void applyTextStyle(TextLayerProps &p, int index);

// The editor's working state over a canvas whose document is the photo.
class TextLayerEditor {
public:
    explicit TextLayerEditor(platform::LayeredCanvas &canvas);

    platform::LayeredCanvas &canvas() { return m_canvas; }
    // The text layer (tag TextLayerTag), or nullptr.
    platform::BitmapLayer *TextLayer() const;

    // Without a view a new layer is centred on this document point instead of
    // the middle of the visible area, one third down.
    void SetFixedCentre(std::optional<QPoint> centre) { m_fixedCentre = centre; }
    bool PlacementPending() const { return m_placeNext; }

    // Activation: the next layer is centred again, the font size becomes
    // round(photo width / 20) (or `fontSize` when given, for batch use), the
    // view fits the photo, the layer is made.
    QString Activate(TextLayerProps &p, std::optional<int> fontSize = std::nullopt);
    // Replaces the text layer by a freshly rendered one: centred when a
    // placement is pending, else at the old layer's top-left; squeezed by f;
    // selected; smoothing switched on (p.layerInterpolate becomes true).
    QString MakeTextLayer(TextLayerProps &p);
    // After a drag: a width change beyond 2 % re-renders at the matching size
    // (top-left kept); above 200 it renders at 200 and keeps the dragged rectangle.
    QString RerenderAfterResize(TextLayerProps &p);
    // After a property change or "Просмотр": re-renders at the size matching the
    // displayed width; above 200 at 200, stretched by (wanted size / 200) so that
    // the text keeps its displayed size.
    QString RerenderAfterChange(TextLayerProps &p);
    // The aspect the resize handles keep (0 without a text layer).
    double Aspect(const TextLayerProps &p) const;

private:
    // k = displayed width / picture width of the text layer (1 without one).
    double widthRatio() const;
    // Re-renders at round(drawn size × k), capped at 200 with the stretch-back rule.
    QString rerender(TextLayerProps &p, double k, bool keepDraggedRect);

    platform::LayeredCanvas &m_canvas;
    bool m_placeNext = true;
    QPointF m_lastTopLeft{0, 0};
    std::optional<QPoint> m_fixedCentre;
};

} // namespace text

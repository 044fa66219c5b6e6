#pragma once
// The raised "button" edge: rings of light and shadow lines blended over a
// picture's border. In-place on Format_ARGB32 (other formats are converted to
// it first); the picture keeps its size.
//
// All rounding is to the nearest integer with halves to even; "div" truncates
// towards zero.
#include <QImage>
#include <vector>

namespace platform::raster {

// One bevel ring with contrast c on the rectangle (x1, y1, x2, y2), right and
// bottom exclusive. c > 0: the top line (x1..x2 − 1 at y1) and the left line
// (x1 at y1 + 1..y2 − 2) white at opacity min(255, c × 512 div 100), the bottom
// line (at y2 − 1) and the right line (at x2 − 1) black at min(255, c × 255
// div 100). c < 0 swaps the colours with −c. Nothing for c = 0 or an empty
// rectangle; lines are clipped to the picture. Each pixel is blended "over".
void bevelRing(QImage &picture, int x1, int y1, int x2, int y2, int contrast);

struct ButtonParams {
    int widthPercent = 2;      // 1..9, of the picture's width ("Ширина подъёма")
    int depth = 4;             // 1..16 ("Глубина подъёма")
    bool sunkenInside = false; // "Рельефный контур внутри": the inner half of the edge sinks
};

// Contrasts of the rings from the outside in: N = round(widthPercent × W / 100)
// rings, ring k has round(depth / 2 × (N − m·k)), m = 2 with sunkenInside else 1.
std::vector<int> buttonRingContrasts(int width, const ButtonParams &p);

// Draws every ring k on (k, k, W − k, H − k).
void buttonEffect(QImage &picture, const ButtonParams &p);

// The depth the dialog proposes for a picture: round(4800 / width), 1..16.
int proposedButtonDepth(int width);

} // namespace platform::raster

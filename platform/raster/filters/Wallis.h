#pragma once
// Wallis local-contrast filter: every pixel's grey is compared with the mean and
// standard deviation of its neighbourhood; the difference from the local mean is
// amplified where the neighbourhood is flat (up to a limit) and the local mean can
// be pulled toward a target. The change of grey is added to all three channels,
// so hues stay. Pure function: input RGB888 or ARGB32 (alpha kept), others
// converted first; same size out.
#include "platform/raster/Selection.h"

#include <QImage>

namespace platform::raster {

// The window and the six values in the order the enhancement window passes them
// (2 × 2; 50, 50, 50, 10, 50, 0).
struct WallisParams {
    int windowWidth = 2;  // 1..100 pixels, half-width: the statistics cover 2 × windowWidth + 1 columns
    int windowHeight = 2; // 1..100 pixels, half-height: 2 × windowHeight + 1 rows
    int mean = 50;        // 0..100 % of white, target local mean (used as far as `brightness` says)
    int deviation = 50;   // 1..127 grey levels, target local standard deviation
    int contrast = 50;    // 0..100 %, how far the local contrast gain is applied; 0 = unchanged
    int maxGain = 10;     // 1..20, largest contrast gain, reached in flat neighbourhoods
    int mix = 50;         // 0..100 %, share of the filtered grey in the result; 0 = unchanged
    int brightness = 0;   // 0..100 %, how far the local mean moves to the target mean; 0 = kept
};

// With m, s the local mean and deviation of grey g:
//   gain = maxGain·deviation / (maxGain·s + deviation)    (the classic Wallis gain)
//   g'   = m + brightness·(target − m) + (1 + contrast·(gain − 1))·(g − m)
// and every channel gets mix·(g' − g) added, clamped to 0..255.
QImage wallis(const QImage &photo, const WallisParams &p);
QImage wallis(const QImage &photo, const WallisParams &p, const Selection &selection);
// The rows above and below a row that its value depends on (the window's half height).
int wallisReach(const WallisParams &p);

} // namespace platform::raster

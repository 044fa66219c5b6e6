#pragma once
// Colour adjustments of whole pictures: brightness / contrast / saturation,
// HSL shift, per-channel add, grey, negative and colorize.
//
// Every function here is pure: it takes a picture and returns a new one of the
// same size. Input RGB888 (photos) or ARGB32 (alpha is kept as it is); other
// formats are converted to one of the two first. A null picture gives a null
// picture. Parameters at their "none" value (all zero) return an unchanged copy.
// To act inside a selection only, wrap the call in withinSelection() (Selection.h).
#include <QImage>

namespace platform::raster {

struct BcsParams {
    int brightness = 0; // -100..100; 0 none. Moves each channel toward black (< 0) or white (> 0), at most halfway
    int contrast = 0;   // -100..100; 0 none. Slope around mid-grey 128, from 0.41 (-100) to 2.41 (+100)
    int saturation =
        0; // -100..100; 0 none. Distance from the pixel's grey scaled by 1 + s/100 (-100 = grey, +100 = twice)
};
// Brightness first, then contrast, then saturation.
QImage brightnessContrastSaturation(const QImage &photo, const BcsParams &p);
// Contrast alone (same formula as above).
QImage contrast(const QImage &photo, int contrast);

struct HslShiftParams {
    double hue = 0;     // degrees, -180..180 (any value wraps); 0 none
    int saturation = 0; // -100..100; 0 none. S scaled by 1 + v/100, clamped to 1 (greys stay grey)
    int lightness = 0;  // -100..100; 0 none. < 0 scales L by 1 + v/100, > 0 moves L toward 1 (white) by v/100
};
// Shifts every pixel in HSL space (hue rotated, saturation and lightness as above).
QImage hslShift(const QImage &photo, const HslShiftParams &p);

struct ChannelAddParams {
    int red = 0;   // -255..255 (the Edit page uses -35..35); 0 none
    int green = 0; // -255..255; 0 none
    int blue = 0;  // -255..255; 0 none
};
// Adds each value to its channel, clamped to 0..255.
QImage addChannels(const QImage &photo, const ChannelAddParams &p);

// Every pixel replaced by its grey (77 R + 150 G + 29 B) / 256, rounded; RGB888
// and ARGB32 keep their format (others come back as one of the two).
QImage grey(const QImage &photo);
// Every channel v becomes 255 - v (alpha kept).
QImage negative(const QImage &photo);

struct ColorizeParams {
    double hue = 180;        // degrees 0..359 (wraps)
    int saturation = 50;     // 0..99, percent of full HSL saturation
    double luminosity = 1.0; // factor on the pixel's lightness, > 0 (the Effects page uses 0.01..2)
};
// Every pixel gets the hue and saturation; its lightness is its grey level
// times the factor (clamped to 1), turned back to RGB through HSL.
QImage colorize(const QImage &photo, const ColorizeParams &p);
// Colorize with the hue on a 0..255 scale where 255 is the full turn
// (degrees = hue255 × 360 / 255, so hue 40 is about 56.5 degrees).
QImage colorizeHue255(const QImage &photo, int hue255, int saturation, double luminosity);

} // namespace platform::raster

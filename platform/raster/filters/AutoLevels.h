#pragma once
// Automatic tone corrections of whole photos: white balance, histogram
// equalisation and the combined automatic enhancement.
//
// Pure functions, like the colour adjustments of Color.h: input RGB888 (photos)
// or ARGB32 (alpha kept), other formats converted first; the result has the
// input's size. To act inside a selection only, use the overloads taking a
// Selection (the effect is blended by the mask, see Selection.h).
#include "platform/raster/Selection.h"

#include <QImage>

namespace platform::raster {

// White patch: the brightest 5 % of the pixels (by grey) are taken for white, and
// each channel is scaled so that their mean colour becomes neutral at its own
// brightness. Gains are held to 0.7..1.4, so a picture without anything white in it
// changes little; a neutral picture is left unchanged. (Averaging the whole
// picture instead would turn a photo of one dominant colour toward its complement.)
QImage autoWhiteBalance(const QImage &photo);
QImage autoWhiteBalance(const QImage &photo, const Selection &selection);

// Classic equalisation of each channel on its own:
// v -> round((cdf(v) − cdf(min)) × 255 / (N − cdf(min))); a channel of one value stays as it is.
QImage equalizeHistogram(const QImage &photo);
QImage equalizeHistogram(const QImage &photo, const Selection &selection);

// The four values in the order the enhancement window passes them (60, 20, 25, 2).
struct AutoEnhanceParams {
    int strength = 60;   // 0..100 %, share of the corrected picture in the result; 0 = unchanged
    int saturation = 20; // 0..100 %, saturation increase after the tone correction
    int midtones = 25;   // 0..100 %, how far a gamma moves the mean grey toward 128
    int clipPercent = 2; // 0..20 %, darkest and lightest share of pixels clipped by the levels stretch
};
// Levels: the grey histogram's clip and 100 − clip percentiles are stretched to
// 0 and 255 (the same line for all channels, so colours do not shift; skipped when
// they lie closer than 16 levels), then the gamma, then the saturation boost,
// then the mix with the original by strength.
QImage autoEnhance(const QImage &photo, const AutoEnhanceParams &p);
QImage autoEnhance(const QImage &photo, const AutoEnhanceParams &p, const Selection &selection);

} // namespace platform::raster

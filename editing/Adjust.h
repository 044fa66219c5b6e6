#pragma once
// The adjustments of the Edit page's first four tabs (brightness, hues,
// colours, rotation) and the crop of its fifth, as one function of the photo
// and the page's values. Pure: returns a new picture, the photo is left alone.
#include <QImage>
#include <QRect>
#include <QRgb>

namespace editing {

// The tabs of `EditPanel`, in their order.
enum class EditTab { Brightness = 0, Hues = 1, Colors = 2, Rotate = 3, Crop = 4 };
inline constexpr int kEditTabCount = 5;

struct EditParams {
    EditTab tab = EditTab::Brightness; // only this tab's values count
    int EBrid = 0;                     // -100..100, brightness
    int ECont = 0;                     // -100..100, contrast
    int ESat = 0;                      // -100..100, saturation
    int EHue = 0;                      // -180..180 degrees of hue
    int ELight = 0;                    // -30..30, lightness
    int ERed = 0;                      // -35..35, added to red
    int EGreen = 0;                    // -35..35, added to green
    int EBlue = 0;                     // -35..35, added to blue
    int ALV = 0;                       // -180..180 degrees, clockwise
    QRgb background = 0xffffffff;      // fills the corners a rotation uncovers (the editor background)
    QRect cropRect;                    // the crop tab's selection; empty: no selection
};

// The active tab's operation on `photo` (RGB888 out):
//  - Яркость: brightness, contrast and saturation with EBrid, ECont, ESat;
//  - Оттенки: HSL shift, hue by EHue degrees, saturation 0, lightness ELight;
//  - Цвета: ERed, EGreen, EBlue added to the channels, clamped to 0..255;
//  - Поворот: ALV degrees clockwise; quarter turns exact, other angles enlarge
//    the canvas and fill the corners with `background`, no anti-aliasing;
//  - Кадрировать: the crop to `cropRect` (unchanged without one).
// Values at 0 give an unchanged copy.
QImage editPhoto(const QImage &photo, const EditParams &p);

} // namespace editing

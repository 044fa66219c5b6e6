#pragma once
// Photo effects: the six immediate commands of the menu "Изображение" and the
// six tabs of the Effects page, each a function of the photo and the values.
// Pure: every function returns a new picture (RGB888) and leaves the photo alone.
//
// W and H are the width and height of the picture processed; rounding is to the
// nearest integer with halves to even.
#include "editing/Mosaic.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <array>
#include <functional>

namespace editing {

// --- menu "Изображение" --------------------------------------------------------------

enum class MenuEffect { Monochrome, Shadow, Sharpen, Blur, Mirror, Flip };

struct MenuEffectRow {
    MenuEffect effect;
    const char *name;       // kadrion-cli effect NAME
    const char *objectName; // the menu command's object name
};
inline constexpr std::array<MenuEffectRow, 6> kMenuEffects{{
    {MenuEffect::Monochrome, "mono", "N29"},
    {MenuEffect::Shadow, "shadow", "N40"},
    {MenuEffect::Sharpen, "sharpen", "N34"},
    {MenuEffect::Blur, "blur", "N35"},
    {MenuEffect::Mirror, "mirror", "N39"},
    {MenuEffect::Flip, "flip", "N41"},
}};
// The undo caption of a menu effect ("Отменить …").
QString menuEffectCaption(MenuEffect effect);

// "Добавить тень": r = round(W / 70) and the offset round(0.8 × r) to the right and down.
int shadowRadius(int width);
int shadowOffset(int radius);
// "Эффект размытия": round(W / 375); 0 (narrower than 188 pixels) changes nothing.
int blurRadius(int width);

// grey; soft shadow (r, offset, offset) flattened on white (the canvas grows);
// sharpen (intensity 10, neighbourhood 4); blur (W / 375); flip left-right; flip upside down.
QImage menuEffect(const QImage &photo, MenuEffect effect);

// --- the Effects page ---------------------------------------------------------------------

// The tabs of `Effecty`, in their order.
enum class EffectTab { OldPhoto = 0, Colorize = 1, Waves = 2, Watercolor = 3, ReduceColors = 4, Mosaic = 5 };
inline constexpr int kEffectTabCount = 6;
// kadrion-cli effect names of the tabs, in tab order.
inline constexpr std::array<const char *, kEffectTabCount> kEffectTabNames{"old-photo",  "colorize",      "waves",
                                                                           "watercolor", "reduce-colors", "mosaic"};

// "Эффект литографии:" of the old-photo tab.
enum class Lithography { None = 0, Litho = 1, News = 2 };
inline constexpr std::array<const char *, 3> kLithographyNames{"none", "litho", "news"};

struct EffectParams {
    EffectTab tab = EffectTab::OldPhoto; // only this tab's values count
    // Старинное фото
    int SepSat = 50;          // 10..90, saturation of the sepia
    bool Carap = false;       // scratches from `scratches`
    bool BorderFader = false; // darkened edges
    Lithography lithography = Lithography::None;
    QImage scratches; // the scratch picture ("M12.png"); null skips the scratches
    // Колоризация
    int CHue = 180; // 0..359 degrees
    int Liq = 100;  // 1..200, lightness factor in percent
    int CSat = 50;  // 1..99
    // Волны
    int WAmp = 10;    // 1..30, amplitude in 1/800 of the width
    int WLen = 110;   // 1..150, wavelength in 1/800 of the width
    int WPhase = 100; // 0..359 degrees
    // Акварель
    int AkvaSize = 3;   // 1..12, brush size
    int AquaSharp = 20; // 1..100, sharpness of the edges
    int AquaSat = 0;    // -50..50, saturation
    // Сокращение цветов
    int ColCount = 3;                    // 2..30 colours
    bool Toner = false;                  // tone with TonColor afterwards
    QRgb TonColor = qRgb(192, 192, 192); // silver
    // Мозаика
    int MosEl = 25;    // 1..50, elements: cells are about 500 / MosEl pixels across
    int MosCont = 1;   // 0..10, outline width
    int MosShape = 0;  // index into kMosaicForms: 0 hexagon, 1 square, 2 diamond
    bool MosAA = true; // smoothed outlines
};

// The values each tab derives from the picture and its controls.
int waveAmplitude(int width, int WAmp);         // round(W × WAmp / 800)
int waveLength(int width, int WLen);            // round(W × WLen / 800), at least 1
int watercolorOpening(int width, int AkvaSize); // round(W × AkvaSize / 800)
// Colorize values of the toning colour: hue round(359 h), saturation round(99 s),
// luminosity factor 2 l, with h, s, l its HSL components (0..1; a grey has hue 0).
struct TonerValues {
    int hue = 0;
    int saturation = 0;
    double luminosity = 0;
};
TonerValues tonerValues(QRgb color);

using EffectProgress = std::function<void(int percent)>;

// The active tab's effect:
//  - Старинное фото: litho (threshold at the mean grey) or old newspaper
//    (threshold, colorize 40/50/1.1, ordered dither); with Carap the photo is laid
//    on white with the scratch picture's red as its opacity (resampled to the
//    photo's size by nearest pixel); colorize hue 40, saturation SepSat, factor
//    1.1; with BorderFader the band outside the inset rectangle (5 % of the width
//    on every side), feathered by 10 % of the width, gets lightness −50;
//  - Колоризация: colorize CHue, CSat, Liq / 100;
//  - Волны: wave with the amplitude and wavelength above, phase WPhase, not reflective;
//  - Акварель: opening, sharpen (AquaSharp, AkvaSize), HSL shift (0, AquaSat, 0);
//  - Сокращение цветов: ColCount colours without dithering, then the toning;
//  - Мозаика: MakeMosaic with mosaicCellCount(W, H, MosEl), the form, MosCont, MosAA.
QImage applyEffect(const QImage &photo, const EffectParams &p, const EffectProgress &progress = {});

} // namespace editing

#pragma once
// The calendar page's background: a solid colour, one of 24 two-colour
// gradients, or a picture file (stretched, or scaled to cover and cut to the
// middle) with the optional matte and relief effects. In-place operations on
// the page picture (Format_ARGB32, as the layered canvas keeps it); they paint
// under every layer and never touch the layers themselves.
//
// All rounding is to the nearest integer with halves to even.
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <array>

namespace calendar {

enum class BackgroundKind { Solid, Gradient, File };

inline constexpr int kGradientTypeCount = 24;
inline constexpr int kVerticalGradient = 11;

// The gradient list in the order the user sees it; the index is the type.
const std::array<QString, kGradientTypeCount> &gradientTypeNames();

struct BackgroundParams {
    BackgroundKind kind = BackgroundKind::Solid;
    QRgb solid = 0xFFFFFFFF;              // "Однотонный"
    int gradientType = kVerticalGradient; // 0..23
    QRgb color1 = 0xFFFFFBF0;             // first gradient colour (cream)
    QRgb color2 = 0xFF0000FF;             // second gradient colour (blue)
    QString file;                         // "Из файла"; empty = not chosen
    bool stretch = false;                 // "Растянуть фон"
    bool matte = false;                   // "Матовый фон"
    bool relief = false;                  // "Рельефность", with the texture below
};

// Relative name of the relief texture beside the executable.
inline const QString kReliefTexture = QStringLiteral("Textures/01.jpg");

// The gradient's pattern picture (ARGB32, opaque) at `size`. Type 0 is the
// 2 × 2 quadrant pattern whatever the size (first colour top-left and
// bottom-right). Types 1..23 ramp from the first to the second colour:
// radial ones from their centre (1 centre; 2 top, 3 bottom, 4 left, 5 right
// edge middle; 6..9 the top-left, top-right, bottom-right, bottom-left corner)
// out to the farthest corner; 10 left to right; 11 top to bottom; 12, 13 the
// same reflected (second colour in the middle); 14 top-left to bottom-right,
// 15 top-right to bottom-left; 16, 17 those reflected; 18..21 chevrons
// pointing right, left, up, down; 22 a diamond with the second colour in the
// middle; 23 a butterfly, first colour along the horizontal axis, second
// along the vertical one. An unknown type is taken as 11.
QImage gradientPattern(int type, QRgb first, QRgb second, QSize size);

// Fills the page with the gradient: the pattern stretched nearest-neighbour
// over it (the pattern of types 1..23 is made at the page's own size).
void paintGradient(QImage &page, int type, QRgb first, QRgb second);

// Where a background file of `back` size lands on a W × H page.
struct FileCover {
    bool stretched = true; // the whole file stretched over the page
    QSize scaled;          // otherwise: the file scaled to this size ...
    QPoint offset;         // ... and the page-sized window from here
};
// Stretch when asked or when |W/H − w/h| ≤ 0.2; otherwise scale to the page
// height (page no wider than the file) or width, offsets round(|Δ| / 2).
FileCover fileCoverGeometry(QSize page, QSize back, bool stretch);

// Lays `back` over the page by the cover rule with the effects: matte clears
// the page to white and blends the picture at master alpha 88; relief tiles
// `texture` over the page from the top-left corner and blends at 85 (both:
// texture and 85). A null texture with relief leaves the page white under it.
void paintFileBackground(QImage &page, const QImage &back, const BackgroundParams &p, const QImage &texture);

// The messages of a background that cannot be painted.
inline const QString kNoBackgroundFile = QStringLiteral("Пожалуйста, выберите фоновое изображение.");
QString unreadableBackgroundText(const QString &file, const QString &reason);

// The pictures a file background needs, read before the page is generated so
// that a missing or broken file stops the preview while nothing has changed.
struct LoadedBackground {
    QImage picture; // the background file
    QImage texture; // the relief texture; null when missing (the relief then lies over white)
};
// Empty text on success (nothing to read for solid and gradient), else the message.
QString loadBackground(const BackgroundParams &p, const QString &texturePath, LoadedBackground &out);

// Paints the chosen background over the whole page.
void paintBackground(QImage &page, const BackgroundParams &p, const LoadedBackground &loaded);

// Both steps at once; the page is left as it was when the file cannot be read.
QString PaintBackground(QImage &page, const BackgroundParams &p, const QString &texturePath);

} // namespace calendar

#pragma once
// Accentuation: a band along the four edges of the photo is lightened, darkened,
// blurred, toned or inverted, so the eye goes to the middle; optionally with a
// soft transition or a white line between band and middle. The result keeps the
// photo's size.
//
// Pure functions returning a new picture. "round" is to nearest, halves to even.
#include "decoration/Controls.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

namespace decoration {

// One entry of `AcKind`: its caption and the colour operation applied to the band.
// The operation gets the whole picture (RGB888) and the photo's width.
struct AccentKind {
    QString caption;
    std::function<QImage(const QImage &picture, int photoWidth)> apply;
};

inline constexpr int kAccentKindCount = 11;
// The eleven kinds in the order of `AcKind` (0 "Умеренное осветление" … 10 "Эффект негатива").
const std::array<AccentKind, kAccentKindCount> &accentKinds();

// The three radio buttons of the page.
enum class AccentMode {
    Standard, // "Стандартный режим": hard edge, no line
    Contour,  // "Добавить контур рамки": hard edge and a white line inside the band's edge
    Blur,     // "Размытие области рамки": the effect fades out towards the middle
};

struct AccentParams {
    int kind = 0;                          // `AcKind`, 0..10, default 0
    int width = controls::AccWidth.start;  // `AccWidth`, 1..100, default 25
    AccentMode mode = AccentMode::Contour; // default "Добавить контур рамки"
};

struct AccentGeometry {
    int band = 0;       // f = round(W × width / 500), the same on all four sides
    QRect middle;       // (f, f)-(W − f, H − f), right and bottom exclusive; empty when the band covers all
    int lines = 0;      // white outline thickness n = round(W / 800) + 1; 0 unless Contour
    double feather = 0; // W × 0.1 with Blur, else 0
};

AccentGeometry accentGeometry(QSize photo, const AccentParams &p);

struct AccentResult {
    QImage picture; // RGB888, the photo's size
    AccentGeometry geometry;
    QString error; // empty on success
    bool ok() const { return error.isEmpty() && !picture.isNull(); }
};

// The photo (read as 24-bit) with the chosen kind applied to the band only (blended
// by the feathered selection with Blur), then the white outline with Contour: n
// nested one-pixel outlines, outline i along (f + i, f + i)-(W − f − i, H − f − i).
// A kind outside 0..10 is an error. `progress` (optional) gets 0..100.
AccentResult accentuate(const QImage &photo, const AccentParams &p, const std::function<void(int)> &progress = {});

} // namespace decoration

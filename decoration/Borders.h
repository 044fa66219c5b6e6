#pragma once
// Borders: the photo on a larger background. A margin is added on each side (all
// four measured from the photo's width), filled with a colour or a tiled texture;
// the photo may cast a soft black shadow onto it and get a thin white outline.
//
// The photo always sits exactly at its margin position (left round(W × left / 400),
// top round(W × top / 400)); a shadow falls around it into the margin.
//
// Pure functions returning a new picture. "round" is to nearest, halves to even.
#include "decoration/Controls.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <functional>

namespace decoration {

// The items of `BorderProc`, in their order.
enum class BorderShadow {
    None = 0,  // "Простые границы"
    Right = 1, // "Тень справа": offset to the right and down
    Full = 2,  // "Полная тень": no offset
};

struct BorderParams {
    int top = controls::BRTop.start;          // `BRTop`, 5..95
    int bottom = controls::BRBot.start;       // `BRBot`, 5..95
    int right = controls::BRR.start;          // `BRR`, 5..95
    int left = controls::BRL.start;           // `BRL`, 5..95
    bool useTexture = false;                  // `BRTexture` (else `BRSolid`)
    QRgb solid = qRgb(155, 201, 247);         // `BRSO`, light blue
    QImage texture;                           // the chosen texture, when useTexture
    bool blurTexture = false;                 // `FDepth` "Размыть фон"
    BorderShadow shadow = BorderShadow::None; // `BorderProc`
    bool outline = false;                     // `BordCont` "Добавить белый контур"
};

struct BorderGeometry {
    QSize result;                                 // (W + right + left) × (H + top + bottom) margins in pixels
    QPoint photo;                                 // (left margin, top margin)
    int top = 0, bottom = 0, right = 0, left = 0; // margins: round(W × m / 400) each
    int shadowRadius = 0; // "Тень справа": d = round((W + H) / 120); "Полная тень": round((W + H) / 80)
    int shadowOffset = 0;   // "Тень справа": round(d × 0.8) right and down
    int lines = 0;          // outline thickness round(W / 800) + 1, 0 without `BordCont`
    double textureBlur = 0; // result width / 300 with a blurred texture
};

// A margin setting m on a photo W pixels wide: round(W × m / 400).
int borderMargin(int photoWidth, int setting);
BorderGeometry borderGeometry(QSize photo, const BorderParams &p);

struct BorderResult {
    QImage picture; // RGB888, geometry.result
    BorderGeometry geometry;
    QString error; // empty on success
    bool ok() const { return error.isEmpty() && !picture.isNull(); }
};

// Builds the bordered picture: background filled (colour, or the texture converted to
// 24 bits and tiled with TileTexture, then blurred with radius width / 300 when asked),
// the outline drawn on the photo, the photo with its shadow (intensity 100, black)
// drawn at its margin position. Fails with a message for a null photo, a margin
// setting outside 5..95, or useTexture without a texture. `progress` gets 0..100.
BorderResult addBorders(const QImage &photo, const BorderParams &p, const std::function<void(int)> &progress = {});

// Reads a texture file; a null picture and `error` (Russian) when it cannot be read.
QImage loadTexture(const QString &path, QString *error = nullptr);

} // namespace decoration

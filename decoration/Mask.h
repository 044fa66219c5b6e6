#pragma once
// Masks: a mask picture decides which parts of the photo stay; the rest shows a
// fill colour, and the remaining shape can cast a soft black shadow. The mask is
// stretched to the photo, so the result keeps the photo's size.
//
// Pure functions returning a new picture; nothing here reads files except
// loadMask, and nothing shows anything. "round" is to nearest, halves to even.
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <functional>

namespace decoration {

// The items of `MaskProc`, in their order.
enum class MaskShadow {
    None = 0,   // "Простая маска"
    Shadow = 1, // "Маска с тенью": offset to the right and down
    Full = 2,   // "Полная тень": the shadow surrounds the shape
};

struct MaskParams {
    MaskShadow shadow = MaskShadow::None; // `MaskProc`, default "Простая маска"
    QRgb fill = qRgb(255, 255, 255);      // `MaskColor`, default white
};

// Black margin added to the mask's width and to its height before stretching:
// e = round(mask width / 100). A mask 200 × 100 becomes 202 × 102.
int maskMargin(int maskWidth);

// The mask on a canvas e pixels wider and higher, centred, the new area black, so
// the photo's outermost pixels always fade out. Null for a null mask.
QImage frameMaskPicture(const QImage &mask);

struct ShadowGeometry {
    int radius = 0; // blur radius of the shadow, 0 without one
    int offset = 0; // to the right and down
};

// "Маска с тенью": g = round((W + H) / 120), offset round(g × 0.8);
// "Полная тень": g = round((W + H) / 90), offset 0; "Простая маска": none.
ShadowGeometry maskShadowGeometry(QSize photo, MaskShadow kind);

struct MaskResult {
    QImage picture; // RGB888, the photo's size
    int margin = 0; // e
    ShadowGeometry shadow;
    QString error; // empty on success
    bool ok() const { return error.isEmpty() && !picture.isNull(); }
};

// The photo (any format, read as 24-bit) cut by `mask` (any readable picture; its red
// channel, after the black margin and a linear stretch to the photo, is the photo's
// opacity), the soft shadow of the shape under it (intensity 100, black; the photo
// stays where it is, the shadow is clipped to the picture), all over the fill colour.
// `progress` (optional) gets 0..100. Fails with a message for a null photo or mask.
MaskResult maskPhoto(const QImage &photo, const QImage &mask, const MaskParams &p,
                     const std::function<void(int)> &progress = {});

// Reads a mask file; a null picture and `error` (Russian, naming the file and the
// reader's cause) when it cannot be read.
QImage loadMask(const QString &path, QString *error = nullptr);

} // namespace decoration

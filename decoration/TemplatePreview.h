#pragma once
// Cards, frame templates and collages: the photo under a finished picture with a
// window. The preview is three layers of the photo view — a white canvas of the
// template's size, the photo (movable and resizable, clipped to the canvas), the
// template with its mask as alpha at opacity 200 — and applying flattens them
// with the template opaque. The result has the template's size.
//
// Headless: the pages, kadrion-cli and the tests build the same layers with the
// same functions. Nothing here shows messages or touches the photo document.
// Rounding is to the nearest integer with halves to even.
#include "decoration/CollageDescriptor.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace platform {
class LayeredCanvas;
struct BitmapLayer;
} // namespace platform

namespace decoration {

enum class TemplateKind {
    Card,          // "Cards/<group>/*.jpg", mask = file + ".jpeg"
    FrameTemplate, // "TempFrames/<group>/*.jpg", mask = file + ".jpeg"; may be turned for a portrait photo
    Collage,       // "Custom/*.jpg", mask "InMask/<file>", window from the descriptor ".INI"
};

// Layer numbers of the preview.
constexpr int kPhotoLayer = 1;
constexpr int kTemplateLayer = 2;
constexpr int kTemplateLayerCount = 3;
constexpr int kTemplatePreviewOpacity = 200; // of 255: the photo shows faintly through the template
constexpr double kCardFitShare = 0.9;        // the photo takes 90 % of the card's limiting side

// The mask file of a template by the page's rule (resolved for letter case when it exists).
QString templateMaskFile(TemplateKind kind, const QString &picture);

// One template read from disk and ready to lay out.
struct LoadedTemplate {
    TemplateKind kind = TemplateKind::Card;
    QString file;
    QImage picture;       // ARGB32, the template's size; alpha = the mask's red channel
    CollageWindow window; // collages only
    QString error;        // empty when usable; otherwise a message naming the file
    bool ok() const { return error.isEmpty() && !picture.isNull(); }
};

// Reads the template and its mask. `portFrame` turns a frame template a quarter
// counter-clockwise (picture and mask alike) so that it suits a portrait photo.
// A template without a readable mask is refused (the error names the mask file):
// it would cover the photo completely. A mask of another size is stretched to the
// template, so a window drawn at another resolution still fits.
LoadedTemplate loadTemplate(TemplateKind kind, const QString &file, bool portFrame = false);

// The card fit: with rp = photo w / h and rc = card w / h, rc > rp gives the
// height round(0.9 × card height) and the width round(height × rp); otherwise the
// width round(0.9 × card width) and the height round(width / rp); centred.
// Every side is at least 1 pixel.
QRect cardPhotoRect(QSize photo, QSize card);

// Where the photo goes at first: the card fit for cards and frames, the collage
// window covered for collages.
QRect templatePhotoRect(const LoadedTemplate &t, QSize photo);

// The photo moved and resized to `wanted` as a drag with kept proportions leaves it:
// the top-left corner as wanted, the side that grows most decides and the other
// follows `start`'s proportions (at least 1 pixel).
QRect keepPhotoProportions(const QRect &start, const QRect &wanted);

// Replaces the stack's content by the three preview layers: 0 a white canvas of the
// template's size (not selectable); 1 `photo` (RGB888) at `photoRect` (a null rect:
// templatePhotoRect), clipped to the canvas, current; 2 the template, locked, not
// selectable, opacity 200.
void buildTemplateLayers(platform::LayeredCanvas &stack, const QImage &photo, const LoadedTemplate &t,
                         const QRect &photoRect = {});

// True when the stack holds a template preview (three layers or more).
bool hasTemplateLayers(const platform::LayeredCanvas &stack);

// Makes the template layer opaque, as applying draws it; false without a preview.
bool makeTemplateOpaque(platform::LayeredCanvas &stack);

// The photo layer's picture as applying draws it: shrunk to its display size with
// every source pixel averaged in, because drawing a much larger picture straight into
// a small rectangle only samples it and leaves fine detail jagged. Null when the
// layer is not shrunk (drawn as it is).
QImage photoPictureForApply(const platform::BitmapLayer &photo);

// The applied result of a preview stack: the template opaque over the photo over
// white, RGB888 of the template's size, the photo shrunk by photoPictureForApply.
// Null without a preview.
QImage flattenTemplate(const platform::LayeredCanvas &stack, const std::function<void(int)> &progress = {});

struct TemplateResult {
    QImage picture;  // RGB888, the template's size
    QRect photoRect; // the photo layer's place before flattening
    QString error;   // empty on success
    bool ok() const { return error.isEmpty() && !picture.isNull(); }
};

// The whole preview and apply at once (batch work and tests): `photoRect` null
// keeps the first placement, as applying right after "Просмотр" does.
TemplateResult decorateWithTemplate(const QImage &photo, const LoadedTemplate &t, const QRect &photoRect = {});

} // namespace decoration

#pragma once
// Drawing a laid-out print page (PrintLayout) onto a printer, a PDF or a picture.
// The same drawing serves all three, so the preview shows what prints. It chooses
// nothing about the layout and never touches a printer's settings.
#include "PrintLayout.h"

#include <QByteArray>
#include <QImage>

class QPainter;

namespace platform::print {

inline constexpr int kMinPdfDpi = 300;

// Draws with `painter`, whose coordinates have the sheet's top-left corner at 0,0 and
// `pixelsPerMm` device pixels a millimetre. `photo` is the laid-out picture, or a
// reduced copy of it (the preview): the source rectangles are scaled onto it.
// Transparency goes onto white; the paper itself is left unpainted. A photo with more
// pixels than the device needs is brought down to the device's resolution, never below.
// Cut marks are thin grey lines.
void drawPrintPage(QPainter &painter, const PrintLayout &layout, const QImage &photo, double pixelsPerMm);

// The page as an RGB888 picture on white paper at `pixelsPerMm`.
QImage renderPrintPage(const PrintLayout &layout, const QImage &photo, double pixelsPerMm);

// The page as a one-page PDF at `dpi` (raised to kMinPdfDpi); empty when the writer fails.
QByteArray printPageToPdf(const PrintLayout &layout, const QImage &photo, int dpi = kMinPdfDpi);

} // namespace platform::print

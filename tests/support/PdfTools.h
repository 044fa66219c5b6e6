#pragma once
// Reading a PDF back with poppler-utils (pdfinfo, pdfimages, pdftoppm), for print tests.
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <vector>

namespace testsupport {

// Whether pdfinfo, pdfimages and pdftoppm are all on PATH.
bool havePopplerTools();

// The first page's size in millimetres (pdfinfo); empty when it cannot be read.
QSizeF pdfPageSizeMm(const QString &pdf);

// The number of pages (pdfinfo); 0 when it cannot be read.
int pdfPageCount(const QString &pdf);

struct PdfImage {
    int width = 0, height = 0;
    int ppiX = 0, ppiY = 0;
    int object = 0; // the same for every drawing of one stored picture
};
// The pictures drawn on the pages (pdfimages -list), one for each time one is drawn.
std::vector<PdfImage> pdfImages(const QString &pdf);

// The first page drawn at `dpi` (pdftoppm), RGB888; null on failure.
QImage renderPdfPage(const QString &pdf, int dpi);

// The bounding boxes of the connected areas of pixels where `inside` holds, largest
// first; areas under `minPixels` pixels are left out.
std::vector<QRect> findBoxes(const QImage &page, bool (*inside)(QRgb), int minPixels = 50);

} // namespace testsupport

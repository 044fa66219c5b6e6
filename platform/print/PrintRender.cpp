#include "PrintRender.h"

#include "PrintTexts.h"
#include "platform/raster/Flatten.h"
#include "platform/raster/Resample.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace platform::print {

namespace {

constexpr double kCutMarkWidthMm = 0.1;
constexpr QRgb kCutMarkColor = 0xff808080;
// A photo within this much of the device's pixel count is drawn as it is.
constexpr double kResampleSlack = 1.25;

// The photo's part for one copy: on white, at most the device's resolution, turned when the copy is.
QImage preparedPart(const QImage &photo, const PrintLayout &layout, const PrintCopy &copy, double pixelsPerMm)
{
    const double sx = double(photo.width()) / layout.pictureSize.width();
    const double sy = double(photo.height()) / layout.pictureSize.height();
    const QRectF scaled(copy.sourcePx.x() * sx, copy.sourcePx.y() * sy, copy.sourcePx.width() * sx,
                        copy.sourcePx.height() * sy);
    const QRect src = scaled.toAlignedRect().intersected(photo.rect());
    QImage part = flattenOntoWhite(photo.copy(src)); // the same white as the view and the saved file
    if (part.format() != QImage::Format_RGB888) {
        part = part.convertToFormat(QImage::Format_RGB888);
    }
    const QSizeF image = copy.turned ? copy.imageMm.size().transposed() : copy.imageMm.size();
    const int w = int(std::ceil(image.width() * pixelsPerMm - 1e-6));
    const int h = int(std::ceil(image.height() * pixelsPerMm - 1e-6));
    if (w > 0 && h > 0 && (part.width() > w * kResampleSlack || part.height() > h * kResampleSlack))
        part = raster::resample(part, w, h, raster::ResampleFilter::Mitchell);
    if (copy.turned)
        part = part.transformed(QTransform().rotate(90));
    return part;
}

QRectF onDevice(const QRectF &mm, double pixelsPerMm)
{
    return {mm.x() * pixelsPerMm, mm.y() * pixelsPerMm, mm.width() * pixelsPerMm, mm.height() * pixelsPerMm};
}

} // namespace

void drawPrintPage(QPainter &painter, const PrintLayout &layout, const QImage &photo, double pixelsPerMm)
{
    if (!layout.ok() || layout.copies.empty() || photo.isNull() || layout.pictureSize.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Every copy shows the same part: one picture, which a PDF also stores once.
    const QImage part = preparedPart(photo, layout, layout.copies.front(), pixelsPerMm);
    for (const PrintCopy &c : layout.copies)
        painter.drawImage(onDevice(c.imageMm, pixelsPerMm), part);
    if (!layout.cutMarksMm.empty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgb(kCutMarkColor), std::max(1.0, kCutMarkWidthMm * pixelsPerMm)));
        for (const QLineF &m : layout.cutMarksMm)
            painter.drawLine(QLineF(m.p1() * pixelsPerMm, m.p2() * pixelsPerMm));
    }
    painter.restore();
}

QImage renderPrintPage(const PrintLayout &layout, const QImage &photo, double pixelsPerMm)
{
    const QSize size(std::max(1, int(std::lround(layout.pageMm.width() * pixelsPerMm))),
                     std::max(1, int(std::lround(layout.pageMm.height() * pixelsPerMm))));
    QImage page(size, QImage::Format_RGB888);
    page.fill(Qt::white);
    QPainter p(&page);
    drawPrintPage(p, layout, photo, pixelsPerMm);
    p.end();
    return page;
}

QByteArray printPageToPdf(const PrintLayout &layout, const QImage &photo, int dpi)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(std::max(dpi, kMinPdfDpi));
        writer.setCreator(kPrintJobName);
        writer.setTitle(kPrintJobName);
        const QSizeF sheet = layout.pageMm;
        const bool across = sheet.width() > sheet.height();
        writer.setPageLayout(QPageLayout(QPageSize(across ? sheet.transposed() : sheet, QPageSize::Millimeter),
                                         across ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        drawPrintPage(painter, layout, photo, writer.resolution() / 25.4);
        if (!painter.end())
            return {};
    }
    return bytes;
}

} // namespace platform::print

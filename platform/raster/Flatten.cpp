/*
 * Blends a picture over white in parallel, each call of the worker handling its own range of rows.
 */
#include "platform/raster/Flatten.h"
#include "platform/raster/Parallel.h"

namespace platform {

QImage flattenOntoWhite(const QImage &picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    const QImage argb =
        picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB888);
    // A null image here means the allocation failed.
    if (out.isNull())
        return {};
    const int w = argb.width();
    parallelRows(argb.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const QRgb *s = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            uchar *d = out.scanLine(y);
            for (int x = 0; x < w; ++x) {
                // white is the paper's share plus 127, which makes the integer division round to
                // nearest: 101 at alpha 128 is (12928 + 32385 + 127) / 255 = 178, where plain
                // truncation would give 177.
                const unsigned a = unsigned(qAlpha(s[x])), white = 255 * (255 - a) + 127;
                d[3 * x] = uchar((unsigned(qRed(s[x])) * a + white) / 255);
                d[3 * x + 1] = uchar((unsigned(qGreen(s[x])) * a + white) / 255);
                d[3 * x + 2] = uchar((unsigned(qBlue(s[x])) * a + white) / 255);
            }
        }
    });
    return out;
}

} // namespace platform

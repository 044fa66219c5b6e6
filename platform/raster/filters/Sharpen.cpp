#include "Sharpen.h"

#include "GaussLine.h"
#include "platform/raster/Parallel.h"

#include <algorithm>

namespace platform::raster {

namespace {
constexpr int kAlphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0; // in an ARGB32 pixel

// The blur's sigma for a neighbourhood.
double sharpenSigma(const SharpenParams &p)
{
    return std::min(p.neighbourhood, 50) / 2.0;
}

} // namespace

int sharpenReach(const SharpenParams &p)
{
    return p.intensity <= 0 || p.neighbourhood <= 0 ? 0 : detail::gaussianLineReach(sharpenSigma(p));
}

void sharpen(QImage &img, const SharpenParams &p)
{
    if (p.intensity <= 0 || p.neighbourhood <= 0 || img.isNull())
        return;
    detail::toFilterFormat(img);
    // The blurred picture becomes the result, so the input is never copied.
    QImage result(img.size(), img.format());
    if (result.isNull())
        return;
    const detail::Plane rp = detail::planeOf(result);
    detail::gaussianBlurPlane(img, rp, sharpenSigma(p));

    // amount in 1/256: intensity / 25 × 256
    const int amount = std::min(p.intensity, 100) * 256 / 25;
    const bool keepAlpha = img.format() == QImage::Format_ARGB32;
    const int n = rp.width * rp.channels;
    const uchar *srcBits = img.constBits();
    const qsizetype srcBpl = img.bytesPerLine();
    parallelRows(rp.height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar *d = srcBits + y * srcBpl;
            uchar *b = rp.bits + y * rp.bytesPerLine; // blurred in, sharpened out
            if (!keepAlpha) {
                for (int i = 0; i < n; ++i) {
                    const int v = d[i] + (((d[i] - b[i]) * amount + 128) >> 8);
                    b[i] = static_cast<uchar>(std::clamp(v, 0, 255));
                }
                continue;
            }
            for (int i = 0; i < n; ++i) {
                if (i % 4 == kAlphaByte) {
                    b[i] = d[i];
                    continue;
                }
                const int v = d[i] + (((d[i] - b[i]) * amount + 128) >> 8);
                b[i] = static_cast<uchar>(std::clamp(v, 0, 255));
            }
        }
    });
    img = result;
}

void sharpen(QImage &img, const SharpenParams &p, const Selection &selection)
{
    withinSelectionInPlace(img, selection, [&](QImage &i) { sharpen(i, p); });
}

} // namespace platform::raster

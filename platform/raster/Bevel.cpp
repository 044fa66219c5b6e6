#include "Bevel.h"

#include "platform/Arith.h"

#include <algorithm>

namespace platform::raster {

namespace {

// `colour` (0 black, 255 white) at `alpha` over one non-premultiplied pixel.
inline QRgb over(QRgb dst, int colour, int alpha)
{
    const int da = qAlpha(dst);
    const int outA = alpha + da * (255 - alpha) / 255;
    if (outA == 0)
        return 0;
    auto mix = [&](int c) { return (colour * alpha * 255 + c * da * (255 - alpha) + outA * 255 / 2) / (outA * 255); };
    return qRgba(mix(qRed(dst)), mix(qGreen(dst)), mix(qBlue(dst)), outA);
}

void hLine(QImage &img, int x1, int x2, int y, int colour, int alpha)
{
    if (y < 0 || y >= img.height())
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, img.width() - 1);
    QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = x1; x <= x2; ++x)
        row[x] = over(row[x], colour, alpha);
}

void vLine(QImage &img, int x, int y1, int y2, int colour, int alpha)
{
    if (x < 0 || x >= img.width())
        return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, img.height() - 1);
    for (int y = y1; y <= y2; ++y) {
        QRgb *p = reinterpret_cast<QRgb *>(img.scanLine(y)) + x;
        *p = over(*p, colour, alpha);
    }
}

} // namespace

void bevelRing(QImage &picture, int x1, int y1, int x2, int y2, int contrast)
{
    if (contrast == 0 || x2 <= x1 || y2 <= y1 || picture.isNull())
        return;
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    const int c = std::abs(contrast);
    const int light = std::min(255, c * 512 / 100), dark = std::min(255, c * 255 / 100);
    // Raised: light from the top left; sunken: the other way round.
    const int topColour = contrast > 0 ? 255 : 0, bottomColour = 255 - topColour;
    const int topAlpha = contrast > 0 ? light : dark, bottomAlpha = contrast > 0 ? dark : light;
    hLine(picture, x1, x2 - 1, y1, topColour, topAlpha);
    vLine(picture, x1, y1 + 1, y2 - 2, topColour, topAlpha);
    hLine(picture, x1, x2 - 1, y2 - 1, bottomColour, bottomAlpha);
    vLine(picture, x2 - 1, y1 + 1, y2 - 2, bottomColour, bottomAlpha);
}

std::vector<int> buttonRingContrasts(int width, const ButtonParams &p)
{
    const int n = platform::roundi(p.widthPercent * double(width) / 100);
    const int m = p.sunkenInside ? 2 : 1;
    std::vector<int> out;
    for (int k = 0; k < n; ++k)
        out.push_back(platform::roundi(p.depth / 2.0 * (n - m * k)));
    return out;
}

void buttonEffect(QImage &picture, const ButtonParams &p)
{
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    const std::vector<int> rings = buttonRingContrasts(picture.width(), p);
    for (int k = 0; k < int(rings.size()); ++k)
        bevelRing(picture, k, k, picture.width() - k, picture.height() - k, rings[size_t(k)]);
}

int proposedButtonDepth(int width)
{
    if (width <= 0)
        return 16;
    return std::clamp(platform::roundi(4800.0 / width), 1, 16);
}

} // namespace platform::raster

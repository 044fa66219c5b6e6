#include "Paint.h"

#include "Parallel.h"
#include "PixelMath.h"

#include <algorithm>
#include <cstring>

namespace platform::raster {

void drawRectOutline(QImage &picture, const QRect &rect, QRgb color)
{
    picture = toRgbWorkFormat(picture);
    const QRect r = rect.normalized();
    if (picture.isNull() || r.isEmpty())
        return;
    const QRect clip = picture.rect();
    auto put = [&](int x, int y) {
        if (clip.contains(x, y))
            picture.setPixel(x, y, color);
    };
    const int x0 = std::max(r.left(), 0), x1 = std::min(r.right(), clip.right());
    for (int x = x0; x <= x1; ++x) {
        put(x, r.top());
        put(x, r.bottom());
    }
    const int y0 = std::max(r.top(), 0), y1 = std::min(r.bottom(), clip.bottom());
    for (int y = y0; y <= y1; ++y) {
        put(r.left(), y);
        put(r.right(), y);
    }
}

void drawNestedOutlines(QImage &picture, const QRect &rect, int count, QRgb color)
{
    for (int i = 0; i < count; ++i) {
        const QRect r = rect.normalized().adjusted(i, i, -i, -i);
        if (r.isEmpty())
            break;
        drawRectOutline(picture, r, color);
    }
}

void TileTexture(const QImage &texture, QImage &target)
{
    target = toRgbWorkFormat(target);
    if (texture.isNull() || target.isNull())
        return;
    const QImage tex = texture.format() == target.format() ? texture : texture.convertToFormat(target.format());
    const int tw = tex.width(), th = tex.height(), W = target.width();
    const int bpp = target.depth() / 8;
    std::uint8_t *bits = target.bits();
    const std::ptrdiff_t bpl = target.bytesPerLine();
    parallelRows(target.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *s = tex.constScanLine(y % th);
            std::uint8_t *d = bits + y * bpl;
            for (int x = 0; x < W; x += tw)
                std::memcpy(d + x * bpp, s, std::size_t(std::min(tw, W - x)) * bpp);
        }
    });
}

} // namespace platform::raster

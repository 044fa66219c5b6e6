#include "Geometry.h"

#include "Parallel.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::raster {

namespace {

// Formats moved byte by byte without conversion.
QImage toByteFormat(const QImage &img)
{
    switch (img.format()) {
    case QImage::Format_RGB888:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_Grayscale8:
        return img;
    default:
        return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    }
}

// The bytes of one pixel of `color` in `format` (at most 4).
void colorBytes(QImage::Format format, QRgb color, std::uint8_t out[4])
{
    QImage one(1, 1, format);
    one.fill(QColor::fromRgba(color));
    std::memcpy(out, one.constBits(), one.depth() / 8);
}

template <int Bpp>
inline void copyPixel(std::uint8_t *d, const std::uint8_t *s)
{
    if constexpr (Bpp == 4)
        std::memcpy(d, s, 4);
    else if constexpr (Bpp == 3) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    } else
        d[0] = s[0];
}

// Swaps the pixels of a row end for end; the pixel size known, so each swap is a pair of moves.
template <int Bpp>
void mirrorRow(std::uint8_t *row, int w)
{
    for (int l = 0, r = w - 1; l < r; ++l, --r) {
        std::uint8_t t[Bpp];
        std::memcpy(t, row + l * Bpp, Bpp);
        std::memcpy(row + l * Bpp, row + r * Bpp, Bpp);
        std::memcpy(row + r * Bpp, t, Bpp);
    }
}

// A turn taken apart: a whole number of clockwise quarters, or any other angle.
struct Turn {
    bool exact = true;
    int quarters = 0;   // 0..3, when exact
    double radians = 0; // clockwise, when not exact
};

Turn turnOf(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    const double quarters = a / 90.0;
    const double nearest = std::round(quarters);
    if (std::abs(quarters - nearest) < 1e-9)
        return {true, int(nearest) % 4, 0};
    return {false, 0, a * M_PI / 180.0};
}

QSize turnedSize(const QSize &size, const Turn &t)
{
    if (t.exact)
        return t.quarters % 2 ? size.transposed() : size;
    const double c = std::abs(std::cos(t.radians)), s = std::abs(std::sin(t.radians));
    return {std::max(1, int(std::ceil(size.width() * c + size.height() * s - 1e-6))),
            std::max(1, int(std::ceil(size.width() * s + size.height() * c - 1e-6)))};
}

// Where the turned rows go: row y of the result at bits + (y - y0) * bpl.
struct RowsOut {
    std::uint8_t *bits;
    std::ptrdiff_t bpl;
    int y0, y1; // the rows wanted
    int width;  // of the result
};

// The picture being turned, a pointer per row: only the rows a band of the
// result reads need to be there.
struct SourceRows {
    const std::uint8_t *const *rows;
    int width, height;
    QImage::Format format;
    int left = 0; // rows[y] points at this column (quarter turns read a strip of columns)
};

// Quarter turn: dst(x', y') = src(x, y) with clockwise x' = h-1-y, y' = x,
// counter-clockwise x' = y, y' = w-1-x. Tiled so both sides stay in cache.
template <int Bpp>
void quarterTurn(const SourceRows &src, const RowsOut &out, bool clockwise)
{
    const int w = src.width, h = src.height;
    constexpr int tile = 64, span = 16 * tile;
    // Destination rows are source columns: spread tiles of destination rows, each
    // cut into spans of columns, so that a band of few rows still fills the cores.
    const int tilesY = (out.y1 - out.y0 + tile - 1) / tile, spans = (h + span - 1) / span;
    parallelRows(
        tilesY * spans,
        [&](int t0, int t1) {
            for (int t = t0; t < t1; ++t) {
                const int ty = t / spans, sx0 = (t % spans) * span;
                const int dy0 = out.y0 + ty * tile, dy1 = std::min(out.y1, dy0 + tile);
                for (int dx0 = sx0; dx0 < std::min(h, sx0 + span); dx0 += tile) {
                    const int dx1 = std::min(h, dx0 + tile);
                    for (int dy = dy0; dy < dy1; ++dy) {
                        std::uint8_t *d = out.bits + (dy - out.y0) * out.bpl;
                        const int sx = clockwise ? dy : w - 1 - dy;
                        for (int dx = dx0; dx < dx1; ++dx) {
                            const int sy = clockwise ? h - 1 - dx : dx;
                            copyPixel<Bpp>(d + dx * Bpp, src.rows[sy] + (sx - src.left) * Bpp);
                        }
                    }
                }
            }
        },
        1);
}

// Half turn: dst(x, y) = src(w-1-x, h-1-y); no turn: a copy.
template <int Bpp>
void halfTurn(const SourceRows &src, const RowsOut &out, bool half)
{
    const int w = src.width, h = src.height;
    parallelRows(out.y1 - out.y0, [&](int r0, int r1) {
        for (int r = r0; r < r1; ++r) {
            const int y = out.y0 + r;
            std::uint8_t *d = out.bits + r * out.bpl;
            if (!half) {
                std::memcpy(d, src.rows[y], size_t(w) * Bpp);
                continue;
            }
            const std::uint8_t *s = src.rows[h - 1 - y] + (w - 1) * Bpp;
            for (int x = 0; x < w; ++x, d += Bpp, s -= Bpp)
                copyPixel<Bpp>(d, s);
        }
    });
}

template <int Bpp>
void rotateNearest(const SourceRows &src, const RowsOut &out, int H, double radians, const std::uint8_t fill[4])
{
    const int w = src.width, h = src.height, W = out.width;
    const double c = std::cos(radians), s = std::sin(radians);
    parallelRows(out.y1 - out.y0, [&](int r0, int r1) {
        for (int y = out.y0 + r0; y < out.y0 + r1; ++y) {
            std::uint8_t *d = out.bits + (y - out.y0) * out.bpl;
            // Inverse turn of the pixel centre about the canvas centre.
            const double dx = 0.5 - W / 2.0, dy = y + 0.5 - H / 2.0;
            double sx = dx * c + dy * s + w / 2.0;
            double sy = -dx * s + dy * c + h / 2.0;
            for (int x = 0; x < W; ++x, sx += c, sy -= s, d += Bpp) {
                // floor(v) is in [0, n) exactly when v is, and there truncation is the
                // floor: no call to floor for every pixel.
                if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                    copyPixel<Bpp>(d, src.rows[int(sy)] + int(sx) * Bpp);
                else
                    copyPixel<Bpp>(d, fill);
            }
        }
    });
}

template <int Bpp>
void turnRows(const SourceRows &src, const Turn &t, QRgb fill, const RowsOut &out)
{
    if (!t.exact) {
        std::uint8_t fillBytes[4] = {};
        colorBytes(src.format, fill, fillBytes);
        rotateNearest<Bpp>(src, out, turnedSize({src.width, src.height}, t).height(), t.radians, fillBytes);
    } else if (t.quarters % 2) {
        quarterTurn<Bpp>(src, out, t.quarters == 1);
    } else {
        halfTurn<Bpp>(src, out, t.quarters == 2);
    }
}

// `src` is in a byte format (toByteFormat).
void turnRows(const SourceRows &src, const Turn &t, QRgb fill, const RowsOut &out)
{
    switch (QImage::toPixelFormat(src.format).bitsPerPixel()) {
    case 8:
        return turnRows<1>(src, t, fill, out);
    case 24:
        return turnRows<3>(src, t, fill, out);
    default:
        return turnRows<4>(src, t, fill, out);
    }
}

void turnRows(const QImage &src, const Turn &t, QRgb fill, const RowsOut &out)
{
    std::vector<const std::uint8_t *> rows(size_t(src.height()));
    for (int y = 0; y < src.height(); ++y)
        rows[size_t(y)] = src.constScanLine(y);
    turnRows(SourceRows{rows.data(), src.width(), src.height(), src.format()}, t, fill, out);
}

QImage turned(const QImage &picture, const Turn &t, QRgb fill)
{
    const QImage src = toByteFormat(picture);
    if (src.isNull())
        return {};
    QImage dst(turnedSize(src.size(), t), src.format());
    if (dst.isNull()) // out of memory
        return {};
    turnRows(src, t, fill, {dst.bits(), dst.bytesPerLine(), 0, dst.height(), dst.width()});
    return dst;
}

} // namespace

QImage rotate90Clockwise(const QImage &picture)
{
    return turned(picture, {true, 1, 0}, 0);
}

QImage rotate90CounterClockwise(const QImage &picture)
{
    return turned(picture, {true, 3, 0}, 0);
}

QImage rotate180(const QImage &picture)
{
    QImage out = toByteFormat(picture).copy();
    flipHorizontal(out);
    flipVertical(out);
    return out;
}

QImage rotate(const QImage &picture, double degrees, QRgb fill)
{
    const Turn t = turnOf(degrees);
    if (t.exact) {
        switch (t.quarters) {
        case 0:
            return toByteFormat(picture).copy();
        case 1:
            return rotate90Clockwise(picture);
        case 2:
            return rotate180(picture);
        default:
            return rotate90CounterClockwise(picture);
        }
    }
    return turned(picture, t, fill);
}

QSize rotatedSize(const QSize &size, double degrees)
{
    return turnedSize(size, turnOf(degrees));
}

void rotateRows(const uchar *const *rows, const QSize &sourceSize, double degrees, QRgb fill, int y0, int y1,
                uchar *out, qsizetype stride, int left)
{
    const Turn t = turnOf(degrees);
    const QSize size = turnedSize(sourceSize, t);
    turnRows(SourceRows{rows, sourceSize.width(), sourceSize.height(), QImage::Format_RGB888, left}, t, fill,
             {out, stride, std::max(0, y0), std::min(y1, size.height()), size.width()});
}

QRect rotateSourceRect(const QSize &sourceSize, double degrees, int y0, int y1)
{
    const Turn t = turnOf(degrees);
    const int w = sourceSize.width(), h = sourceSize.height();
    if (t.exact && t.quarters == 1) // result row y is source column y
        return QRect(QPoint(y0, 0), QPoint(y1 - 1, h - 1));
    if (t.exact && t.quarters == 3) // result row y is source column w - 1 - y
        return QRect(QPoint(w - y1, 0), QPoint(w - 1 - y0, h - 1));
    if (t.exact) // result row y is source row y, or h - 1 - y
        return t.quarters == 0 ? QRect(QPoint(0, y0), QPoint(w - 1, y1 - 1))
                               : QRect(QPoint(0, h - y1), QPoint(w - 1, h - 1 - y0));
    const auto [first, last] = rotateSourceRows(sourceSize, degrees, y0, y1);
    return QRect(QPoint(0, first), QPoint(w - 1, last));
}

std::pair<int, int> rotateSourceRows(const QSize &sourceSize, double degrees, int y0, int y1)
{
    const Turn t = turnOf(degrees);
    const int h = sourceSize.height();
    if (t.exact) {
        const QRect r = rotateSourceRect(sourceSize, degrees, y0, y1);
        return {r.top(), r.bottom()};
    }
    const QSize size = turnedSize(sourceSize, t);
    const int W = size.width(), H = size.height();
    const double c = std::cos(t.radians), s = std::sin(t.radians);
    // Where a row of the result starts and ends in the source (as rotateNearest
    // steps along it), widened by two rows for the rounding of its steps.
    double lo = h, hi = -1;
    for (const int y : {y0, y1 - 1}) {
        const double dx = 0.5 - W / 2.0, dy = y + 0.5 - H / 2.0;
        const double first = -dx * s + dy * c + sourceSize.height() / 2.0;
        const double last = first - (W - 1) * s;
        lo = std::min({lo, first, last});
        hi = std::max({hi, first, last});
    }
    return {std::max(0, int(std::floor(lo)) - 2), std::min(h - 1, int(std::floor(hi)) + 2)};
}

void rotateRows(const QImage &picture, double degrees, QRgb fill, int y0, int y1, uchar *out, qsizetype stride)
{
    const Turn t = turnOf(degrees);
    const QImage src = toByteFormat(picture);
    const QSize size = turnedSize(src.size(), t);
    turnRows(src, t, fill, {out, stride, std::max(0, y0), std::min(y1, size.height()), size.width()});
}

void flipHorizontal(QImage &picture)
{
    picture = toByteFormat(picture);
    if (picture.isNull())
        return;
    const int w = picture.width(), bpp = picture.depth() / 8;
    std::uint8_t *bits = picture.bits();
    const std::ptrdiff_t bpl = picture.bytesPerLine();
    parallelRows(picture.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t *row = bits + y * bpl;
            switch (bpp) {
            case 1:
                std::reverse(row, row + w);
                break;
            case 3:
                mirrorRow<3>(row, w);
                break;
            default:
                mirrorRow<4>(row, w);
            }
        }
    });
}

void flipVertical(QImage &picture)
{
    picture = toByteFormat(picture);
    if (picture.isNull())
        return;
    const int h = picture.height();
    const std::ptrdiff_t bpl = picture.bytesPerLine();
    std::uint8_t *bits = picture.bits();
    parallelRows(h / 2, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            std::swap_ranges(bits + y * bpl, bits + (y + 1) * bpl, bits + (h - 1 - y) * bpl);
    });
}

QImage crop(const QImage &picture, const QRect &rect)
{
    const QRect r = rect.normalized().intersected(picture.rect());
    if (r.isEmpty())
        return {};
    return toByteFormat(picture).copy(r);
}

QImage resizeCanvas(const QImage &picture, int width, int height, QRgb fillColor)
{
    if (width <= 0 || height <= 0)
        return {};
    const QImage src = toByteFormat(picture);
    const QImage::Format format = src.isNull() ? QImage::Format_RGB888 : src.format();
    QImage dst(width, height, format);
    if (dst.isNull()) // out of memory: nothing to copy into
        return {};
    fill(dst, fillColor);
    if (src.isNull())
        return dst;
    const int ox = (width - src.width()) / 2, oy = (height - src.height()) / 2;
    const QRect target = QRect(ox, oy, src.width(), src.height()).intersected(dst.rect());
    if (target.isEmpty())
        return dst;
    const int bpp = src.depth() / 8;
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(dst.scanLine(y) + target.left() * bpp, src.constScanLine(y - oy) + (target.left() - ox) * bpp,
                    std::size_t(target.width()) * bpp);
    return dst;
}

void fill(QImage &picture, QRgb color)
{
    if (picture.isNull())
        return;
    picture = toByteFormat(picture);
    std::uint8_t bytes[4] = {};
    colorBytes(picture.format(), color, bytes);
    const int w = picture.width(), bpp = picture.depth() / 8;
    std::uint8_t *bits = picture.bits();
    const std::ptrdiff_t bpl = picture.bytesPerLine();
    parallelRows(picture.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint8_t *row = bits + y * bpl;
            if (bpp == 1)
                std::memset(row, bytes[0], w);
            else
                for (int x = 0; x < w; ++x)
                    std::memcpy(row + x * bpp, bytes, bpp);
        }
    });
}

} // namespace platform::raster

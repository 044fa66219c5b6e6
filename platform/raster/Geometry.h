#pragma once
// Geometry of whole pictures: rotation, flips, crop, canvas size, fill.
//
// Pure functions returning a new picture, except the in-place flips and
// fill (marked). Any 8-, 24- or 32-bit format is handled byte-exactly and
// kept; other formats are converted to RGB888 (ARGB32 with alpha) first.
// Rectangles are QRect; a rectangle given as (left, top, right, bottom) with
// right/bottom exclusive is QRect(QPoint(l, t), QSize(r - l, b - t)).
#include <QImage>
#include <QRect>
#include <QRgb>
#include <utility>

namespace platform::raster {

// Rotates by `degrees`, positive clockwise. Multiples of 90 are exact and
// lossless (width and height swap for odd quarters). Other angles enlarge the
// canvas to the bounding box of the turned picture (ceil of |w cos| + |h sin|
// by |w sin| + |h cos|), fill the uncovered corners with `fill` and sample by
// nearest pixel (no anti-aliasing). 0 returns an unchanged copy.
QImage rotate(const QImage &picture, double degrees, QRgb fill);
QImage rotate90Clockwise(const QImage &picture);
QImage rotate90CounterClockwise(const QImage &picture);
QImage rotate180(const QImage &picture);
// The size rotate gives a picture of `size`.
QSize rotatedSize(const QSize &size, double degrees);
// Rows [y0, y1) of rotate(picture, degrees, fill), the same bytes, into `out`
// (row y0 first, `stride` bytes apart) without the rest of the turned picture.
void rotateRows(const QImage &picture, double degrees, QRgb fill, int y0, int y1, uchar *out, qsizetype stride);
// The same from an RGB888 source given a pointer a row, of which only the part
// rotateSourceRect names for [y0, y1) is read; rows[y] points at column `left`
// (a quarter turn may be given only the columns it reads).
void rotateRows(const uchar *const *rows, const QSize &sourceSize, double degrees, QRgb fill, int y0, int y1,
                uchar *out, qsizetype stride, int left = 0);
// The part of the source that rows [y0, y1) of the result read: a strip of
// columns for a quarter turn, else full rows.
QRect rotateSourceRect(const QSize &sourceSize, double degrees, int y0, int y1);
// Its rows, [first, last].
std::pair<int, int> rotateSourceRows(const QSize &sourceSize, double degrees, int y0, int y1);

// In place: mirror left-right / upside down.
void flipHorizontal(QImage &picture);
void flipVertical(QImage &picture);

// The part of the picture inside `rect` (clipped to the picture); a null
// picture when nothing is left.
QImage crop(const QImage &picture, const QRect &rect);

// A width × height canvas filled with `fill`, the old picture centred on it
// at ((width - w) / 2, (height - h) / 2), divisions truncating toward zero; a
// smaller canvas crops the centre. Null for a non-positive size.
QImage resizeCanvas(const QImage &picture, int width, int height, QRgb fill);

// In place: every pixel becomes `color` (alpha used on 32-bit pictures).
void fill(QImage &picture, QRgb color);

} // namespace platform::raster

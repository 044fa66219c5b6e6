#pragma once
// Pictures and hand-made files for the codec tests.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace codectest {

// A small picture of six flat colours (exact in every lossless format, GIF included).
QImage flatColours(int w, int h);
// The same with a transparent quarter and a half-transparent strip (ARGB32).
QImage withAlpha(int w, int h);
// A smooth gradient photo (RGB888) that JPEG keeps close.
QImage smoothPhoto(int w, int h);

// Photoshop composite, built byte by byte. `channels` planes of `depth` (8 or 16)
// bits, mode 1 (grey) or 3 (RGB); sample(c, x, y) gives an 8-bit value (16-bit
// files repeat it in both bytes).
QByteArray makePsd(int w, int h, int mode, int channels, int depth, bool rle, int (*sample)(int c, int x, int y));

// Files that only declare a size, for the limit checks.
QByteArray jpegHeaderDeclaring(int w, int h);
QByteArray pngHeaderDeclaring(std::uint32_t w, std::uint32_t h);
QByteArray pcxHeaderDeclaring(int w, int h);
QByteArray psdHeaderDeclaring(std::uint32_t w, std::uint32_t h);
QByteArray bmpHeaderDeclaring(std::int32_t w, std::int32_t h);
QByteArray gifHeaderDeclaring(int w, int h);
QByteArray tgaHeaderDeclaring(int w, int h);
// `compression` is TIFF's code: 1 none, 8 Deflate.
QByteArray tiffHeaderDeclaring(std::uint32_t w, std::uint32_t h, int compression = 1);
// An RLE8 BMP with a full palette whose data is the end-of-picture code alone.
QByteArray bmpRleEndingAtOnce(std::int32_t w, std::int32_t h);
QByteArray wbmpHeaderDeclaring(std::uint32_t w, std::uint32_t h);

void put16le(QByteArray &b, int v);
void put32le(QByteArray &b, std::uint32_t v);
void put16be(QByteArray &b, int v);
void put32be(QByteArray &b, std::uint32_t v);

} // namespace codectest

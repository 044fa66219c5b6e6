#pragma once
// TPixels: the mosaic's colour raster. It holds width × height source pixels at a
// scale s (1..4): every source pixel is stored as an s × s block of 3-byte pixels in
// blue-green-red order, so the stored raster is s·width × s·height. It knows nothing
// of outlines or regions; the mosaic paints it and writes it back into a photo.
#include "MosaicBuffer.h"

#include <QImage>
#include <cstdint>

namespace editing {

class TPixels {
public:
    TPixels() = default;

    // Scale 0 (or less) is taken as 1, values above 4 as 4.
    static int normalScale(int scale);

    // Sets the size in source pixels and the scale, and fills every stored byte with `fill`.
    void setSize(int width, int height, int scale, std::uint8_t fill);

    // Copies a picture (any format, read as 24-bit RGB) at the given scale: the rows are
    // taken as they are, then every pixel is repeated into its s × s block.
    void load(const QImage &picture, int scale = 1);

    // Writes a source pixel, i.e. its whole s × s block; ignored outside the raster.
    void setPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // A stored pixel (stored coordinates, 0 ≤ sx < storedWidth()): three bytes blue, green, red.
    const std::uint8_t *storedPixel(int sx, int sy) const
    {
        return m_bytes.data() + rowOffset(sy) + 3 * std::size_t(sx);
    }
    std::uint8_t *storedRow(int sy) { return m_bytes.data() + rowOffset(sy); }
    const std::uint8_t *storedRow(int sy) const { return m_bytes.data() + rowOffset(sy); }

    // A Format_RGB888 picture of width × height. At scale 1 the rows are copied; at a
    // larger scale the raster is first reduced with smoothing (reducedPixel below).
    QImage toPicture() const;
    // Same, written into `picture` (which becomes Format_RGB888 of width × height).
    void writeTo(QImage &picture) const { picture = toPicture(); }

    // The smoothing reduction: B(x, y) is the per-channel integer average of the source
    // pixels (x, y), (x+1, y), (x, y+1), (x+1, y+1), each read at its block's top-left
    // stored pixel. The reduced picture is B(x, y) for x ≤ width−3, y ≤ height−2; the last
    // two columns repeat B(width−3, y) and the last row repeats row height−2. A raster
    // narrower than 3 or lower than 2 pixels is too small to smooth and is sampled as it is.
    // Only one stored pixel of each block is read, so a raster at scale 1 gives the same
    // picture as the same pixels painted in flat blocks at a larger scale.
    QImage reducedPicture() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int scale() const { return m_scale; }
    int storedWidth() const { return m_width * m_scale; }
    int storedHeight() const { return m_height * m_scale; }
    std::size_t storedStride() const { return 3 * std::size_t(storedWidth()); }

private:
    std::size_t rowOffset(int sy) const { return std::size_t(sy) * storedStride(); }
    // Fills the blocks of rows [y0, y1) from their top-left stored pixels.
    void spreadBlocks(int y0, int y1);

    int m_width = 0;
    int m_height = 0;
    int m_scale = 1;
    detail::Buffer<std::uint8_t> m_bytes; // storedHeight() rows of storedStride() bytes
};

} // namespace editing

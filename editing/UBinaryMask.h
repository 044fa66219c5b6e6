#pragma once
// TBinaryMask: one byte per pixel, 0 for an outline pixel and any other value for the
// inside of a mosaic cell. Besides single pixels it draws the thick lines of the cell
// outlines; everything outside the mask is ignored, so lines may run off its edges.
#include "MosaicBuffer.h"

#include <cstdint>

namespace editing {

class TBinaryMask {
public:
    static constexpr std::uint8_t kOutline = 0;
    static constexpr std::uint8_t kInside = 1;

    TBinaryMask() = default;

    void setSize(int width, int height, std::uint8_t fill);

    void setPixel(int x, int y, std::uint8_t value)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_bytes[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = value;
    }
    // Only inside the mask.
    std::uint8_t pixel(int x, int y) const { return m_bytes[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }

    // Sets the rectangle [x0, x1] × [y0, y1] (inclusive, clipped to the mask) to `value`.
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t value);

    // Draws an outline line of width b from (x0, y0) to (x1, y1). With f = b div 2 and
    // c = (b − 1) div 2 (truncating toward zero) a square from (x − c, y − c) to (x + f, y + f)
    // is set at both ends; between them a vertical line sets the columns x − c … x + f, a flat
    // line (|dy| < |dx|) sets rows Y − c … Y + f in each column x_left + c … x_right − c, and a
    // steep one sets columns X − c … X + f in each row y_top + c … y_bottom − c, the running
    // coordinate starting at the first end point's and growing by the slope per step, rounded
    // halves to even. Width 0 draws like width 1.
    void drawThickLine(int x0, int y0, int x1, int y1, int b, std::uint8_t value = kOutline);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint8_t *data() { return m_bytes.data(); }
    const std::uint8_t *data() const { return m_bytes.data(); }

private:
    int m_width = 0;
    int m_height = 0;
    detail::Buffer<std::uint8_t> m_bytes; // rows of width bytes
};

} // namespace editing

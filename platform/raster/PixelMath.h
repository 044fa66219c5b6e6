#pragma once
// Small integer helpers shared by the raster operations' inner loops.
#include <algorithm>
#include <cstdint>

namespace platform::raster {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 × 255 (+ a little).
constexpr unsigned div255(unsigned x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

constexpr std::uint8_t clamp8(int v)
{
    return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

} // namespace platform::raster

#pragma once
// TIndexMask: one 32-bit region label per pixel of the mosaic; 0 means no region (an
// outline pixel). The labelling that fills it lives with the mosaic (Mosaic.h).
#include "MosaicBuffer.h"

#include <cstdint>

namespace editing {

class TIndexMask {
public:
    TIndexMask() = default;

    void setSize(int width, int height, std::int32_t fill);

    std::int32_t value(int x, int y) const { return m_labels[index(x, y)]; }
    void setValue(int x, int y, std::int32_t label) { m_labels[index(x, y)] = label; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::int32_t *data() { return m_labels.data(); }
    const std::int32_t *data() const { return m_labels.data(); }
    std::int32_t *row(int y) { return m_labels.data() + std::size_t(y) * std::size_t(m_width); }
    const std::int32_t *row(int y) const { return m_labels.data() + std::size_t(y) * std::size_t(m_width); }

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + std::size_t(x); }

    int m_width = 0;
    int m_height = 0;
    detail::Buffer<std::int32_t> m_labels; // rows of width labels
};

} // namespace editing

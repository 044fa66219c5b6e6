#include "UIndexMask.h"

#include <algorithm>

namespace editing {

void TIndexMask::setSize(int width, int height, std::int32_t fill)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    detail::assignParallel(m_labels, std::size_t(m_width) * std::size_t(m_height), fill);
}

} // namespace editing

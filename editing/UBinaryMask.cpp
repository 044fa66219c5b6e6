#include "UBinaryMask.h"

#include "platform/Arith.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace editing {

void TBinaryMask::setSize(int width, int height, std::uint8_t fill)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    detail::assignParallel(m_bytes, std::size_t(m_width) * std::size_t(m_height), fill);
}

void TBinaryMask::fillRect(int x0, int y0, int x1, int y1, std::uint8_t value)
{
    if (x0 == x1 && y0 == y1) { // the common case of thin lines
        if (x0 >= 0 && y0 >= 0 && x0 < m_width && y0 < m_height)
            m_bytes[std::size_t(y0) * std::size_t(m_width) + std::size_t(x0)] = value;
        return;
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width - 1);
    y1 = std::min(y1, m_height - 1);
    if (x0 > x1 || y0 > y1)
        return;
    for (int y = y0; y <= y1; ++y)
        std::memset(m_bytes.data() + std::size_t(y) * std::size_t(m_width) + std::size_t(x0), value,
                    std::size_t(x1 - x0 + 1));
}

void TBinaryMask::drawThickLine(int x0, int y0, int x1, int y1, int b, std::uint8_t value)
{
    b = std::max(b, 0);
    const int f = platform::divTrunc(b, 2);
    const int c = platform::divTrunc(b - 1, 2); // 0 for widths 0 and 1

    fillRect(x0 - c, y0 - c, x0 + f, y0 + f, value);
    fillRect(x1 - c, y1 - c, x1 + f, y1 + f, value);

    if (x0 == x1) {
        fillRect(x0 - c, std::min(y0, y1) - c, x0 + f, std::max(y0, y1) + f, value);
        return;
    }

    if (std::abs(y1 - y0) < std::abs(x1 - x0)) {
        int xl = x0, yl = y0, xr = x1, yr = y1;
        if (xr < xl) {
            std::swap(xl, xr);
            std::swap(yl, yr);
        }
        const double t = double(yr - yl) / double(xr - xl);
        const double u = yl - xl * t;
        double y = t * xl + u;
        for (int x = xl + c; x <= xr - c; ++x) {
            const int yy = platform::roundi(y);
            fillRect(x, yy - c, x, yy + f, value);
            y += t;
        }
    } else {
        int xt = x0, yt = y0, xb = x1, yb = y1;
        if (yb < yt) {
            std::swap(xt, xb);
            std::swap(yt, yb);
        }
        const double o = double(xb - xt) / double(yb - yt);
        const double r = xt - o * yt;
        double x = o * yt + r;
        for (int y = yt + c; y <= yb - c; ++y) {
            const int xx = platform::roundi(x);
            fillRect(xx - c, y, xx + f, y, value);
            x += o;
        }
    }
}

} // namespace editing

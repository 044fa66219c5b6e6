#include "UPixels.h"

#include "platform/raster/Parallel.h"

#include <algorithm>
#include <cstring>

namespace editing {

int TPixels::normalScale(int scale)
{
    return std::clamp(scale, 1, 4);
}

void TPixels::setSize(int width, int height, int scale, std::uint8_t fill)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_scale = normalScale(scale);
    detail::assignParallel(m_bytes, storedStride() * std::size_t(storedHeight()), fill);
}

void TPixels::load(const QImage &picture, int scale)
{
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    m_width = rgb.width();
    m_height = rgb.height();
    m_scale = normalScale(scale);
    m_bytes.resize(storedStride() * std::size_t(storedHeight()));
    const int s = m_scale;
    platform::parallelRows(m_height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar *src = rgb.constScanLine(y);
            std::uint8_t *dst = storedRow(y * s);
            for (int x = 0; x < m_width; ++x, src += 3) {
                for (int k = 0; k < s; ++k, dst += 3) {
                    dst[0] = src[2];
                    dst[1] = src[1];
                    dst[2] = src[0];
                }
            }
        }
        spreadBlocks(y0, y1);
    });
}

void TPixels::spreadBlocks(int y0, int y1)
{
    if (m_scale == 1)
        return;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t *first = storedRow(y * m_scale);
        for (int k = 1; k < m_scale; ++k)
            std::memcpy(storedRow(y * m_scale + k), first, storedStride());
    }
}

void TPixels::setPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    for (int ky = 0; ky < m_scale; ++ky) {
        std::uint8_t *p = storedRow(y * m_scale + ky) + 3 * std::size_t(x) * std::size_t(m_scale);
        for (int kx = 0; kx < m_scale; ++kx, p += 3) {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
}

QImage TPixels::toPicture() const
{
    if (m_scale > 1)
        return reducedPicture();
    QImage out(m_width, m_height, QImage::Format_RGB888);
    if (out.isNull())
        return out;
    uchar *bits = out.bits(); // detached once, before the threads write rows
    const qsizetype bpl = out.bytesPerLine();
    platform::parallelRows(m_height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t *src = storedRow(y);
            uchar *dst = bits + y * bpl;
            for (int x = 0; x < m_width; ++x, src += 3, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        }
    });
    return out;
}

QImage TPixels::reducedPicture() const
{
    QImage out(m_width, m_height, QImage::Format_RGB888);
    if (out.isNull())
        return out;
    const int s = m_scale;
    const std::size_t step = 3 * std::size_t(s); // one source pixel along a stored row
    const bool tooSmall = m_width < 3 || m_height < 2;
    uchar *bits = out.bits(); // detached once, before the threads write rows
    const qsizetype bpl = out.bytesPerLine();
    platform::parallelRows(m_height, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            uchar *dst = bits + y * bpl;
            if (tooSmall) {
                const std::uint8_t *src = storedRow(y * s);
                for (int x = 0; x < m_width; ++x, src += step, dst += 3) {
                    dst[0] = src[2];
                    dst[1] = src[1];
                    dst[2] = src[0];
                }
                continue;
            }
            const int by = std::min(y, m_height - 2);
            const std::uint8_t *top = storedRow(by * s);
            const std::uint8_t *bottom = storedRow((by + 1) * s);
            const int last = m_width - 3; // columns past it repeat it
            for (int x = 0; x < m_width; ++x, dst += 3) {
                const std::uint8_t *a = top + std::size_t(std::min(x, last)) * step;
                const std::uint8_t *b = bottom + std::size_t(std::min(x, last)) * step;
                dst[0] = uchar((a[2] + a[step + 2] + b[2] + b[step + 2]) / 4); // red
                dst[1] = uchar((a[1] + a[step + 1] + b[1] + b[step + 1]) / 4);
                dst[2] = uchar((a[0] + a[step + 0] + b[0] + b[step + 0]) / 4); // blue
            }
        }
    });
    return out;
}

} // namespace editing

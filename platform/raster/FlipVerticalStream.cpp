#include "FlipVerticalStream.h"

#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform::raster {

namespace {
constexpr qsizetype kBandBytes = qsizetype(4) << 20;
} // namespace

FlipVerticalStream::FlipVerticalStream(int width, int height, int band, qint64 memoryBytes)
    : m_width(width), m_height(height)
{
    const qsizetype rowBytes = std::max<qsizetype>(1, qsizetype(width) * 3);
    m_band =
        std::clamp(band > 0 ? band : int(std::min<qsizetype>(kBandBytes / rowBytes, height)), 1, std::max(1, height));
    const qint64 sourceBytes = qint64(rowBytes) * height;
    if (sourceBytes > memoryBytes && height > 1) {
        m_file = std::make_unique<UnnamedFile>(sourceBytes);
        if (!*m_file)
            m_file.reset();
    }
}

void FlipVerticalStream::push(const uchar *rows, qsizetype stride, int count,
                              const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_height - m_in);
    if (count <= 0)
        return;
    if (m_file && !spill(rows, stride, count))
        keepInMemory();
    if (m_file) {
        m_in += count;
        if (m_in == m_height && !giveFromFile(m_file->fd(), 0, qsizetype(m_width) * 3, take))
            m_lost = true;
        return;
    }
    const qsizetype rowBytes = qsizetype(m_width) * 3;
    std::vector<uchar> copy(size_t(rowBytes) * size_t(count));
    for (int r = 0; r < count; ++r)
        std::memcpy(copy.data() + r * rowBytes, rows + r * stride, size_t(rowBytes));
    hold(std::move(copy), rowBytes, count, take);
}

std::vector<uchar> FlipVerticalStream::pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                                const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_height - m_in);
    if (m_file || count <= 0) {
        push(band.data(), stride, count, take);
        return band;
    }
    hold(std::move(band), stride, count, take);
    return {};
}

// Writes rows [m_in, m_in + count) to the file; false when it failed.
bool FlipVerticalStream::spill(const uchar *rows, qsizetype stride, int count)
{
    const qsizetype rowBytes = qsizetype(m_width) * 3;
    const qint64 at = qint64(m_in) * rowBytes;
    if (stride == rowBytes)
        return writeFileAt(m_file->fd(), rows, qint64(rowBytes) * count, at);
    for (int r = 0; r < count; ++r)
        if (!writeFileAt(m_file->fd(), rows + r * stride, rowBytes, at + qint64(r) * rowBytes))
            return false;
    return true;
}

// The file failed (a full disk): the rows written so far come back into memory,
// and the rest stay there too.
void FlipVerticalStream::keepInMemory()
{
    const qsizetype rowBytes = qsizetype(m_width) * 3;
    std::vector<uchar> all(size_t(rowBytes) * size_t(m_in));
    if (!readFileAt(m_file->fd(), all.data(), qint64(all.size()), 0))
        m_lost = true;
    m_file.reset();
    if (m_in > 0)
        m_held.push_back({std::move(all), rowBytes, m_in});
}

// Keeps the rows; after the last one, gives every row out bottom-up, letting
// each band go once its top row is out.
void FlipVerticalStream::hold(std::vector<uchar> rows, qsizetype stride, int count,
                              const std::function<void(const uchar *)> &take)
{
    m_held.push_back({std::move(rows), stride, count});
    m_in += count;
    if (m_in < m_height || m_lost)
        return;
    for (; !m_held.empty(); m_held.pop_back()) {
        const HeldRows &b = m_held.back();
        for (int r = b.count - 1; r >= 0; --r)
            take(b.bytes.data() + r * b.stride);
    }
}

bool FlipVerticalStream::pushFromFile(int fd, qint64 offset, qsizetype rowBytes,
                                      const std::function<void(const uchar *row)> &take)
{
    if (m_in > 0)
        return false;
    m_file.reset(); // the source is a file of rows already
    if (!giveFromFile(fd, offset, rowBytes, take))
        return false;
    m_in = m_height;
    return true;
}

// Reads the rows back a band at a time from the bottom and gives them out.
bool FlipVerticalStream::giveFromFile(int fd, qint64 offset, qsizetype rowBytes,
                                      const std::function<void(const uchar *)> &take)
{
    const qsizetype pixelBytes = qsizetype(m_width) * 3;
    std::vector<uchar> band(size_t(rowBytes) * size_t(m_band));
    for (int end = m_height; end > 0;) {
        const int first = std::max(0, end - m_band), count = end - first;
        std::atomic<bool> whole{true};
        // Rows are read a piece each on several threads: a copy out of the
        // system's cache runs faster spread over the cores.
        parallelRows(
            count,
            [&](int r0, int r1) {
                const qint64 size = qint64(r1 - r0 - 1) * rowBytes + pixelBytes;
                if (!readFileAt(fd, band.data() + r0 * rowBytes, size, offset + qint64(first + r0) * rowBytes))
                    whole = false;
            },
            32);
        if (!whole)
            return false;
        for (int r = count - 1; r >= 0; --r)
            take(band.data() + r * rowBytes);
        end = first;
    }
    return true;
}

} // namespace platform::raster

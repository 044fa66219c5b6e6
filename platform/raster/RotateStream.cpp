#include "RotateStream.h"

#include "Geometry.h"
#include "Parallel.h"
#include "RowFiles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace platform::raster {

namespace {
// Rows of the result made at once: enough to keep the cores busy, few enough to stay a band.
constexpr qsizetype kBandBytes = qsizetype(8) << 20;
constexpr int kMinBandRows = 32, kMaxBandRows = 1024;
constexpr int kPendingRows = 128; // source rows gathered before they are written out

bool isWholeTurn(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    return std::abs(a / 90.0 - std::round(a / 90.0)) < 1e-9 && std::lround(a / 90.0) % 4 != 0;
}

} // namespace

RotateStream::RotateStream(int width, int height, double degrees, QRgb fill, int band)
    : m_sourceSize(width, height), m_degrees(degrees), m_fill(fill), m_size(rotatedSize(QSize(width, height), degrees)),
      m_outStride((qsizetype(m_size.width()) * 3 + 3) & ~qsizetype(3)), m_pointers(size_t(std::max(0, height)), nullptr)
{
    m_band = band > 0 ? band : int(std::clamp<qsizetype>(kBandBytes / m_outStride, kMinBandRows, kMaxBandRows));
    m_band = std::clamp(m_band, 1, std::max(1, m_size.height()));
    const qint64 sourceBytes = qint64(width) * height * 3;
    // A quarter or half turn keeps its source in a file, where the disk has room for it.
    if (!isWholeTurn(degrees) || height <= 1)
        return;
    auto file = std::make_unique<UnnamedFile>(sourceBytes);
    if (!*file)
        return;
    m_file = std::move(file);
    qint64 offset = 0;
    for (int y = 0; y < m_size.height(); y += m_band) {
        const QRect piece = rotateSourceRect(m_sourceSize, degrees, y, std::min(m_size.height(), y + m_band));
        const bool rowsOnly = piece.width() == width; // a half turn's piece is whole rows: one piece will do
        if (rowsOnly && !m_pieces.empty())
            break;
        m_pieces.push_back(rowsOnly ? QRect(0, 0, width, height) : piece);
        m_offsets.push_back(offset);
        offset += qint64(m_pieces.back().width()) * height * 3;
    }
    m_pending.resize(size_t(width) * 3 * kPendingRows);
}

RotateStream::~RotateStream() = default;

bool RotateStream::isQuarterOrHalf() const
{
    return isWholeTurn(m_degrees) && m_sourceSize.height() > 1;
}

bool RotateStream::pushFromFile(int fd, qint64 offset, qsizetype rowBytes,
                                const std::function<void(const uchar *row)> &take)
{
    if (!isQuarterOrHalf() || m_in > 0)
        return false;
    m_file.reset(); // the source file is the strips already
    std::vector<uchar>().swap(m_pending);
    const bool whole = emitBands(
        [&](const QRect &need, std::vector<uchar> &part, QRect &rect, qsizetype &partRow) {
            partRow = qsizetype(need.width()) * 3;
            rect = need;
            part.resize(size_t(partRow) * size_t(need.height()));
            std::atomic<bool> read{true};
            // Many short reads, one a source row: spread over the cores.
            parallelRows(
                need.height(),
                [&](int r0, int r1) {
                    for (int r = r0; r < r1 && read; ++r) {
                        uchar *dst = part.data() + qsizetype(r) * partRow;
                        const qint64 at = offset + qint64(need.top() + r) * rowBytes + qint64(need.left()) * 3;
                        if (!readFileAt(fd, dst, partRow, at))
                            read = false; // the file shrank while being read
                    }
                },
                64);
            return bool(read);
        },
        take);
    if (!whole)
        return false;
    m_in = m_sourceSize.height();
    return true;
}

void RotateStream::push(const uchar *rows, qsizetype stride, int count,
                        const std::function<void(const uchar *row)> &take)
{
    const size_t rowBytes = size_t(m_sourceSize.width()) * 3;
    count = std::min(count, m_sourceSize.height() - m_in);
    int i = 0;
    for (; i < count && m_file; ++i) {
        std::memcpy(m_pending.data() + size_t(m_pendingRows++) * rowBytes, rows + i * stride, rowBytes);
        ++m_in;
        if ((m_pendingRows == kPendingRows || m_in == m_sourceSize.height()) && !spillPending())
            keepInMemory();
        if (m_file && m_in == m_sourceSize.height())
            emitFromFile(take);
    }
    if (i == count) {
        if (!m_file)
            emitReady(take); // the file failed: what its rows complete is made from memory
        return;
    }
    std::vector<uchar> copy;
    if (!m_spare.empty()) {
        copy.swap(m_spare.back());
        m_spare.pop_back();
    }
    copy.resize(rowBytes * size_t(count - i));
    for (int k = i; k < count; ++k)
        std::memcpy(copy.data() + size_t(k - i) * rowBytes, rows + k * stride, rowBytes);
    hold(std::move(copy), qsizetype(rowBytes), count - i, take);
}

std::vector<uchar> RotateStream::pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                          const std::function<void(const uchar *row)> &take)
{
    count = std::min(count, m_sourceSize.height() - m_in);
    if (m_file || count <= 0) {
        push(band.data(), stride, count, take);
        return band;
    }
    hold(std::move(band), stride, count, take);
    std::vector<uchar> reusable;
    if (!m_spare.empty()) {
        reusable.swap(m_spare.back());
        m_spare.pop_back();
    }
    return reusable;
}

// Keeps `count` source rows where they are, in `rows`, and makes what they complete.
void RotateStream::hold(std::vector<uchar> rows, qsizetype stride, int count,
                        const std::function<void(const uchar *)> &take)
{
    for (int k = 0; k < count; ++k)
        m_pointers[size_t(m_in + k)] = rows.data() + k * stride;
    m_in += count;
    m_held.push_back({std::move(rows), m_in});
    emitReady(take);
}

// Writes the gathered rows into every piece: the columns each piece holds.
bool RotateStream::spillPending()
{
    const int w = m_sourceSize.width();
    std::vector<uchar> gathered;
    for (size_t k = 0; k < m_pieces.size(); ++k) {
        const QRect &piece = m_pieces[k];
        const qint64 pieceRow = qint64(piece.width()) * 3;
        const uchar *data = m_pending.data();
        if (piece.width() != w) {
            gathered.resize(size_t(pieceRow) * size_t(m_pendingRows));
            for (int r = 0; r < m_pendingRows; ++r)
                std::memcpy(gathered.data() + r * pieceRow, m_pending.data() + size_t(r) * w * 3 + piece.left() * 3,
                            size_t(pieceRow));
            data = gathered.data();
        }
        if (!writeFileAt(m_file->fd(), data, pieceRow * m_pendingRows, m_offsets[k] + pieceRow * m_pendingFirst))
            return false;
    }
    m_pendingFirst += m_pendingRows;
    m_pendingRows = 0;
    return true;
}

// The file failed (a full disk): the rows written so far come back into memory,
// and the turn goes on there.
void RotateStream::keepInMemory()
{
    const qsizetype rowBytes = qsizetype(m_sourceSize.width()) * 3;
    std::vector<uchar> all(size_t(rowBytes) * size_t(m_in));
    for (int y = 0; y < m_in; ++y) {
        uchar *row = all.data() + y * rowBytes;
        if (y >= m_pendingFirst) {
            std::memcpy(row, m_pending.data() + size_t(y - m_pendingFirst) * size_t(rowBytes), size_t(rowBytes));
        } else {
            for (size_t k = 0; k < m_pieces.size(); ++k) {
                const qint64 pieceRow = qint64(m_pieces[k].width()) * 3;
                if (!readFileAt(m_file->fd(), row + m_pieces[k].left() * 3, pieceRow, m_offsets[k] + pieceRow * y))
                    std::fill(row, row + rowBytes, uchar(0)); // written and lost: nothing better is left
            }
        }
        m_pointers[size_t(y)] = row;
    }
    m_held.push_back({std::move(all), m_in});
    m_file.reset();
    std::vector<uchar>().swap(m_pending);
}

// Makes result rows [m_next, end) from `part`, the source's rect `rect` (rows
// `rowBytes` apart), and gives them out; `pointers` has a slot a source row.
void RotateStream::emitPart(const uchar *part, qsizetype rowBytes, const QRect &rect, int end,
                            std::vector<const uchar *> &pointers, const std::function<void(const uchar *)> &take)
{
    std::fill(pointers.begin(), pointers.end(), nullptr);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        pointers[size_t(y)] = part + (y - rect.top()) * rowBytes;
    rotateRows(pointers.data(), m_sourceSize, m_degrees, m_fill, m_next, end, m_out.data(), m_outStride, rect.left());
    for (int y = m_next; y < end; ++y)
        take(m_out.data() + (y - m_next) * m_outStride);
}

// Makes and gives out every band still to come, each from the part of the source
// `readPart` gives it (its rect, rows `partRow` apart); false when a read fails.
bool RotateStream::emitBands(const PartReader &readPart, const std::function<void(const uchar *)> &take)
{
    std::vector<uchar> part;
    std::vector<const uchar *> pointers(size_t(m_sourceSize.height()), nullptr);
    m_out.resize(size_t(m_outStride) * size_t(m_band));
    for (; m_next < height(); m_next = std::min(height(), m_next + m_band)) {
        const int end = std::min(height(), m_next + m_band);
        QRect rect;
        qsizetype partRow = 0;
        if (!readPart(rotateSourceRect(m_sourceSize, m_degrees, m_next, end), part, rect, partRow))
            return false;
        emitPart(part.data(), partRow, rect, end, pointers, take);
    }
    return true;
}

// Every source row is in the file: each band reads its piece back and is made from it.
void RotateStream::emitFromFile(const std::function<void(const uchar *)> &take)
{
    emitBands(
        [&](const QRect &need, std::vector<uchar> &part, QRect &rect, qsizetype &partRow) {
            const size_t k = m_pieces.size() == 1 ? 0 : size_t(m_next / m_band);
            const QRect &piece = m_pieces[k];
            partRow = qsizetype(piece.width()) * 3;
            rect = QRect(piece.left(), need.top(), piece.width(), need.height());
            part.resize(size_t(partRow) * size_t(need.height()));
            if (!readFileAt(m_file->fd(), part.data(), qint64(partRow) * need.height(),
                            m_offsets[k] + qint64(partRow) * need.top()))
                std::fill(part.begin(), part.end(), uchar(0)); // the file lost what was written: nothing better is left
            return true;
        },
        take);
}

// Makes and gives out every band whose source rows are in, then lets go of the
// source rows that no band still to come reads.
void RotateStream::emitReady(const std::function<void(const uchar *)> &take)
{
    bool emitted = false;
    while (m_next < height()) {
        const int end = std::min(height(), m_next + m_band);
        if (rotateSourceRows(m_sourceSize, m_degrees, m_next, end).second >= m_in)
            break;
        if (m_out.empty())
            m_out.resize(size_t(m_outStride) * size_t(m_band));
        rotateRows(m_pointers.data(), m_sourceSize, m_degrees, m_fill, m_next, end, m_out.data(), m_outStride);
        for (int y = m_next; y < end; ++y)
            take(m_out.data() + (y - m_next) * m_outStride);
        m_next = end;
        emitted = true;
    }
    if (!emitted)
        return;
    int needed = m_sourceSize.height();
    for (int y = m_next; y < height(); y += m_band)
        needed = std::min(needed, rotateSourceRows(m_sourceSize, m_degrees, y, std::min(height(), y + m_band)).first);
    for (; m_dropped < std::min(needed, m_in); ++m_dropped)
        m_pointers[size_t(m_dropped)] = nullptr;
    // A few bands let go are kept for the rows to come; the rest go back to the system.
    constexpr size_t kSpareBands = 4;
    for (; !m_held.empty() && m_held.front().end <= m_dropped; m_held.pop_front())
        if (m_spare.size() < kSpareBands)
            m_spare.push_back(std::move(m_held.front().bytes));
}

} // namespace platform::raster

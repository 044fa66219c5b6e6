#pragma once
// flipVertical (Geometry.h) on a picture that arrives a band of rows at a time.
// The first row out is the last row in, so every pushed row is kept until the
// last one is in; then the rows go out bottom-up. A small source is kept in
// memory (a band handed over as it is, not copied); a larger one goes into an
// unnamed file in the temporary folder (in memory after all where the folder has
// no room) and is read back a band at a time from the bottom. A source that is
// already a file of plain rows is read from it that way, with no copy at all.
#include "RowFiles.h"

#include <QtGlobal>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::raster {

class FlipVerticalStream {
public:
    static constexpr qint64 kMemoryBytes = qint64(128) << 20;
    // A width × height RGB888 source; `band`: rows read from a file at once, 0 for
    // about 4 MB of them; a source of more than `memoryBytes` goes to a file.
    FlipVerticalStream(int width, int height, int band = 0, qint64 memoryBytes = kMemoryBytes);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);
    // push for a band its caller is done with: kept as it is in memory (no buffer
    // given back), or written out and given back.
    std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                const std::function<void(const uchar *row)> &take);
    bool readsFile() const { return true; }
    // Every result row from the source in `fd` (row y at offset + y * rowBytes,
    // 3 bytes a pixel); false when the file is shorter than the source.
    bool pushFromFile(int fd, qint64 offset, qsizetype rowBytes, const std::function<void(const uchar *row)> &take);

private:
    bool giveFromFile(int fd, qint64 offset, qsizetype rowBytes, const std::function<void(const uchar *)> &take);
    bool spill(const uchar *rows, qsizetype stride, int count);
    void keepInMemory();
    void hold(std::vector<uchar> rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take);

    int m_width, m_height, m_band;
    struct HeldRows {
        std::vector<uchar> bytes;
        qsizetype stride;
        int count;
    };
    std::deque<HeldRows> m_held;         // the source rows in memory, in bands from the top
    std::unique_ptr<UnnamedFile> m_file; // or all of them here, packed
    bool m_lost = false;                 // rows written out could not be read back: none are given
    int m_in = 0;                        // source rows in
};

} // namespace platform::raster

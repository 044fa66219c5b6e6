#pragma once
// rotate (Geometry.h) on a picture that arrives a band of rows at a time: a band
// of the result is made as soon as the source it reads is in, and source rows no
// later band reads are let go. A turn by a small angle so keeps only the slanted
// part of the source its rows cross. A quarter or half turn, whose first row
// reads the last source row, puts the source in an unnamed file in the temporary
// folder, laid out as the strips the result's bands read, and reads one strip
// back a band at a time; where the folder has no room it keeps the source in
// memory. The bytes are rotate's. It does not read the picture's file; the
// banded jobs feed it.
#include <QImage>
#include <QRect>
#include <QRgb>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::raster {

class UnnamedFile;

class RotateStream {
public:
    // A width × height RGB888 source turned by `degrees` clockwise, corners `fill`;
    // `band`: rows of the result made at once, 0 for about 8 MB of them.
    RotateStream(int width, int height, double degrees, QRgb fill, int band = 0);
    ~RotateStream();
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // The next `count` source rows (3 bytes a pixel); `take` gets each finished row.
    void push(const uchar *rows, qsizetype stride, int count, const std::function<void(const uchar *row)> &take);
    // push for a band its caller is done with: the rows stay where they are, in the
    // band, instead of being copied. Gives back a buffer the caller may reuse (one of
    // an earlier band no later row needs), or none.
    std::vector<uchar> pushBand(std::vector<uchar> band, qsizetype stride, int count,
                                const std::function<void(const uchar *row)> &take);
    // A quarter or half turn reads the strips of a source that is already a
    // file of plain rows straight from it, with no copy of its own.
    bool readsFile() const { return isQuarterOrHalf(); }
    // Every result row from the source in `fd` (row y at offset + y * rowBytes,
    // 3 bytes a pixel); false when the file is shorter than the source.
    bool pushFromFile(int fd, qint64 offset, qsizetype rowBytes, const std::function<void(const uchar *row)> &take);

private:
    bool isQuarterOrHalf() const;
    void emitReady(const std::function<void(const uchar *)> &take);
    void emitPart(const uchar *part, qsizetype rowBytes, const QRect &rect, int end,
                  std::vector<const uchar *> &pointers, const std::function<void(const uchar *)> &take);
    void emitFromFile(const std::function<void(const uchar *)> &take);
    using PartReader =
        std::function<bool(const QRect &need, std::vector<uchar> &part, QRect &rect, qsizetype &partRow)>;
    bool emitBands(const PartReader &readPart, const std::function<void(const uchar *)> &take);
    bool spillPending();
    void keepInMemory();
    void hold(std::vector<uchar> rows, qsizetype stride, int count, const std::function<void(const uchar *)> &take);

    QSize m_sourceSize;
    double m_degrees;
    QRgb m_fill;
    QSize m_size;
    int m_band;
    qsizetype m_outStride;
    struct HeldRows {
        std::vector<uchar> bytes;
        int end; // source rows up to here point into bytes
    };
    std::deque<HeldRows> m_held;             // the source rows kept in memory, in bands
    std::vector<std::vector<uchar>> m_spare; // bands let go, for the next ones to come in
    std::vector<const uchar *> m_pointers;   // a source row each, for the turning
    std::vector<uchar> m_out;                // a band of the result
    int m_in = 0;                            // source rows in
    int m_next = 0;                          // the first result row not given out
    int m_dropped = 0;                       // source rows below it are let go

    // The temporary file of a quarter or half turn: piece k holds the source part
    // band k reads (rows of it one after another), from m_offsets[k].
    std::unique_ptr<UnnamedFile> m_file;
    std::vector<QRect> m_pieces;
    std::vector<qint64> m_offsets;
    std::vector<uchar> m_pending; // source rows not yet written, packed
    int m_pendingFirst = 0, m_pendingRows = 0;
};

} // namespace platform::raster

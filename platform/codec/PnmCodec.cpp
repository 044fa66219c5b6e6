// Binary PGM (P5) and PPM (P6), our own: rows go straight between the file's
// bytes and the picture, with no intermediate picture or whole-file buffer on
// writing. Plain PBM (P1) is ours too: its digits need no spaces between them.
// Plain PGM/PPM and binary PBM stay with Qt's reader and writer.
#include "platform/codec/CodecCommon.h"

#include <QFile>
#include <QIODevice>
#include <QRect>

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::codec {

namespace {

// Moves `p` past whitespace and comments; true when another character follows.
bool skipSpace(const char *d, qsizetype size, qsizetype &p)
{
    for (;;) {
        while (p < size && std::isspace(uchar(d[p])))
            ++p;
        if (p < size && d[p] == '#') {
            while (p < size && d[p] != '\n' && d[p] != '\r')
                ++p;
            continue;
        }
        return p < size;
    }
}

struct PnmHeader {
    char kind = 0;
    std::int64_t width = 0, height = 0, maxval = 0;
    std::int64_t dataOffset = 0;
};

// Parses "P5"/"P6", width, height, maxval (comments allowed between them) and the
// single whitespace byte that ends the header. Returns an error cause or empty.
// `bytes` may be the start of a file of `totalSize` bytes; `incomplete` is set when
// the header runs past that start (the caller then reads the whole file).
QString parseHeader(const QByteArray &bytes, std::int64_t totalSize, PnmHeader &h, bool *incomplete = nullptr)
{
    const qsizetype size = bytes.size();
    if (incomplete)
        *incomplete = false;
    const char *d = bytes.constData();
    if (size < 3 || d[0] != 'P' || (d[1] != '5' && d[1] != '6'))
        return corruptText(QStringLiteral("нет подписи PNM"));
    h.kind = d[1];
    qsizetype p = 2;
    auto number = [&](std::int64_t *out) { return readPnmNumber(d, size, p, out); };
    const bool parsed = number(&h.width) && number(&h.height) && number(&h.maxval);
    if (p >= size && size < totalSize) {
        if (incomplete)
            *incomplete = true;
        return truncatedText();
    }
    if (!parsed)
        return p >= size ? truncatedText() : corruptText(QStringLiteral("неверный заголовок PNM"));
    if (p >= size)
        return truncatedText();
    if (!std::isspace(uchar(d[p])))
        return corruptText(QStringLiteral("неверный заголовок PNM"));
    h.dataOffset = p + 1;
    if (h.maxval <= 0 || h.maxval > 65535)
        return corruptText(QStringLiteral("неверное наибольшее значение PNM (%1)").arg(h.maxval));
    const QString sizeError = checkPictureSize(h.width, h.height);
    if (!sizeError.isEmpty())
        return sizeError;
    // Sizes are within the limits now: the product cannot overflow 64 bits.
    const std::int64_t need = h.width * h.height * (h.kind == '6' ? 3 : 1) * (h.maxval > 255 ? 2 : 1);
    if (h.dataOffset + need > totalSize)
        return truncatedText();
    return {};
}

// Samples above maxval are out of range in a damaged file; they read as full scale.
std::array<uchar, 256> scaleTable8(int maxval)
{
    std::array<uchar, 256> t{};
    for (int v = 0; v < 256; ++v)
        t[v] = uchar(v >= maxval ? 255 : (v * 255 + maxval / 2) / maxval);
    return t;
}

inline uchar scale16(unsigned v, unsigned maxval)
{
    return uchar(v >= maxval ? 255 : (v * 255 + maxval / 2) / maxval);
}

// One row of the file (samples of 1 or 2 bytes) into one RGB888 row of the picture.
void convertRow(const PnmHeader &h, const std::array<uchar, 256> &table, const uchar *src, uchar *out)
{
    const unsigned maxval = unsigned(h.maxval);
    const bool wide = maxval > 255;
    const qsizetype w = qsizetype(h.width);
    const qsizetype samplesPerRow = w * (h.kind == '6' ? 3 : 1);
    if (h.kind == '6' && !wide && maxval == 255) {
        std::memcpy(out, src, size_t(samplesPerRow));
    } else if (h.kind == '6' && !wide) {
        for (qsizetype i = 0; i < samplesPerRow; ++i)
            out[i] = table[src[i]];
    } else if (h.kind == '6') {
        for (qsizetype i = 0; i < samplesPerRow; ++i)
            out[i] = scale16(unsigned(src[2 * i]) << 8 | src[2 * i + 1], maxval);
    } else {
        for (qsizetype x = 0; x < w; ++x) {
            const uchar g = wide ? scale16(unsigned(src[2 * x]) << 8 | src[2 * x + 1], maxval) : table[src[x]];
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = g;
        }
    }
}

qsizetype fileRowBytes(const PnmHeader &h)
{
    return qsizetype(h.width) * (h.kind == '6' ? 3 : 1) * (h.maxval > 255 ? 2 : 1);
}

} // namespace

bool readPnmNumber(const char *d, qsizetype size, qsizetype &p, std::int64_t *out)
{
    skipSpace(d, size, p);
    std::int64_t v = 0;
    int digits = 0;
    while (p < size && std::isdigit(uchar(d[p]))) {
        if (++digits > 11)
            return false;
        v = v * 10 + (d[p++] - '0');
    }
    *out = v;
    return digits > 0;
}

bool isBinaryPnm(const QByteArray &data)
{
    return data.size() >= 2 && data[0] == 'P' && (data[1] == '5' || data[1] == '6');
}

DecodeResult decodePnm(const QByteArray &data)
{
    PnmHeader h;
    const QString error = parseHeader(data, data.size(), h);
    if (!error.isEmpty())
        return fail(error);
    const int w = int(h.width), height = int(h.height);
    // Every row is written below before success is reported.
    QImage image = allocPicture(w, height, QImage::Format_RGB888, 0xff000000, false);
    if (image.isNull())
        return fail(noMemoryText());
    const std::array<uchar, 256> table = scaleTable8(h.maxval > 255 ? 255 : int(h.maxval));
    const uchar *src = reinterpret_cast<const uchar *>(data.constData()) + h.dataOffset;
    const qsizetype srcRow = fileRowBytes(h);
    for (int y = 0; y < height; ++y, src += srcRow)
        convertRow(h, table, src, image.scanLine(y));
    return {std::move(image), {}};
}

DecodeResult decodePnmFile(QIODevice &file, std::int64_t fileSize, bool *handled)
{
    return decodePnmFileRect(file, fileSize, QRect(), handled);
}

DecodeResult decodePnmFileRect(QIODevice &file, std::int64_t fileSize, const QRect &rect, bool *handled)
{
    *handled = false;
    const QByteArray head = file.peek(4096);
    PnmHeader h;
    bool incomplete = false;
    const QString error = parseHeader(head, fileSize, h, &incomplete);
    if (incomplete)
        return {};
    if (!error.isEmpty()) {
        *handled = true;
        return fail(error);
    }
    const QRect whole(0, 0, int(h.width), int(h.height));
    const QRect kept = rect.isNull() ? whole : rect.intersected(whole);
    if (kept.isEmpty())
        return {};
    *handled = true;
    QImage image = allocPicture(kept.width(), kept.height(), QImage::Format_RGB888, 0xff000000, false);
    if (image.isNull())
        return fail(noMemoryText());
    const qsizetype srcRow = fileRowBytes(h);
    // Only the kept rows are read: the file's rows have one length, so the first is found by seeking.
    if (!file.seek(h.dataOffset + srcRow * kept.top()))
        return fail(truncatedText());
    const bool direct = h.kind == '6' && h.maxval == 255;
    const bool wholeRows = kept.width() == whole.width();
    if (direct && wholeRows && image.bytesPerLine() == srcRow) {
        // Rows without padding: the file's data is the picture's memory, read in large pieces.
        const qsizetype total = srcRow * kept.height();
        char *dst = reinterpret_cast<char *>(image.bits());
        for (qsizetype done = 0; done < total;) {
            const qint64 n = file.read(dst + done, std::min<qsizetype>(total - done, qsizetype(8) << 20));
            if (n <= 0)
                return fail(truncatedText()); // the file shrank while being read
            done += n;
        }
        return {std::move(image), {}};
    }
    const std::array<uchar, 256> table = scaleTable8(h.maxval > 255 ? 255 : int(h.maxval));
    const bool inPlace = direct && wholeRows;
    std::vector<uchar> row(inPlace ? 0 : size_t(srcRow));
    std::vector<uchar> converted(direct || wholeRows ? 0 : size_t(whole.width()) * 3);
    const size_t keptBytes = size_t(kept.width()) * 3, leftBytes = size_t(kept.left()) * 3;
    for (int y = 0; y < kept.height(); ++y) {
        uchar *target = inPlace ? image.scanLine(y) : row.data();
        if (file.read(reinterpret_cast<char *>(target), srcRow) != srcRow)
            return fail(truncatedText());
        if (inPlace)
            continue;
        if (direct) {
            std::memcpy(image.scanLine(y), target + leftBytes, keptBytes);
        } else if (wholeRows) {
            convertRow(h, table, target, image.scanLine(y));
        } else {
            convertRow(h, table, target, converted.data());
            std::memcpy(image.scanLine(y), converted.data() + leftBytes, keptBytes);
        }
    }
    return {std::move(image), {}};
}

namespace {

// Bands of rows handed from one thread to the next, at most `kDepth` waiting;
// `stop` ends the wait on both sides (one side failed, or the last band went in).
class BandPipe {
public:
    static constexpr int kDepth = 3;
    // False when stopped.
    bool put(std::vector<uchar> band, int rows)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return int(m_bands.size()) < kDepth || m_stopped; });
        if (m_stopped)
            return false;
        m_bands.push_back({std::move(band), rows});
        m_changed.notify_all();
        return true;
    }
    // False when none is left: the pipe was closed and emptied, or stopped.
    bool get(std::vector<uchar> &band, int &rows)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_bands.empty() || m_closed || m_stopped; });
        if (m_stopped || m_bands.empty())
            return false;
        band = std::move(m_bands.front().first);
        rows = m_bands.front().second;
        m_bands.pop_front();
        m_changed.notify_all();
        return true;
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<std::vector<uchar>, int>> m_bands;
    bool m_closed = false, m_stopped = false;
};

// Band buffers handed back once used, so that the next band reuses one instead
// of a fresh allocation that the system must zero page by page.
class SpareBands {
public:
    void give(std::vector<uchar> band)
    {
        if (band.capacity() == 0)
            return;
        std::lock_guard lock(m_mutex);
        if (m_bands.size() < kKept)
            m_bands.push_back(std::move(band));
    }
    // A buffer of `size` bytes; its contents are left from an earlier band.
    std::vector<uchar> take(size_t size)
    {
        std::vector<uchar> band;
        {
            std::lock_guard lock(m_mutex);
            if (!m_bands.empty()) {
                band = std::move(m_bands.back());
                m_bands.pop_back();
            }
        }
        band.resize(size);
        return band;
    }

private:
    static constexpr size_t kKept = BandPipe::kDepth + 2;
    std::mutex m_mutex;
    std::vector<std::vector<uchar>> m_bands;
};

} // namespace

std::optional<QString> transcodePnmFile(const QString &in, const QString &out, bool greyOut,
                                        const RowStreamFactory &makeStream, QString *readFailure)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt; // the whole-picture path words the cause
    PnmHeader h;
    bool incomplete = false;
    if (!parseHeader(file.peek(4096), file.size(), h, &incomplete).isEmpty() || incomplete || !file.seek(h.dataOffset))
        return std::nullopt;
    const std::unique_ptr<RowStream> stream = makeStream(int(h.width), int(h.height));
    if (!stream || !checkPictureSize(stream->width(), stream->height()).isEmpty())
        return std::nullopt;
    const int width = stream->width(), height = stream->height();
    const int srcWidth = int(h.width), srcHeight = int(h.height);
    const qsizetype srcRow = fileRowBytes(h), rowBytes = qsizetype(width) * 3, srcRgb = qsizetype(srcWidth) * 3;
    // About a megabyte of rows at a time each way, as the whole-picture writer does.
    const int inBand = int(std::clamp<qsizetype>((qsizetype(1) << 20) / srcRow, 1, srcHeight));
    const int outBand = int(std::clamp<qsizetype>((qsizetype(1) << 20) / rowBytes, 1, height));
    const std::array<uchar, 256> table = scaleTable8(h.maxval > 255 ? 255 : int(h.maxval));
    return writeFileSafely(out, [&](const ChunkSink &sink, QString &error) {
        const QByteArray header = QByteArray(greyOut ? "P5\n" : "P6\n") + QByteArray::number(width) + ' '
                                  + QByteArray::number(height) + "\n255\n";
        if (!sink(header.constData(), header.size()))
            return false;
        // Reading, the stage and writing each on a thread of their own.
        BandPipe decoded, finished;
        SpareBands readSpares, writeSpares;
        bool readOk = true, writeOk = true;
        // 8-bit RGB rows are the file's bytes: read straight into the band, or by the stage itself.
        const bool direct = h.kind == '6' && h.maxval == 255;
        const bool stageReads = direct && stream->readsFile();
        std::thread reader([&] {
            if (stageReads) {
                decoded.close();
                return;
            }
            std::vector<uchar> fileRows(direct ? 0 : size_t(srcRow) * size_t(inBand));
            for (int y0 = 0; y0 < srcHeight; y0 += inBand) {
                const int n = std::min(inBand, srcHeight - y0);
                std::vector<uchar> band = readSpares.take(size_t(srcRgb) * size_t(n));
                uchar *target = direct ? band.data() : fileRows.data();
                if (file.read(reinterpret_cast<char *>(target), srcRow * n) != srcRow * n) {
                    readOk = false; // the file shrank while being read
                    finished.stop();
                    break;
                }
                for (int y = 0; !direct && y < n; ++y)
                    convertRow(h, table, fileRows.data() + y * srcRow, band.data() + y * srcRgb);
                if (!decoded.put(std::move(band), n))
                    break;
            }
            decoded.close();
        });
        int written = 0;
        std::thread writer([&] {
            std::vector<uchar> band;
            int n = 0;
            while (finished.get(band, n)) {
                const QImage rows(band.data(), width, n, rowBytes, QImage::Format_RGB888);
                // Grey bands are converted as the whole-picture writer converts them.
                const QImage grey = greyOut ? rows.convertToFormat(QImage::Format_Grayscale8) : QImage();
                bool ok = true;
                for (int y = 0; ok && greyOut && y < n; ++y)
                    ok = sink(reinterpret_cast<const char *>(grey.constScanLine(y)), width);
                if (!greyOut)
                    ok = sink(reinterpret_cast<const char *>(band.data()), rowBytes * n);
                written += n;
                writeSpares.give(std::move(band));
                if (!ok) {
                    writeOk = false;
                    decoded.stop();
                    finished.stop();
                }
            }
        });
        std::vector<uchar> outRows(size_t(rowBytes) * size_t(outBand));
        int filled = 0, taken = 0;
        const auto take = [&](const uchar *row) {
            if (taken >= height)
                return;
            std::memcpy(outRows.data() + filled * rowBytes, row, size_t(rowBytes));
            ++taken;
            if (++filled == outBand || taken == height) {
                finished.put(std::exchange(outRows, writeSpares.take(outRows.size())), filled);
                filled = 0;
            }
        };
        std::vector<uchar> band;
        int n = 0;
        while (decoded.get(band, n)) {
            readSpares.give(stream->pushBand(std::move(band), srcRgb, n, take));
        }
        if (stageReads && !stream->pushFromFile(file.handle(), h.dataOffset, srcRow, take)) {
            readOk = false;
            finished.stop();
        }
        finished.close();
        reader.join();
        writer.join();
        if (const QString failure = stream->failure(); !failure.isEmpty()) {
            error = failure;
            return false;
        }
        if (!readOk) {
            error = truncatedText();
            if (readFailure)
                *readFailure = error;
            return false;
        }
        return writeOk && written == height;
    });
}

bool streamPnm(const QImage &source, bool grey, const platform::ChunkSink &sink, QString &error)
{
    if (source.isNull()) {
        error = QStringLiteral("пустое изображение");
        return false;
    }
    const int w = source.width(), h = source.height();
    const QImage::Format target = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
    const QByteArray header =
        QByteArray(grey ? "P5\n" : "P6\n") + QByteArray::number(w) + ' ' + QByteArray::number(h) + "\n255\n";
    if (!sink(header.constData(), header.size()))
        return false;
    const qsizetype rowBytes = qsizetype(w) * (grey ? 1 : 3);
    // About a megabyte per chunk: few system calls, little memory.
    const int band = int(std::clamp<qsizetype>((qsizetype(1) << 20) / std::max<qsizetype>(rowBytes, 1), 1, h));
    std::vector<char> chunk(size_t(rowBytes) * size_t(band));
    const bool direct = source.format() == target;
    for (int y0 = 0; y0 < h; y0 += band) {
        const int rows = std::min(band, h - y0);
        QImage converted;
        if (!direct) {
            // Convert a band at a time: a view over the source's rows, no copy of the whole picture.
            QImage view(source.constScanLine(y0), w, rows, source.bytesPerLine(), source.format());
            if (source.colorCount() > 0)
                view.setColorTable(source.colorTable());
            converted = view.convertToFormat(target);
            if (converted.isNull()) {
                error = noMemoryText();
                return false;
            }
        }
        const QImage &rowsImage = direct ? source : converted;
        const int base = direct ? y0 : 0;
        char *out = chunk.data();
        for (int y = 0; y < rows; ++y, out += rowBytes)
            std::memcpy(out, rowsImage.constScanLine(base + y), size_t(rowBytes));
        if (!sink(chunk.data(), rowBytes * rows))
            return false;
    }
    return true;
}

QByteArray encodePnm(const QImage &image, bool grey, QString *error)
{
    QByteArray out;
    const qsizetype expected = qsizetype(image.width()) * image.height() * (grey ? 1 : 3) + 32;
    out.reserve(expected);
    QString err;
    const bool ok = streamPnm(
        image, grey,
        [&out](const char *data, qint64 size) {
            out.append(data, qsizetype(size));
            return true;
        },
        err);
    if (!ok) {
        *error = err.isEmpty() ? noMemoryText() : err;
        return {};
    }
    return out;
}

DecodeResult decodePlainPbm(const QByteArray &data)
{
    const qsizetype size = data.size();
    const char *d = data.constData();
    if (size < 3 || d[0] != 'P' || d[1] != '1')
        return fail(corruptText(QStringLiteral("нет подписи PBM")));
    qsizetype p = 2;
    auto number = [&](std::int64_t *out) { return readPnmNumber(d, size, p, out); };
    std::int64_t w = 0, h = 0;
    if (!number(&w) || !number(&h))
        return fail(p >= size ? truncatedText() : corruptText(QStringLiteral("неверный заголовок PBM")));
    if (p < size && !std::isspace(uchar(d[p])) && d[p] != '#')
        return fail(corruptText(QStringLiteral("неверный заголовок PBM")));
    const QString sizeError = checkPictureSize(w, h);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    // Every digit is a pixel, with or without whitespace between: 1 black, 0 white.
    if (size - p < w * h)
        return fail(truncatedText());
    QImage image = allocPicture(int(w), int(h), QImage::Format_RGB888, 0xff000000u, false);
    if (image.isNull())
        return fail(noMemoryText());
    for (int y = 0; y < int(h); ++y) {
        uchar *out = image.scanLine(y);
        for (int x = 0; x < int(w); ++x) {
            if (!skipSpace(d, size, p))
                return fail(truncatedText());
            if (d[p] != '0' && d[p] != '1')
                return fail(corruptText(QStringLiteral("в PBM недопустимый знак")));
            const uchar v = d[p++] == '1' ? 0 : 255;
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
        }
    }
    return {std::move(image), {}};
}

} // namespace platform::codec

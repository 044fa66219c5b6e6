// JPEG through libjpeg-turbo. The setjmp functions keep only plain locals so that
// a longjmp out of libjpeg skips no destructor; the picture is allocated between
// the header phase and the decoding phase.
#include "platform/codec/CodecCommon.h"
#include "platform/codec/EmbeddedProfile.h"
#include "platform/codec/JpegColour.h"
#include "platform/files/FileNames.h"
#include "platform/raster/Parallel.h"

#include <QFile>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform::codec {

namespace {

constexpr int kMaxProgressiveScans = 200;

struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
    bool tooManyScans;
    bool pixelsDone; // every row decoded: a missing end marker is harmless now
};

struct JpegProgress {
    jpeg_progress_mgr pub;
    JpegError *err;
};

[[noreturn]] void onJpegError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<JpegError *>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings that mean the picture is incomplete are errors for us; harmless ones
// (stray bytes between markers, which many cameras write) are counted only.
// The end of the data alone is harmless in a sequential file when no bits were
// missing (only the end marker is absent); a truncated scan shows as "hit marker".
// A progressive file may end between scans and look whole, so there it is fatal.
void onJpegMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    auto *err = reinterpret_cast<JpegError *>(cinfo->err);
    const int code = cinfo->err->msg_code;
    const bool progressive = cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->progressive_mode;
    const bool fatal = code == JWRN_JPEG_EOF
                           ? progressive && !err->pixelsDone
                           : code == JWRN_HUFF_BAD_CODE || code == JWRN_BOGUS_PROGRESSION || code == JWRN_MUST_RESYNC
                                 || code == JWRN_NOT_SEQUENTIAL || code == JWRN_HIT_MARKER;
    if (fatal) {
        err->truncated = code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER;
        cinfo->err->format_message(cinfo, err->message);
        std::longjmp(err->jump, 1);
    }
    cinfo->err->num_warnings++;
}

void onJpegProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto *progress = reinterpret_cast<JpegProgress *>(cinfo->progress);
    auto *dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kMaxProgressiveScans) {
        progress->err->tooManyScans = true;
        std::snprintf(progress->err->message, sizeof progress->err->message, "too many progressive scans");
        std::longjmp(progress->err->jump, 1);
    }
}

void setupError(JpegError *err)
{
    jpeg_std_error(&err->pub);
    err->pub.error_exit = onJpegError;
    err->pub.emit_message = onJpegMessage;
    err->message[0] = 0;
    err->truncated = false;
    err->tooManyScans = false;
    err->pixelsDone = false;
}

long memoryCap()
{
    const PictureLimits lim = pictureLimits();
    // A progressive picture keeps all its coefficients: 2 bytes × 3 components per pixel.
    const std::int64_t cap = lim.maxPixels * 6 + (std::int64_t(64) << 20);
    return long(std::min<std::int64_t>(cap, std::numeric_limits<long>::max()));
}

// Phase 1: header. Fills width/height/orientation; false with err->message on failure.
// Reads from `data` or, when given, from `file`.
bool readJpegHeader(j_decompress_ptr cinfo, JpegError *err, const uchar *data, unsigned long size, int *orientation,
                    bool *cmyk, std::FILE *file = nullptr)
{
    if (setjmp(err->jump))
        return false;
    if (file)
        jpeg_stdio_src(cinfo, file);
    else
        jpeg_mem_src(cinfo, data, size);
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xffff);
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xffff); // ICC profile chunks
    jpeg_read_header(cinfo, TRUE);
    *orientation = 1;
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length > 14 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            *orientation = exifOrientationFromTiff(m->data + 6, std::int64_t(m->data_length) - 6);
            break;
        }
    }
    *cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = *cmyk ? JCS_CMYK : JCS_RGB;
    cinfo->dct_method = JDCT_ISLOW;
    return true;
}

// Phase 2: pixels straight into the picture's rows (RGB), or through `cmykRow` (and the
// CMYK profile, when one is given).
bool readJpegPixels(j_decompress_ptr cinfo, JpegError *err, uchar *bits, qsizetype bytesPerLine, uchar *cmykRow,
                    bool invertedCmyk, const colour::SrgbConversion *cmykProfile)
{
    if (setjmp(err->jump))
        return false;
    jpeg_start_decompress(cinfo);
    JSAMPROW rows[16];
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y0 = cinfo->output_scanline;
        if (cmykRow) {
            rows[0] = cmykRow;
            if (jpeg_read_scanlines(cinfo, rows, 1) != 1)
                return false;
            uchar *out = bits + qsizetype(y0) * bytesPerLine;
            if (cmykProfile) {
                cmykProfile->convertRow(cmykRow, out, int(cinfo->output_width));
                continue;
            }
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
                unsigned c = cmykRow[4 * x], m = cmykRow[4 * x + 1], yy = cmykRow[4 * x + 2], k = cmykRow[4 * x + 3];
                if (!invertedCmyk) {
                    c = 255 - c;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                out[3 * x] = uchar((c * k + 127) / 255);
                out[3 * x + 1] = uchar((m * k + 127) / 255);
                out[3 * x + 2] = uchar((yy * k + 127) / 255);
            }
            continue;
        }
        JDIMENSION n = std::min<JDIMENSION>(16, cinfo->output_height - y0);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = bits + qsizetype(y0 + i) * bytesPerLine;
        if (jpeg_read_scanlines(cinfo, rows, n) == 0)
            return false;
    }
    err->pixelsDone = true;
    jpeg_finish_decompress(cinfo);
    return true;
}

QString jpegCause(const JpegError &err)
{
    if (err.truncated)
        return truncatedText();
    if (err.tooManyScans)
        return corruptText(QStringLiteral("слишком много проходов прогрессивного JPEG"));
    return corruptText(QStringLiteral("ошибка JPEG: %1").arg(QString::fromLocal8Bit(err.message)));
}

// Output into a QByteArray (for metadata, which needs the whole file), sized up
// front for a typical photo so that it seldom grows, and then by half its size.
struct ArrayDestination {
    jpeg_destination_mgr pub;
    QByteArray *out;
};

void initArray(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ArrayDestination *>(cinfo->dest);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET *>(dest->out->data());
    dest->pub.free_in_buffer = size_t(dest->out->size());
}

boolean growArray(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ArrayDestination *>(cinfo->dest);
    const qsizetype used = dest->out->size();
    dest->out->resize(used + used / 2);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET *>(dest->out->data()) + used;
    dest->pub.free_in_buffer = size_t(dest->out->size() - used);
    return TRUE;
}

void termArray(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ArrayDestination *>(cinfo->dest);
    dest->out->resize(dest->out->size() - qsizetype(dest->pub.free_in_buffer));
}

// Straight into the safe writer's stream, a quarter of a megabyte at a time; a
// failed write ends the encoding as an error (the writer then keeps the old file).
struct SinkDestination {
    jpeg_destination_mgr pub;
    const ChunkSink *sink;
    std::vector<JOCTET> buffer;
    bool sinkFailed;
};

constexpr size_t kSinkChunk = 256 * 1024;

void initSink(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<SinkDestination *>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = dest->buffer.size();
}

boolean flushSink(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<SinkDestination *>(cinfo->dest);
    if (!(*dest->sink)(reinterpret_cast<const char *>(dest->buffer.data()), qint64(dest->buffer.size()))) {
        dest->sinkFailed = true;
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = dest->buffer.size();
    return TRUE;
}

void termSink(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<SinkDestination *>(cinfo->dest);
    const size_t used = dest->buffer.size() - dest->pub.free_in_buffer;
    if (used > 0 && !(*dest->sink)(reinterpret_cast<const char *>(dest->buffer.data()), qint64(used))) {
        dest->sinkFailed = true;
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
}

void useDestination(j_compress_ptr cinfo, ArrayDestination *dest)
{
    dest->pub.init_destination = initArray;
    dest->pub.empty_output_buffer = growArray;
    dest->pub.term_destination = termArray;
    cinfo->dest = &dest->pub;
}

void useDestination(j_compress_ptr cinfo, SinkDestination *dest)
{
    dest->pub.init_destination = initSink;
    dest->pub.empty_output_buffer = flushSink;
    dest->pub.term_destination = termSink;
    cinfo->dest = &dest->pub;
}

// Parameters of every JPEG we write: 3 components, 4:2:0, accurate DCT.
void setCompressParameters(j_compress_ptr cinfo, int width, int height, int quality, int smoothing, bool optimize)
{
    cinfo->image_width = JDIMENSION(width);
    cinfo->image_height = JDIMENSION(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    cinfo->smoothing_factor = smoothing;
    cinfo->optimize_coding = optimize ? TRUE : FALSE;
    cinfo->dct_method = JDCT_ISLOW;
}

// The metadata segments go right after the start, ahead of the first row.
void writeSegments(j_compress_ptr cinfo, const std::vector<JpegSegment> &segments)
{
    for (const JpegSegment &s : segments)
        jpeg_write_marker(cinfo, s.marker, reinterpret_cast<const JOCTET *>(s.payload.constData()),
                          unsigned(s.payload.size()));
}

template <typename Destination>
bool writeJpegCore(j_compress_ptr cinfo, JpegError *err, const QImage *image, int quality, int smoothing, bool optimize,
                   Destination *dest, const std::vector<JpegSegment> &segments)
{
    if (setjmp(err->jump))
        return false;
    useDestination(cinfo, dest);
    setCompressParameters(cinfo, image->width(), image->height(), quality, smoothing, optimize);
    jpeg_start_compress(cinfo, TRUE);
    writeSegments(cinfo, segments);
    writeSrgbTag(cinfo);
    JSAMPROW rows[16];
    const uchar *bits = image->constBits();
    const qsizetype bpl = image->bytesPerLine();
    while (cinfo->next_scanline < cinfo->image_height) {
        const JDIMENSION y0 = cinfo->next_scanline;
        const JDIMENSION n = std::min<JDIMENSION>(16, cinfo->image_height - y0);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = const_cast<uchar *>(bits + qsizetype(y0 + i) * bpl); // libjpeg only reads them
        jpeg_write_scanlines(cinfo, rows, n);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

namespace {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// From `data`, or from `file` when given (read in small pieces, never whole).
DecodeResult decodeJpegFrom(const QByteArray &data, std::FILE *file)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    JpegProgress progress;
    setupError(&err);
    cinfo.err = &err.pub;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = memoryCap();
    progress.pub.progress_monitor = onJpegProgress;
    progress.err = &err;
    cinfo.progress = &progress.pub;

    int orientation = 1;
    bool cmyk = false;
    if (!readJpegHeader(&cinfo, &err, reinterpret_cast<const uchar *>(data.constData()),
                        static_cast<unsigned long>(data.size()), &orientation, &cmyk, file)) {
        jpeg_destroy_decompress(&cinfo);
        return fail(jpegCause(err));
    }
    const QString sizeError = checkPictureSize(cinfo.image_width, cinfo.image_height);
    if (!sizeError.isEmpty()) {
        jpeg_destroy_decompress(&cinfo);
        return fail(sizeError);
    }
    // Every row is written before success is reported, and a failure drops the picture.
    QImage image = allocPicture(int(cinfo.image_width), int(cinfo.image_height), QImage::Format_RGB888, 0, false);
    std::vector<uchar> cmykRow;
    if (!image.isNull() && cmyk)
        cmykRow.resize(size_t(cinfo.image_width) * 4);
    if (image.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return fail(noMemoryText());
    }
    const bool inverted = cinfo.saw_Adobe_marker;
    QByteArray icc = jpegIccProfile(&cinfo);
    const colour::SrgbConversion cmykProfile = cmyk ? cmykConversion(icc, inverted) : colour::SrgbConversion();
    const bool ok = readJpegPixels(&cinfo, &err, image.bits(), image.bytesPerLine(), cmyk ? cmykRow.data() : nullptr,
                                   inverted, cmykProfile.isNull() ? nullptr : &cmykProfile);
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return fail(jpegCause(err));
    if (orientation != 1)
        image = applyOrientation(image, orientation);
    if (cmyk && !colour::describesCmyk(icc))
        icc.clear(); // a profile for other pixels than these
    return {std::move(image), {}, std::move(icc)};
}

} // namespace

DecodeResult decodeJpeg(const QByteArray &data)
{
    return decodeJpegFrom(data, nullptr);
}

DecodeResult decodeJpegFile(const QString &path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(platform::fileNameToBytes(path).constData(), "rb"));
    if (!file)
        return fail(QStringLiteral("файл не читается"));
    return decodeJpegFrom({}, file.get());
}

QByteArray readJpegProfile(const QString &path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(platform::fileNameToBytes(path).constData(), "rb"));
    if (!file)
        return {};
    jpeg_decompress_struct cinfo;
    JpegError err;
    setupError(&err);
    cinfo.err = &err.pub;
    jpeg_create_decompress(&cinfo);
    int orientation = 1;
    bool cmyk = false;
    QByteArray icc;
    if (readJpegHeader(&cinfo, &err, nullptr, 0, &orientation, &cmyk, file.get()))
        icc = jpegIccProfile(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return icc;
}

QByteArray encodeJpeg(const QImage &source, const WriteOptions &options, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    const QImage image =
        source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    const auto segments = writesMetadata(options) ? jpegMetadataSegments(options, image.size(), &image, error)
                                                  : std::vector<JpegSegment>{};
    if (!segments)
        return {};
    jpeg_compress_struct cinfo;
    JpegError err;
    setupError(&err);
    cinfo.err = &err.pub;
    jpeg_create_compress(&cinfo);
    QByteArray bytes;
    bytes.resize(std::max<qsizetype>(qsizetype(image.width()) * image.height() / 4, 64 * 1024));
    ArrayDestination dest;
    dest.out = &bytes;
    const bool ok = writeJpegCore(&cinfo, &err, &image, std::clamp(options.jpegQuality, 1, 100),
                                  std::clamp(options.jpegSmoothing, 0, 100), options.jpegOptimize, &dest, *segments);
    jpeg_destroy_compress(&cinfo);
    if (!ok) {
        *error = QStringLiteral("ошибка JPEG: %1").arg(QString::fromLocal8Bit(err.message));
        return {};
    }
    return bytes;
}

bool streamJpeg(const QImage &source, const WriteOptions &options, const ChunkSink &sink, QString &error)
{
    if (source.isNull()) {
        error = QStringLiteral("пустое изображение");
        return false;
    }
    const QImage image =
        source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    const auto segments = writesMetadata(options) ? jpegMetadataSegments(options, image.size(), &image, &error)
                                                  : std::vector<JpegSegment>{};
    if (!segments)
        return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    setupError(&err);
    cinfo.err = &err.pub;
    jpeg_create_compress(&cinfo);
    SinkDestination dest;
    dest.sink = &sink;
    dest.buffer.resize(kSinkChunk);
    dest.sinkFailed = false;
    const bool ok = writeJpegCore(&cinfo, &err, &image, std::clamp(options.jpegQuality, 1, 100),
                                  std::clamp(options.jpegSmoothing, 0, 100), options.jpegOptimize, &dest, *segments);
    jpeg_destroy_compress(&cinfo);
    if (!ok && !dest.sinkFailed) // a failed write has the writer's own cause
        error = QStringLiteral("ошибка JPEG: %1").arg(QString::fromLocal8Bit(err.message));
    return ok;
}

namespace {

// --- JPEG to JPEG in bands of rows -------------------------------------------

constexpr int kBandRows = 128; // a multiple of every MCU height
constexpr int kBands = 4;      // one being decoded, one worked on, one encoded, one spare

// The bands between the decoding, working and encoding threads: band b lives in
// slot b % kBands from its decoding until its encoding.
struct BandQueue {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<uchar> rows[kBands];
    int count[kBands] = {};
    int produced = 0, worked = 0, consumed = 0;                 // bands decoded, worked on, encoded
    bool decoderDone = false, workerDone = false, stop = false; // stop: one side failed
};

bool decodeRows(j_decompress_ptr cinfo, JpegError *err, uchar *rows, qsizetype stride, int n)
{
    if (setjmp(err->jump))
        return false;
    JSAMPROW pointers[kBandRows];
    for (int i = 0; i < n; ++i)
        pointers[i] = rows + i * stride;
    int done = 0;
    while (done < n) {
        const JDIMENSION got = jpeg_read_scanlines(cinfo, pointers + done, JDIMENSION(n - done));
        if (got == 0)
            return false;
        done += int(got);
    }
    return true;
}

bool startDecompress(j_decompress_ptr cinfo, JpegError *err)
{
    if (setjmp(err->jump))
        return false;
    jpeg_start_decompress(cinfo);
    return true;
}

// Narrows the decoding to the columns of `x`, `w`, widened by one block column
// each side (libjpeg widens further to whole blocks): the smoothing of the
// chroma then sees the same neighbours as in the whole picture, so the kept
// pixels are the same. `dropLeft` gets the columns decoded left of x.
bool cropColumns(j_decompress_ptr cinfo, JpegError *err, int x, int w, int *dropLeft)
{
    if (setjmp(err->jump))
        return false;
    const int margin = 8 * cinfo->max_h_samp_factor;
    const int full = int(cinfo->output_width);
    const int from = std::max(0, x - margin), to = std::min(full, x + w + margin);
    JDIMENSION left = JDIMENSION(from), width = JDIMENSION(to - from);
    if (int(width) < full)
        jpeg_crop_scanline(cinfo, &left, &width);
    *dropLeft = x - int(left);
    return true;
}

bool finishDecompress(j_decompress_ptr cinfo, JpegError *err)
{
    if (setjmp(err->jump))
        return false;
    err->pixelsDone = true;
    jpeg_finish_decompress(cinfo);
    return true;
}

bool startCompress(j_compress_ptr cinfo, JpegError *err, SinkDestination *dest, int width, int height,
                   const WriteOptions &o, const std::vector<JpegSegment> &segments)
{
    if (setjmp(err->jump))
        return false;
    useDestination(cinfo, dest);
    setCompressParameters(cinfo, width, height, std::clamp(o.jpegQuality, 1, 100), std::clamp(o.jpegSmoothing, 0, 100),
                          o.jpegOptimize);
    jpeg_start_compress(cinfo, TRUE);
    writeSegments(cinfo, segments);
    writeSrgbTag(cinfo);
    return true;
}

bool compressRows(j_compress_ptr cinfo, JpegError *err, uchar *rows, qsizetype stride, int n)
{
    if (setjmp(err->jump))
        return false;
    JSAMPROW pointers[kBandRows];
    for (int i = 0; i < n; ++i)
        pointers[i] = rows + i * stride;
    int done = 0;
    while (done < n)
        done += int(jpeg_write_scanlines(cinfo, pointers + done, JDIMENSION(n - done)));
    return true;
}

bool finishCompress(j_compress_ptr cinfo, JpegError *err)
{
    if (setjmp(err->jump))
        return false;
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

std::optional<QString> transcodeJpegFile(const QString &in, const QString &out, const WriteOptions &options,
                                         const BandWork &work, QString *readFailure, const QRect &crop,
                                         const RowStreamFactory &makeStream)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(platform::fileNameToBytes(in).constData(), "rb"));
    if (!file)
        return std::nullopt; // the whole-picture path words the cause
    jpeg_decompress_struct dinfo;
    JpegError derr;
    JpegProgress progress;
    setupError(&derr);
    dinfo.err = &derr.pub;
    jpeg_create_decompress(&dinfo);
    dinfo.mem->max_memory_to_use = memoryCap();
    progress.pub.progress_monitor = onJpegProgress;
    progress.err = &derr;
    dinfo.progress = &progress.pub;
    struct Destroy {
        j_decompress_ptr c;
        ~Destroy() { jpeg_destroy_decompress(c); }
    } destroyDecoder{&dinfo};

    // The header decides whether this is a plain job: upright RGB within the limits.
    int orientation = 1;
    bool cmyk = false;
    if (!readJpegHeader(&dinfo, &derr, nullptr, 0, &orientation, &cmyk, file.get()) || orientation != 1 || cmyk
        || !checkPictureSize(dinfo.image_width, dinfo.image_height).isEmpty())
        return std::nullopt;
    // A profile other than sRGB's: every band is converted on the work thread.
    const colour::SrgbConversion toSrgb(jpegIccProfile(&dinfo), colour::PixelLayout::Rgb24);
    const bool workThread = work || makeStream || !toSrgb.isNull();
    const QRect whole(0, 0, int(dinfo.image_width), int(dinfo.image_height));
    const QRect kept = crop.isNull() ? whole : crop.intersected(whole);
    const int stages = int(bool(work)) + int(!crop.isNull()) + int(bool(makeStream));
    if (kept.isEmpty() || stages > 1)
        return std::nullopt;
    std::unique_ptr<RowStream> stream;
    if (makeStream) {
        stream = makeStream(whole.width(), whole.height());
        if (!stream || !checkPictureSize(stream->width(), stream->height()).isEmpty())
            return std::nullopt;
    }
    const int decodedRows = kept.height();
    const int width = stream ? stream->width() : kept.width(), height = stream ? stream->height() : kept.height();
    const qsizetype stride = (qsizetype(dinfo.image_width) * 3 + 3) & ~qsizetype(3);
    const qsizetype outStride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    int dropLeft = 0;                          // decoded columns left of the crop
    int decodedWidth = int(dinfo.image_width); // columns decoded
    BandQueue q;                               // decoded bands
    BandQueue o; // resized bands, when there is a stream (only its rows and counters are used)
    // The source's metadata for the new size; no thumbnail, since the picture is never whole.
    QString metadataError;
    const auto segments = writesMetadata(options)
                              ? jpegMetadataSegments(options, QSize(width, height), nullptr, &metadataError)
                              : std::vector<JpegSegment>{};
    for (auto &band : q.rows)
        band.resize(size_t(stride) * kBandRows);
    if (stream)
        for (auto &band : o.rows)
            band.resize(size_t(outStride) * kBandRows);

    return writeFileSafely(out, [&](const ChunkSink &sink, QString &error) {
        if (!segments) {
            error = metadataError;
            return false;
        }
        QString encodeError;
        bool encodeOk = true;
        // Without a stream the encoder takes the decoded (and worked) bands and
        // frees them; with one it takes the stream's bands. All counters live under q's lock.
        std::thread encoder([&] {
            jpeg_compress_struct cinfo;
            JpegError err;
            setupError(&err);
            cinfo.err = &err.pub;
            jpeg_create_compress(&cinfo);
            SinkDestination dest;
            dest.sink = &sink;
            dest.buffer.resize(kSinkChunk);
            dest.sinkFailed = false;
            bool ok = startCompress(&cinfo, &err, &dest, width, height, options, *segments);
            BandQueue &src = stream ? o : q;
            for (int band = 0; ok; ++band) {
                std::unique_lock lock(q.mutex);
                q.changed.wait(lock, [&] { return src.worked > band || q.workerDone || q.stop; });
                if (q.stop || src.worked <= band)
                    break;
                const int slot = band % kBands, n = src.count[slot];
                lock.unlock();
                ok = compressRows(&cinfo, &err, src.rows[slot].data() + dropLeft * 3, stream ? outStride : stride, n);
                lock.lock();
                ++src.consumed;
                q.changed.notify_all();
            }
            {
                std::lock_guard lock(q.mutex);
                ok = ok && !q.stop && int(cinfo.next_scanline) == height && finishCompress(&cinfo, &err);
                if (!ok)
                    q.stop = true;
                q.changed.notify_all();
            }
            if (!ok && !dest.sinkFailed && err.message[0])
                encodeError = QStringLiteral("ошибка JPEG: %1").arg(QString::fromLocal8Bit(err.message));
            encodeOk = ok;
            jpeg_destroy_compress(&cinfo);
        });

        // The work or the stream runs on a thread of its own (spreading each band over the cores).
        QString workError;
        std::thread worker;
        if (workThread) {
            const int rowThreads = platform::parallelRowsThreads(); // the caller's share of the CPUs
            worker = std::thread([&, rowThreads] {
                const platform::RowShare share(rowThreads);
                int outRow = 0; // rows of the stream's band being filled
                bool stopped = false;
                // The stream's rows go into bands the encoder has freed.
                auto take = [&](const uchar *row) {
                    if (stopped)
                        return;
                    const int slot = o.produced % kBands;
                    if (outRow == 0) {
                        std::unique_lock lock(q.mutex);
                        q.changed.wait(lock, [&] { return o.produced - o.consumed < kBands || q.stop; });
                        if (q.stop) {
                            stopped = true;
                            return;
                        }
                    }
                    std::memcpy(o.rows[slot].data() + outRow * outStride, row, size_t(width) * 3);
                    if (++outRow == kBandRows) {
                        std::lock_guard lock(q.mutex);
                        o.count[slot] = outRow;
                        o.worked = ++o.produced;
                        outRow = 0;
                        q.changed.notify_all();
                    }
                };
                for (int band = 0, y0 = 0; !stopped; ++band, y0 += kBandRows) {
                    std::unique_lock lock(q.mutex);
                    q.changed.wait(lock, [&] { return q.produced > band || q.decoderDone || q.stop; });
                    if (q.stop || q.produced <= band)
                        break;
                    const int slot = band % kBands, n = q.count[slot];
                    lock.unlock();
                    bool ok = true;
                    toSrgb.convertRows(q.rows[slot].data(), stride, decodedWidth, n);
                    if (stream)
                        stream->push(q.rows[slot].data(), stride, n, take);
                    else if (work)
                        ok = work(q.rows[slot].data(), stride, y0, n, width, workError);
                    lock.lock();
                    if (!ok) {
                        q.stop = true;
                        q.changed.notify_all();
                        break;
                    }
                    ++q.worked;
                    q.changed.notify_all();
                }
                std::lock_guard lock(q.mutex);
                if (stream && outRow > 0 && !stopped) {
                    o.count[o.produced % kBands] = outRow;
                    o.worked = ++o.produced;
                }
                q.workerDone = true;
                q.changed.notify_all();
            });
        }
        bool decodeOk = startDecompress(&dinfo, &derr);
        bool stopped = false; // another side failed: its error counts
        // Rows outside a crop are decoded and dropped, not skipped: libjpeg's
        // skipping would not notice a file damaged there, which reading it whole does.
        std::vector<uchar> dropped(crop.isNull() ? 0 : size_t(stride) * kBandRows);
        auto discardRows = [&](int rows) {
            for (int y = 0; decodeOk && y < rows; y += kBandRows)
                decodeOk = decodeRows(&dinfo, &derr, dropped.data(), stride, std::min(kBandRows, rows - y));
        };
        if (decodeOk && !crop.isNull()) {
            int drop = 0;
            decodeOk = cropColumns(&dinfo, &derr, kept.x(), kept.width(), &drop);
            {
                std::lock_guard lock(q.mutex); // read by the encoder and worker once the first band is ready
                dropLeft = drop;
                decodedWidth = int(dinfo.output_width);
            }
            discardRows(kept.y());
        }
        // A band is free again once encoded, or once the worker is through with it
        // when a stream makes bands of its own.
        const bool freedByWorker = bool(stream);
        for (int band = 0, y0 = 0; decodeOk && y0 < decodedRows; ++band, y0 += kBandRows) {
            const int slot = band % kBands, n = std::min(kBandRows, decodedRows - y0);
            {
                std::unique_lock lock(q.mutex);
                q.changed.wait(lock,
                               [&] { return q.produced - (freedByWorker ? q.worked : q.consumed) < kBands || q.stop; });
                if (q.stop) {
                    stopped = true;
                    break;
                }
            }
            uchar *rows = q.rows[slot].data();
            decodeOk = decodeRows(&dinfo, &derr, rows, stride, n);
            if (!decodeOk)
                break;
            std::lock_guard lock(q.mutex);
            q.count[slot] = n;
            ++q.produced;
            if (!workThread)
                q.worked = q.produced;
            q.changed.notify_all();
        }
        if (!stopped) {
            discardRows(int(dinfo.output_height) - kept.bottom() - 1);
            decodeOk = decodeOk && finishDecompress(&dinfo, &derr);
        }
        {
            std::lock_guard lock(q.mutex);
            q.decoderDone = true;
            if (!workThread)
                q.workerDone = true;
            if (!decodeOk)
                q.stop = true;
            q.changed.notify_all();
        }
        if (worker.joinable())
            worker.join();
        encoder.join();
        if (!workError.isEmpty()) {
            error = workError;
            return false;
        }
        if (!decodeOk) {
            if (error.isEmpty()) {
                error = jpegCause(derr);
                if (readFailure)
                    *readFailure = error;
            }
            return false;
        }
        if (!encodeOk && error.isEmpty())
            error = encodeError.isEmpty() ? QStringLiteral("запись прервана") : encodeError;
        return encodeOk && !stopped;
    });
}

} // namespace platform::codec

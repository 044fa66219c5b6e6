// JPEG through libjpeg-turbo. The setjmp functions keep only plain locals so that
// a longjmp out of libjpeg skips no destructor; the picture is allocated between
// the header phase and the decoding phase.
#include "platform/codec/CodecCommon.h"

#include <QtGlobal>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <jpeglib.h>
#include <jerror.h>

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
    const bool fatal = code == JWRN_JPEG_EOF ? progressive && !err->pixelsDone
                                             : code == JWRN_HUFF_BAD_CODE || code == JWRN_BOGUS_PROGRESSION
                                                   || code == JWRN_MUST_RESYNC || code == JWRN_NOT_SEQUENTIAL
                                                   || code == JWRN_HIT_MARKER;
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
bool readJpegHeader(j_decompress_ptr cinfo, JpegError *err, const uchar *data, unsigned long size,
                    int *orientation, bool *cmyk)
{
    if (setjmp(err->jump))
        return false;
    jpeg_mem_src(cinfo, data, size);
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xffff);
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

// Phase 2: pixels straight into the picture's rows (RGB), or through `cmykRow`.
bool readJpegPixels(j_decompress_ptr cinfo, JpegError *err, uchar *bits, qsizetype bytesPerLine,
                    uchar *cmykRow, bool invertedCmyk)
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
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
                unsigned c = cmykRow[4 * x], m = cmykRow[4 * x + 1], yy = cmykRow[4 * x + 2], k = cmykRow[4 * x + 3];
                if (!invertedCmyk) {
                    c = 255 - c; m = 255 - m; yy = 255 - yy; k = 255 - k;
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

// Output straight into a QByteArray that grows by doubling; sized up front for
// a typical photo so that it seldom grows at all.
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
    dest->out->resize(used * 2);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET *>(dest->out->data()) + used;
    dest->pub.free_in_buffer = size_t(dest->out->size() - used);
    return TRUE;
}

void termArray(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<ArrayDestination *>(cinfo->dest);
    dest->out->resize(dest->out->size() - qsizetype(dest->pub.free_in_buffer));
}

bool writeJpegCore(j_compress_ptr cinfo, JpegError *err, const QImage *image, int quality, int smoothing,
                   bool optimize, ArrayDestination *dest)
{
    if (setjmp(err->jump))
        return false;
    dest->pub.init_destination = initArray;
    dest->pub.empty_output_buffer = growArray;
    dest->pub.term_destination = termArray;
    cinfo->dest = &dest->pub;
    cinfo->image_width = JDIMENSION(image->width());
    cinfo->image_height = JDIMENSION(image->height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    cinfo->smoothing_factor = smoothing;
    cinfo->optimize_coding = optimize ? TRUE : FALSE;
    cinfo->dct_method = JDCT_ISLOW;
    jpeg_start_compress(cinfo, TRUE);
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

DecodeResult decodeJpeg(const QByteArray &data)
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
                        static_cast<unsigned long>(data.size()), &orientation, &cmyk)) {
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
    const bool ok = readJpegPixels(&cinfo, &err, image.bits(), image.bytesPerLine(),
                                   cmyk ? cmykRow.data() : nullptr, inverted);
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return fail(jpegCause(err));
    if (orientation != 1)
        image = applyOrientation(image, orientation);
    return {std::move(image), {}};
}

QByteArray encodeJpeg(const QImage &source, const WriteOptions &options, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    const QImage image = source.format() == QImage::Format_RGB888 ? source
                                                                  : source.convertToFormat(QImage::Format_RGB888);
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
                                  std::clamp(options.jpegSmoothing, 0, 100), options.jpegOptimize, &dest);
    jpeg_destroy_compress(&cinfo);
    if (!ok) {
        *error = QStringLiteral("ошибка JPEG: %1").arg(QString::fromLocal8Bit(err.message));
        return {};
    }
    if (!options.exifSource.isEmpty() || options.software || options.refreshThumbnail)
        return addJpegMetadata(bytes, image, options, error);
    return bytes;
}

} // namespace platform::codec

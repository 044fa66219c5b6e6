// WebP through libwebp: still pictures (lossy, lossless, with or without alpha)
// decoded straight into the picture, the first frame of an animation through
// libwebpdemux, the ICCP chunk handed back as the profile. The writer takes the
// JPEG quality, or writes losslessly; it writes no profile.
#include "platform/codec/CodecCommon.h"
#include "platform/colour/ColorProfile.h"

#include <QIODevice>
#include <QSysInfo>
#include <algorithm>
#include <memory>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

namespace platform::codec {

namespace {

// The RIFF header's size when the data is shorter: cut short, not damaged.
bool isCutShort(const QByteArray &data)
{
    if (data.size() < 12)
        return true;
    ByteReader r(data);
    r.skip(4);
    // The size field leaves out the first 8 bytes: a field of 1000 means a file of 1008, so 900
    // bytes are cut short. The sum is 64-bit, as a field near 4 GiB would wrap in 32.
    return std::int64_t(r.u32le()) + 8 > data.size();
}

QString webpCause(VP8StatusCode status, const QByteArray &data)
{
    if (status == VP8_STATUS_OUT_OF_MEMORY)
        return noMemoryText();
    // The length is checked as well as the status, because the animation decoder reports failure
    // without a reason and its callers pass a plain bitstream error. A file that ends early is
    // still told apart from a damaged one.
    if (status == VP8_STATUS_NOT_ENOUGH_DATA || isCutShort(data))
        return truncatedText();
    if (status == VP8_STATUS_UNSUPPORTED_FEATURE)
        return QStringLiteral("эта разновидность WebP не поддерживается");
    return corruptText(QStringLiteral("неверные данные WebP"));
}

// A view, not a copy: the array has to outlive whatever libwebp object is made from it.
WebPData webpData(const QByteArray &data)
{
    return {reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())};
}

// The ICCP chunk; `partial` also takes the start of a file (the chunk comes first).
QByteArray iccChunk(const QByteArray &data, bool partial = false)
{
    const WebPData whole = webpData(data);
    WebPDemuxState state;
    // WebPDemux wants the whole file and gives null for a cut one; the partial form accepts a
    // beginning, which is what webpFileProfile has.
    WebPDemuxer *demux = partial ? WebPDemuxPartial(&whole, &state) : WebPDemux(&whole);
    if (!demux)
        return {};
    QByteArray icc;
    WebPChunkIterator it;
    if ((WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG) && WebPDemuxGetChunk(demux, "ICCP", 1, &it)) {
        // The iterator points into the demuxed data, so the bytes are copied before it is released
        // and the demuxer deleted.
        icc = QByteArray(reinterpret_cast<const char *>(it.chunk.bytes), qsizetype(it.chunk.size));
        WebPDemuxReleaseChunkIterator(&it);
    }
    WebPDemuxDelete(demux);
    return icc;
}

// 0xAARRGGBB words in memory: B, G, R, A on little-endian machines.
WEBP_CSP_MODE argb32Mode()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? MODE_BGRA : MODE_ARGB;
}

DecodeResult decodeStill(const QByteArray &data, int width, int height, bool alpha)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return fail(QStringLiteral("библиотека WebP не той версии"));
    QImage image = allocPicture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888, 0, false);
    if (image.isNull())
        return fail(noMemoryText());
    config.output.colorspace = alpha ? argb32Mode() : MODE_RGB;
    // libwebp writes into the QImage's own pixels, with the image's stride so that padded rows
    // line up. Since the memory is marked external, WebPFreeDecBuffer below leaves it alone on
    // success and on failure.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = int(image.bytesPerLine());
    config.output.u.RGBA.size = size_t(image.sizeInBytes());
    const VP8StatusCode status =
        WebPDecode(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return fail(webpCause(status, data));
    return {std::move(image), {}};
}

DecodeResult decodeFirstFrame(const QByteArray &data, bool alpha)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return fail(QStringLiteral("библиотека WebP не той версии"));
    options.color_mode = argb32Mode();
    options.use_threads = 0;
    const WebPData whole = webpData(data);
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder *)> decoder(WebPAnimDecoderNew(&whole, &options),
                                                                                WebPAnimDecoderDelete);
    if (!decoder)
        return fail(webpCause(VP8_STATUS_BITSTREAM_ERROR, data));
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info))
        return fail(webpCause(VP8_STATUS_BITSTREAM_ERROR, data));
    // The canvas size comes from the file, so it passes the size check before a picture of that
    // size is allocated.
    if (const QString e = checkPictureSize(info.canvas_width, info.canvas_height); !e.isEmpty())
        return fail(e);
    uint8_t *frame = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp))
        return fail(webpCause(VP8_STATUS_BITSTREAM_ERROR, data));
    QImage image = allocPicture(int(info.canvas_width), int(info.canvas_height), QImage::Format_ARGB32, 0, false);
    if (image.isNull())
        return fail(noMemoryText());
    // The frame belongs to the decoder and is valid only while that lives, hence the copy. Its
    // rows are packed at four bytes a pixel: on a canvas 100 wide, row 2 starts at byte 800.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), frame + qsizetype(y) * info.canvas_width * 4, size_t(image.width()) * 4);
    // The animation decoder gives four channels whatever the file holds; an opaque file is
    // narrowed to the format decodeStill would have used.
    if (!alpha)
        image.convertTo(QImage::Format_RGB888);
    return {std::move(image), {}};
}

QString encodeCause(WebPEncodingError e)
{
    if (e == VP8_ENC_ERROR_OUT_OF_MEMORY || e == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
        return noMemoryText();
    return QStringLiteral("кодирование WebP не удалось (код ошибки %1)").arg(int(e));
}

} // namespace

std::optional<QSize> webpHeaderSize(const QByteArray &head)
{
    WebPBitstreamFeatures f;
    // The beginning of a file is enough here, as only the headers are parsed. A head too short for
    // them gives nullopt, the same as data that is not WebP.
    if (WebPGetFeatures(reinterpret_cast<const uint8_t *>(head.constData()), size_t(head.size()), &f) != VP8_STATUS_OK)
        return std::nullopt;
    return QSize(f.width, f.height);
}

DecodeResult decodeWebp(const QByteArray &data)
{
    WebPBitstreamFeatures f;
    const VP8StatusCode status =
        WebPGetFeatures(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()), &f);
    if (status != VP8_STATUS_OK)
        return fail(webpCause(status, data));
    // Both decoders allocate from these dimensions, so the limit is applied before either is
    // called.
    if (const QString e = checkPictureSize(f.width, f.height); !e.isEmpty())
        return fail(e);
    DecodeResult result =
        f.has_animation ? decodeFirstFrame(data, f.has_alpha) : decodeStill(data, f.width, f.height, f.has_alpha);
    // A missing or unreadable profile does not fail the decoding: icc is then just empty.
    if (!result.image.isNull())
        result.icc = iccChunk(data);
    return result;
}

// Reads from the device's current position and moves it, so the device must stand at the start of
// the file.
QByteArray webpFileProfile(QIODevice &file)
{
    // Profiles of a few megabytes at most; the chunk precedes the picture data.
    return iccChunk(file.read(qint64(8) << 20), true);
}

namespace {

// Our pictures are sRGB, and a WebP says so the way it carries any profile: an ICCP chunk.
QByteArray withSrgbTag(const uint8_t *bytes, size_t size, QString *error)
{
    const WebPData plain{bytes, size};
    // The 0 means the mux refers to the caller's bytes instead of copying them, so they must stay
    // alive until the assembly is done. The profile below is passed the same way, which works
    // because srgbProfile returns a static array.
    const std::unique_ptr<WebPMux, void (*)(WebPMux *)> mux(WebPMuxCreate(&plain, 0), WebPMuxDelete);
    const QByteArray &srgb = colour::srgbProfile();
    const WebPData icc{reinterpret_cast<const uint8_t *>(srgb.constData()), size_t(srgb.size())};
    WebPData tagged;
    WebPDataInit(&tagged);
    if (!mux || WebPMuxSetChunk(mux.get(), "ICCP", &icc, 0) != WEBP_MUX_OK
        || WebPMuxAssemble(mux.get(), &tagged) != WEBP_MUX_OK) {
        *error = noMemoryText();
        return {};
    }
    // WebPMuxAssemble allocates its result with libwebp's allocator; the bytes are copied out so
    // that WebPDataClear can free them.
    QByteArray out(reinterpret_cast<const char *>(tagged.bytes), qsizetype(tagged.size));
    WebPDataClear(&tagged);
    return out;
}

} // namespace

QByteArray encodeWebp(const QImage &image, const WriteOptions &options, QString *error)
{
    if (image.width() > WEBP_MAX_DIMENSION || image.height() > WEBP_MAX_DIMENSION) {
        *error = QStringLiteral("в WebP нельзя записать изображение больше %1 × %1 точек").arg(WEBP_MAX_DIMENSION);
        return {};
    }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        *error = QStringLiteral("библиотека WebP не той версии");
        return {};
    }
    // For lossy writing this is the picture quality. With lossless set, libwebp takes the same
    // number as compression effort, so it changes size and time but no pixel.
    config.quality = float(std::clamp(options.jpegQuality, 0, 100));
    config.lossless = options.webpLossless ? 1 : 0;
    // Lossless means every pixel back as it was, the colour under full transparency too.
    config.exact = options.webpLossless ? 1 : 0;
    config.thread_level = 1;
    picture.width = image.width();
    picture.height = image.height();
    const bool alpha = image.hasAlphaChannel();
    // This has to be set before the pixels are brought in: it decides whether they are held as
    // ARGB words or as YUV planes. YUV with its halved colour resolution could not give a lossless
    // picture back, and the alpha branch writes to the ARGB buffer directly.
    picture.use_argb = alpha || options.webpLossless ? 1 : 0;
    bool imported = false;
    if (alpha) {
        // libwebp's ARGB words are QImage's ARGB32 pixels.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // The allocation uses the width, height and use_argb set above. argb_stride counts 32-bit
        // words, not bytes, and picture.argb is a word pointer, so with a stride of 16 row 2
        // starts at word 32.
        imported = WebPPictureAlloc(&picture);
        for (int y = 0; imported && y < argb.height(); ++y)
            std::memcpy(picture.argb + qsizetype(y) * picture.argb_stride, argb.constScanLine(y),
                        size_t(argb.width()) * 4);
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        // The import allocates the picture's buffers itself, and takes the row length in bytes
        // because QImage pads RGB888 rows to four bytes: a row 5 pixels wide holds 15 bytes and
        // takes 16.
        imported = WebPPictureImportRGB(&picture, rgb.constBits(), int(rgb.bytesPerLine()));
    }
    if (!imported) {
        WebPPictureFree(&picture);
        *error = noMemoryText();
        return {};
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture);
    QByteArray out;
    // The tagged copy is made while the writer's buffer still exists; it is cleared only
    // afterwards. If tagging fails, out is empty and error is already filled in.
    if (ok)
        out = withSrgbTag(writer.mem, writer.size, error);
    else
        *error = encodeCause(picture.error_code);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return out;
}

} // namespace platform::codec

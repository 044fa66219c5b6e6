// JPEG XL through libjxl: the first frame, upright (libjxl applies the
// codestream's orientation), 8 bits a sample, with the colour profile of the
// pixels it gives (none when they are sRGB already).
#include "platform/codec/CodecCommon.h"

#include <QIODevice>

#include <jxl/decode_cxx.h>
#include <jxl/resizable_parallel_runner_cxx.h>

namespace platform::codec {

namespace {

// All four fields must match. Linear RGB, for example, has the same primaries and white point but
// another transfer function, so it keeps its profile.
bool isSrgb(const JxlColorEncoding &c)
{
    return c.color_space == JXL_COLOR_SPACE_RGB && c.white_point == JXL_WHITE_POINT_D65
           && c.primaries == JXL_PRIMARIES_SRGB && c.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// The profile of the decoded pixels. A grey file's profile would describe one
// channel of the three we get, so grey pictures go without.
QByteArray pixelProfile(const JxlDecoder *dec, const JxlBasicInfo &info)
{
    JxlColorEncoding encoded;
    // The encoded form exists only when libjxl can describe the colours by enumerated values. If
    // the call fails, `encoded` is not read and the ICC bytes are fetched below.
    if (info.num_color_channels != 3
        || (JxlDecoderGetColorAsEncodedProfile(dec, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &encoded) == JXL_DEC_SUCCESS
            && isSrgb(encoded)))
        return {};
    size_t size = 0;
    // The size comes from the file, so it is capped at 64 MiB before anything is allocated for it.
    if (JxlDecoderGetICCProfileSize(dec, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS || size == 0
        || size > (std::size_t(64) << 20))
        return {};
    QByteArray icc(qsizetype(size), '\0');
    if (JxlDecoderGetColorAsICCProfile(dec, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t *>(icc.data()), size)
        != JXL_DEC_SUCCESS)
        return {};
    return icc;
}

// The size after the orientation libjxl applies.
QSize orientedSize(const JxlBasicInfo &info)
{
    // Orientations 1 to 4 keep the sides; 5 (transpose) to 8 exchange them. A 4000×3000 codestream
    // with orientation 6 gives 3000×4000.
    const bool turned = info.orientation >= JXL_ORIENT_TRANSPOSE;
    return turned ? QSize(int(info.ysize), int(info.xsize)) : QSize(int(info.xsize), int(info.ysize));
}

} // namespace

DecodeResult decodeJxl(const QByteArray &data)
{
    const JxlDecoderPtr dec = JxlDecoderMake(nullptr);
    const JxlResizableParallelRunnerPtr runner = JxlResizableParallelRunnerMake(nullptr);
    if (!dec || !runner)
        return fail(noMemoryText());
    // Events must be subscribed before the first JxlDecoderProcessInput call; the switch below
    // relies on exactly these three, plus the request for an output buffer.
    if (JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE)
            != JXL_DEC_SUCCESS
        || JxlDecoderSetParallelRunner(dec.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
        return fail(QStringLiteral("библиотека JPEG XL не той версии"));
    // The input stays open: a file that ends too soon then asks for more instead of failing.
    JxlDecoderSetInput(dec.get(), reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
    JxlBasicInfo info{};
    // The last field aligns rows to 4 bytes, as QImage does: an RGB row of 5 pixels takes 15 bytes
    // and is padded to 16. With another value the rows would land at the wrong offsets in the
    // image.
    JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 4};
    DecodeResult result;
    for (;;) {
        // The cases build on each other: the basic info sets `info` and `format`, the colour event
        // uses `info`, the buffer request uses both, and the full image ends the loop.
        switch (JxlDecoderProcessInput(dec.get())) {
        case JXL_DEC_NEED_MORE_INPUT:
            return fail(truncatedText());
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS)
                return fail(corruptText(QStringLiteral("неверный заголовок JPEG XL")));
            if (const QString e = checkPictureSize(info.xsize, info.ysize); !e.isEmpty())
                return fail(e);
            JxlResizableParallelRunnerSetThreads(runner.get(),
                                                 JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            // Grey pictures also get three channels, with libjxl repeating the grey value, so only
            // alpha changes the count.
            format.num_channels = info.alpha_bits > 0 ? 4 : 3;
            break;
        }
        case JXL_DEC_COLOR_ENCODING:
            result.icc = pixelProfile(dec.get(), info);
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            const QSize size = orientedSize(info);
            // The QImage format has to match the channel count and the alpha kind that libjxl
            // writes, since the pixels go straight into the image's memory.
            const QImage::Format f = format.num_channels == 3   ? QImage::Format_RGB888
                                     : info.alpha_premultiplied ? QImage::Format_RGBA8888_Premultiplied
                                                                : QImage::Format_RGBA8888;
            result.image = allocPicture(size.width(), size.height(), f, 0, false);
            if (result.image.isNull())
                return fail(noMemoryText());
            size_t need = 0;
            // libjxl states how many bytes it will write, and the image must hold at least that
            // many before its memory is handed over.
            if (JxlDecoderImageOutBufferSize(dec.get(), &format, &need) != JXL_DEC_SUCCESS
                || need > size_t(result.image.sizeInBytes())
                || JxlDecoderSetImageOutBuffer(dec.get(), &format, result.image.bits(),
                                               size_t(result.image.sizeInBytes()))
                       != JXL_DEC_SUCCESS)
                return fail(corruptText(QStringLiteral("неверный размер кадра JPEG XL")));
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            if (result.image.isNull())
                return fail(corruptText(QStringLiteral("кадр JPEG XL без изображения")));
            // Pictures with alpha leave here as straight ARGB32, which also undoes premultiplied
            // alpha; those without stay RGB888.
            if (result.image.hasAlphaChannel())
                result.image.convertTo(QImage::Format_ARGB32);
            // Returning at the first complete frame means later frames of an animation are not
            // decoded.
            return result;
        // The decoder reached the end without delivering a full image, which would have returned
        // above.
        case JXL_DEC_SUCCESS:
            return fail(corruptText(QStringLiteral("в файле JPEG XL нет кадра")));
        case JXL_DEC_ERROR:
            return fail(corruptText(QStringLiteral("неверные данные JPEG XL")));
        default:
            break;
        }
    }
}

namespace {

// Feeds the file's start to `dec` in pieces until the event `wanted` (subscribed) comes;
// false at any other event or when the file ends first.
bool readUntil(JxlDecoder *dec, QIODevice &file, JxlDecoderStatus wanted, QByteArray &buffer)
{
    // Boxes before the codestream (EXIF, XMP) may push the header back.
    constexpr qint64 kPiece = 64 << 10, kMostRead = qint64(16) << 20;
    for (;;) {
        // An empty buffer means that no input has been set yet. A second call with the same
        // decoder and buffer goes on from where the first one stopped.
        const JxlDecoderStatus status = buffer.isEmpty() ? JXL_DEC_NEED_MORE_INPUT : JxlDecoderProcessInput(dec);
        if (status == wanted)
            return true;
        if (status != JXL_DEC_NEED_MORE_INPUT)
            return false;
        // JxlDecoderReleaseInput returns how many bytes were not consumed, and they must be
        // offered again. With 100 left over, the next input is those 100 followed by the new
        // piece. The release must also come before the buffer changes, because the decoder reads
        // it in place.
        if (!buffer.isEmpty())
            buffer = buffer.right(qsizetype(JxlDecoderReleaseInput(dec)));
        const QByteArray piece = file.read(kPiece);
        // The end of the file, a read error and a header still not found after 16 MiB all give up
        // in the same way.
        if (piece.isEmpty() || file.pos() > kMostRead)
            return false;
        buffer += piece;
        JxlDecoderSetInput(dec, reinterpret_cast<const uint8_t *>(buffer.constData()), size_t(buffer.size()));
    }
}

} // namespace

std::optional<QSize> jxlHeaderSize(QIODevice &file)
{
    const JxlDecoderPtr dec = JxlDecoderMake(nullptr);
    QByteArray buffer;
    JxlBasicInfo info;
    // The conditions run in order, so `info` is read only after JxlDecoderGetBasicInfo has filled
    // it. Reading starts at the device's current position, which must be the start of the file.
    if (!dec || JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS
        || !readUntil(dec.get(), file, JXL_DEC_BASIC_INFO, buffer)
        || JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS)
        return std::nullopt;
    return orientedSize(info);
}

QByteArray jxlFileProfile(QIODevice &file)
{
    const JxlDecoderPtr dec = JxlDecoderMake(nullptr);
    QByteArray buffer;
    JxlBasicInfo info;
    // Two waits are needed because the basic info event comes first, and readUntil returns false
    // at an event it was not asked for. The shared buffer must outlive both calls.
    if (!dec || JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING) != JXL_DEC_SUCCESS
        || !readUntil(dec.get(), file, JXL_DEC_BASIC_INFO, buffer)
        || JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS
        || !readUntil(dec.get(), file, JXL_DEC_COLOR_ENCODING, buffer))
        return {};
    return pixelProfile(dec.get(), info);
}

ContainerMetadata jxlMetadata(const QByteArray &file)
{
    ContainerMetadata m;
    const JxlDecoderPtr dec = JxlDecoderMake(nullptr);
    // With decompression on, Brotli-packed metadata boxes arrive as plain bytes.
    if (!dec || JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BOX) != JXL_DEC_SUCCESS
        || JxlDecoderSetDecompressBoxes(dec.get(), JXL_TRUE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(dec.get(), reinterpret_cast<const uint8_t *>(file.constData()), size_t(file.size()))
               != JXL_DEC_SUCCESS)
        return m;
    // The whole file has been given. Without closing the input, the decoder could not report
    // success at the end, and the last box would never be finished.
    JxlDecoderCloseInput(dec.get());
    QByteArray *target = nullptr; // the box being read, when it is one we keep
    QByteArray box;
    // A box is known to be complete only when the next one starts or the file ends. The release
    // returns the unused bytes of the buffer: with 65000 of 65536 unused, 536 bytes are kept.
    const auto finishBox = [&] {
        if (!target)
            return;
        box.chop(qsizetype(JxlDecoderReleaseBoxBuffer(dec.get())));
        *target = box;
        target = nullptr;
    };
    for (;;) {
        const JxlDecoderStatus st = JxlDecoderProcessInput(dec.get());
        if (st == JXL_DEC_BOX) {
            finishBox();
            JxlBoxType type;
            // JXL_TRUE asks for the type inside a compressed box, so packed Exif is recognised by
            // its own name.
            if (JxlDecoderGetBoxType(dec.get(), type, JXL_TRUE) != JXL_DEC_SUCCESS)
                break;
            const QByteArray name(type, 4);
            // Box types are four characters with no terminator, hence the explicit length and the
            // space in "xml ". The first non-empty box of each kind wins.
            target = name == "Exif" && m.exif.isEmpty()  ? &m.exif
                     : name == "xml " && m.xmp.isEmpty() ? &m.xmp
                                                         : nullptr;
            if (target) {
                box = QByteArray(64 * 1024, Qt::Uninitialized);
                JxlDecoderSetBoxBuffer(dec.get(), reinterpret_cast<uint8_t *>(box.data()), size_t(box.size()));
            }
        } else if (st == JXL_DEC_BOX_NEED_MORE_OUTPUT && target) {
            // Metadata is small; a box that keeps growing past the file's own size is not metadata.
            const qsizetype used = box.size() - qsizetype(JxlDecoderReleaseBoxBuffer(dec.get()));
            // For a 1 MiB file the limit is 5 MiB: a full 4 MiB buffer still grows to 8 MiB, and
            // the next request gives up, dropping metadata already collected.
            if (box.size() > 4 * file.size() + (1 << 20))
                return {};
            box.resize(box.size() * 2);
            JxlDecoderSetBoxBuffer(dec.get(), reinterpret_cast<uint8_t *>(box.data()) + used,
                                   size_t(box.size() - used));
        } else {
            // On an error the box in progress is dropped, while boxes finished earlier are still
            // returned.
            if (st == JXL_DEC_SUCCESS)
                finishBox();
            break;
        }
    }
    return m;
}

} // namespace platform::codec

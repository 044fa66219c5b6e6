// Camera raw files through LibRaw: camera white balance, 8-bit sRGB output,
// turned upright by LibRaw itself.
#include "platform/codec/CodecCommon.h"

#include <memory>

#include <libraw/libraw.h>

namespace platform::codec {

namespace {

QString rawCause(int code)
{
    if (code == LIBRAW_FILE_UNSUPPORTED)
        return QStringLiteral("формат файла не распознан (не снимок камеры или неизвестная камера)");
    if (code == LIBRAW_IO_ERROR || code == LIBRAW_DATA_ERROR)
        return truncatedText();
    if (code == LIBRAW_UNSUFFICIENT_MEMORY || code == LIBRAW_TOO_BIG)
        return noMemoryText();
    return corruptText(QStringLiteral("ошибка RAW: %1").arg(QString::fromLatin1(libraw_strerror(code))));
}

struct MemImage {
    libraw_processed_image_t *p = nullptr;
    ~MemImage() { LibRaw::dcraw_clear_mem(p); }
};

} // namespace

DecodeResult decodeRaw(const QByteArray &data)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    const PictureLimits lim = pictureLimits();
    raw->imgdata.params.use_camera_wb = 1;
    raw->imgdata.params.output_bps = 8;
    raw->imgdata.params.max_raw_memory_mb =
        unsigned(std::clamp<std::int64_t>(lim.maxPixels * 8 / (1 << 20) + 64, 64, 1 << 20));
    int rc = raw->open_buffer(const_cast<char *>(data.constData()), size_t(data.size()));
    if (rc != LIBRAW_SUCCESS)
        return fail(rawCause(rc));
    QString sizeError = checkPictureSize(raw->imgdata.sizes.raw_width, raw->imgdata.sizes.raw_height);
    if (sizeError.isEmpty())
        sizeError = checkPictureSize(raw->imgdata.sizes.width, raw->imgdata.sizes.height);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    if ((rc = raw->unpack()) != LIBRAW_SUCCESS)
        return fail(rawCause(rc));
    if ((rc = raw->dcraw_process()) != LIBRAW_SUCCESS)
        return fail(rawCause(rc));
    MemImage mem;
    mem.p = raw->dcraw_make_mem_image(&rc);
    if (!mem.p)
        return fail(rawCause(rc));
    if (mem.p->type != LIBRAW_IMAGE_BITMAP || mem.p->colors != 3 || mem.p->bits != 8)
        return fail(corruptText(QStringLiteral("неожиданный вид изображения RAW")));
    sizeError = checkPictureSize(mem.p->width, mem.p->height);
    if (!sizeError.isEmpty())
        return fail(sizeError);
    const std::int64_t needed = std::int64_t(mem.p->width) * mem.p->height * 3;
    if (needed > std::int64_t(mem.p->data_size))
        return fail(corruptText(QStringLiteral("неполное изображение RAW")));
    QImage image = allocPicture(mem.p->width, mem.p->height, QImage::Format_RGB888);
    if (image.isNull())
        return fail(noMemoryText());
    const size_t rowBytes = size_t(mem.p->width) * 3;
    for (int y = 0; y < mem.p->height; ++y)
        std::memcpy(image.scanLine(y), mem.p->data + size_t(y) * rowBytes, rowBytes);
    return {std::move(image), {}};
}

} // namespace platform::codec

// PNG through libpng. Errors longjmp out of libpng (png_set_error_fn); the
// setjmp functions keep only plain locals, and the picture is allocated between
// the header phase and the pixel phase.
#include "platform/codec/CodecCommon.h"
#include "platform/colour/ColorProfile.h"

#include <QtGlobal>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace platform::codec {

namespace {

struct PngState {
    std::jmp_buf jump;
    char message[256];
    const uchar *data;
    size_t size;
    size_t pos;
    bool truncated;
    // encoder output
    QByteArray *out;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp msg)
{
    auto *st = static_cast<PngState *>(png_get_error_ptr(png));
    std::snprintf(st->message, sizeof st->message, "%s", msg ? msg : "error");
    std::longjmp(st->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto *st = static_cast<PngState *>(png_get_io_ptr(png));
    if (length > st->size - st->pos) {
        st->truncated = true;
        png_error(png, "unexpected end of file");
    }
    std::memcpy(out, st->data + st->pos, length);
    st->pos += length;
}

void writeToArray(png_structp png, png_bytep data, size_t length)
{
    auto *st = static_cast<PngState *>(png_get_io_ptr(png));
    st->out->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void flushNothing(png_structp) {}

bool readPngHeader(png_structp png, png_infop info, PngState *st, png_uint_32 *w, png_uint_32 *h, bool *alpha)
{
    if (setjmp(st->jump))
        return false;
    const PictureLimits lim = pictureLimits();
    png_set_user_limits(png, png_uint_32(lim.maxWidth), png_uint_32(lim.maxHeight));
    png_set_chunk_cache_max(png, 1000);
    png_set_chunk_malloc_max(png, 16u << 20);
    png_set_read_fn(png, st, readFromMemory);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, w, h, &depth, &colorType, &interlace, nullptr, nullptr);
    *alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (depth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (*alpha)
        png_set_bgr(png); // BGRA in memory is Format_ARGB32 on little-endian machines
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// The picture's colour profile: none for an sRGB chunk, else the embedded one (iCCP),
// else one made from cHRM and gAMA unless those describe sRGB (within the rounding
// of their writers). Chunks libpng found inconsistent are absent here.
QByteArray pngProfile(png_structp png, png_infop info)
{
    int intent = 0;
    if (png_get_sRGB(png, info, &intent))
        return {};
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length) && profile && length > 0)
        return QByteArray(reinterpret_cast<const char *>(profile), qsizetype(length));
    png_fixed_point fileGamma = 0;
    const bool hasGamma = png_get_gAMA_fixed(png, info, &fileGamma) && fileGamma > 0;
    png_fixed_point c[8] = {};
    const bool hasChrm = png_get_cHRM_fixed(png, info, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    if (!hasGamma && !hasChrm)
        return {};
    colour::Chromaticities chroma; // sRGB's unless given
    double *const fields[8] = {&chroma.whiteX, &chroma.whiteY, &chroma.redX,  &chroma.redY,
                               &chroma.greenX, &chroma.greenY, &chroma.blueX, &chroma.blueY};
    bool srgbPrimaries = true;
    for (int i = 0; hasChrm && i < 8; ++i) {
        const double v = c[i] / 100000.0;
        srgbPrimaries = srgbPrimaries && std::abs(v - *fields[i]) < 0.01;
        *fields[i] = v;
    }
    const double gamma = hasGamma ? 100000.0 / fileGamma : 0.0; // gAMA stores 1 / gamma
    const bool srgbGamma = !hasGamma || std::abs(gamma - 2.2) < 0.05;
    if (srgbPrimaries && srgbGamma)
        return {};
    return colour::buildRgbProfile(chroma, gamma);
}

bool readPngPixels(png_structp png, png_infop info, PngState *st, png_bytep *rows, int height)
{
    if (setjmp(st->jump))
        return false;
    (void)height;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

bool writePngCore(png_structp png, png_infop info, PngState *st, const QImage *image, bool alpha, png_bytep *rows)
{
    if (setjmp(st->jump))
        return false;
    png_set_write_fn(png, st, writeToArray, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image->width()), png_uint_32(image->height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    if (alpha)
        png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

DecodeResult decodePng(const QByteArray &data)
{
    PngState st{};
    st.data = reinterpret_cast<const uchar *>(data.constData());
    st.size = size_t(data.size());
    if (st.size < 8 || png_sig_cmp(st.data, 0, 8) != 0)
        return fail(corruptText(QStringLiteral("нет подписи PNG")));
    // The declared size is refused before libpng allocates anything for it.
    if (st.size >= 24 && std::memcmp(st.data + 12, "IHDR", 4) == 0) {
        ByteReader r(st.data + 16, 8);
        const std::uint32_t dw = r.u32be(), dh = r.u32be();
        const QString sizeError = checkPictureSize(dw, dh);
        if (!sizeError.isEmpty())
            return fail(sizeError);
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, onPngError, onPngWarning);
    if (!png)
        return fail(noMemoryText());
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail(noMemoryText());
    }
    png_uint_32 w = 0, h = 0;
    bool alpha = false;
    auto cause = [&st]() {
        return st.truncated ? truncatedText()
                            : corruptText(QStringLiteral("ошибка PNG: %1").arg(QString::fromLatin1(st.message)));
    };
    if (!readPngHeader(png, info, &st, &w, &h, &alpha)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail(cause());
    }
    const QString sizeError = checkPictureSize(w, h);
    if (!sizeError.isEmpty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail(sizeError);
    }
    // libpng writes every pixel (of every pass) before it reports success, and a failure drops the picture.
    QImage image = allocPicture(int(w), int(h), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888, 0, false);
    if (image.isNull()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail(noMemoryText());
    }
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = image.scanLine(int(y));
    QByteArray icc = pngProfile(png, info);
    const bool ok = readPngPixels(png, info, &st, rows.data(), int(h));
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return fail(cause());
    return {std::move(image), {}, std::move(icc)};
}

QByteArray encodePng(const QImage &source, QString *error)
{
    if (source.isNull()) {
        *error = QStringLiteral("пустое изображение");
        return {};
    }
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    QByteArray out;
    PngState st{};
    st.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, onPngError, onPngWarning);
    if (!png) {
        *error = noMemoryText();
        return {};
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = noMemoryText();
        return {};
    }
    std::vector<png_bytep> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.constScanLine(y)); // libpng only reads them
    const bool ok = writePngCore(png, info, &st, &image, alpha, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        *error = QStringLiteral("ошибка PNG: %1").arg(QString::fromLatin1(st.message));
        return {};
    }
    return out;
}

} // namespace platform::codec

// HEIF/HEIC and AVIF through libheif: the primary picture, turned and mirrored as
// its irot/imir boxes say (libheif applies them, so no EXIF orientation goes on
// top), its colour profile handed back as ICC. An nclx description that is not
// plain sRGB becomes an ICC profile built with Little CMS.
#include "platform/codec/CodecCommon.h"
#include "platform/files/FileNames.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <lcms2.h>
#include <libheif/heif.h>

namespace platform::codec {

namespace {

// One deleter with an overload per libheif type, so that HeifPtr<T> picks the matching release
// function from the pointer type.
struct HeifFree {
    void operator()(heif_context *c) const { heif_context_free(c); }
    void operator()(heif_image_handle *h) const { heif_image_handle_release(h); }
    void operator()(heif_image *i) const { heif_image_release(i); }
    void operator()(heif_decoding_options *o) const { heif_decoding_options_free(o); }
    void operator()(heif_color_profile_nclx *n) const { heif_nclx_color_profile_free(n); }
};
template <class T>
using HeifPtr = std::unique_ptr<T, HeifFree>;

// libheif registers its decoders once per process; it is never shut down.
void initialiseHeif()
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

// Turns a libheif error into the text shown to the user. Exhausted memory, early end of data and
// exceeded limits are tested first, since the subcodes say more than the general code they come
// with.
QString heifCause(const heif_error &e)
{
    if (e.code == heif_error_Memory_allocation_error)
        return noMemoryText();
    if (e.subcode == heif_suberror_End_of_data)
        return truncatedText();
    if (e.subcode == heif_suberror_Security_limit_exceeded) // sides or parts beyond our limits
        return QStringLiteral("размер изображения или его частей больше допустимого");
    const QString words = QString::fromUtf8(e.message ? e.message : "");
    if (e.code == heif_error_Unsupported_feature || e.code == heif_error_Unsupported_filetype)
        return QStringLiteral("эта разновидность HEIF не поддерживается (%1)").arg(words);
    return corruptText(QStringLiteral("ошибка HEIF: %1").arg(words));
}

// A top-level box that runs past the end: the file was cut short (libheif then
// often only says that a box is missing).
bool boxesCutShort(const QByteArray &data)
{
    // Hops from one top-level box to the next by their declared sizes without looking inside. A
    // header is four bytes of size and four of type.
    ByteReader r(data);
    while (r.remaining() >= 8) {
        const std::int64_t start = r.pos();
        std::int64_t size = r.u32be();
        r.skip(4);
        // Size 1 means that the real size follows as a 64-bit number. It is capped at 2^62 so that
        // adding the start position cannot overflow.
        if (size == 1) {
            const std::uint64_t high = r.u32be();
            size = std::int64_t(std::min<std::uint64_t>(high << 32 | r.u32be(), std::uint64_t(1) << 62));
        }
        // A box at 100 that claims 5000 bytes in a file of 4000 would end at 5100, so the file was
        // cut.
        if (r.overrun() || (size >= 8 && start + size > data.size()))
            return true;
        if (size < 8) // 0: up to the end of the file; 2..7: damaged, not cut
            return false;
        // Sizes here are at least 8, so each round moves forward and the loop ends.
        r.seek(start + size);
    }
    return false;
}

// An open file (or bytes) with its primary picture's handle, or the cause.
struct Opened {
    // The order matters: members are destroyed in reverse, so the handle is released before its
    // context. When error is not empty, primary may be null and must not be used.
    HeifPtr<heif_context> context;
    HeifPtr<heif_image_handle> primary;
    QString error;
};

// Common opening for memory and files: read is called with the prepared context and returns
// libheif's error. Nothing is decoded yet.
template <class Read>
Opened openHeif(Read read)
{
    initialiseHeif();
    Opened o;
    o.context.reset(heif_context_alloc());
    if (!o.context) {
        o.error = noMemoryText();
        return o;
    }
    // Our own size check below gives the message; libheif's bound only stops it earlier.
    const PictureLimits lim = pictureLimits();
    // libheif takes one number for both sides, hence the larger of our two limits. It must be set
    // before reading to have an effect on it.
    heif_context_set_maximum_image_size_limit(o.context.get(), std::max(lim.maxWidth, lim.maxHeight) + 1);
    heif_error e = read(o.context.get());
    if (e.code != heif_error_Ok) {
        o.error = heifCause(e);
        return o;
    }
    heif_image_handle *handle = nullptr;
    e = heif_context_get_primary_image_handle(o.context.get(), &handle);
    // Taken over before the error is looked at, so a handle is released on either path.
    o.primary.reset(handle);
    if (e.code != heif_error_Ok)
        o.error = heifCause(e);
    return o;
}

// Both the stored size (ispe) and the size after turning.
QString checkHeifSize(const heif_image_handle *h)
{
    // A turn by a quarter swaps the sides: 4000 x 3000 stored becomes 3000 x 4000, and the limits
    // for width and height may differ.
    QString e = checkPictureSize(heif_image_handle_get_ispe_width(h), heif_image_handle_get_ispe_height(h));
    if (e.isEmpty())
        e = checkPictureSize(heif_image_handle_get_width(h), heif_image_handle_get_height(h));
    return e;
}

// SDR video curves are shown as sRGB by browsers and viewers alike: converting them
// would make our colours differ from every other program's.
bool isSrgbLikeTransfer(int t)
{
    return t == heif_transfer_characteristic_IEC_61966_2_1 || t == heif_transfer_characteristic_unspecified
           || t == heif_transfer_characteristic_ITU_R_BT_709_5 || t == heif_transfer_characteristic_ITU_R_BT_601_6
           || t == heif_transfer_characteristic_ITU_R_BT_2020_2_10bit
           || t == heif_transfer_characteristic_ITU_R_BT_2020_2_12bit;
}

// The caller owns the curve and must free it; null means that Little CMS could not build one.
cmsToneCurve *transferCurve(int t)
{
    if (t == heif_transfer_characteristic_linear)
        return cmsBuildGamma(nullptr, 1.0);
    if (t == heif_transfer_characteristic_ITU_R_BT_470_6_System_M)
        return cmsBuildGamma(nullptr, 2.2);
    if (t == heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G)
        return cmsBuildGamma(nullptr, 2.8);
    // The sRGB curve; HDR curves (PQ, HLG) get it too: without tone mapping only
    // their gamut can be honoured.
    const double srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    // Type 4 takes gamma, a, b, c, d and computes (a * x + b)^gamma from d upwards and c * x
    // below. An input of 0.5 gives about 0.214.
    return cmsBuildParametricToneCurve(nullptr, 4, srgb);
}

// The description written into the generated profile: "Display P3 (nclx 12/13)" when the primaries
// are in the table, just the two numbers when they are not.
QString nclxName(const heif_color_profile_nclx &n)
{
    static const struct {
        int primaries;
        const char *name;
    } names[] = {{heif_color_primaries_ITU_R_BT_709_5, "BT.709"},
                 {heif_color_primaries_ITU_R_BT_2020_2_and_2100_0, "BT.2020"},
                 {heif_color_primaries_SMPTE_RP_431_2, "DCI-P3"},
                 {heif_color_primaries_SMPTE_EG_432_1, "Display P3"}};
    for (const auto &row : names)
        if (row.primaries == n.color_primaries)
            return QStringLiteral("%1 (nclx %2/%3)")
                .arg(QLatin1String(row.name))
                .arg(int(n.color_primaries))
                .arg(int(n.transfer_characteristics));
    return QStringLiteral("nclx %1/%2").arg(int(n.color_primaries)).arg(int(n.transfer_characteristics));
}

// An ICC profile for the primaries and curve an nclx box names; empty for sRGB.
QByteArray iccFromNclx(const heif_color_profile_nclx &n)
{
    // Unspecified primaries count as BT.709. Both conditions must hold for the empty answer:
    // BT.709 with a linear curve still gets a profile.
    const bool srgbPrimaries = n.color_primaries == heif_color_primaries_ITU_R_BT_709_5
                               || n.color_primaries == heif_color_primaries_unspecified;
    if (srgbPrimaries && isSrgbLikeTransfer(n.transfer_characteristics))
        return {};
    // libheif gives the chromaticities of every primaries code it knows; unknown ones come as zero.
    const bool known = n.color_primary_white_y > 0 && n.color_primary_red_y > 0 && n.color_primary_green_y > 0
                       && n.color_primary_blue_y > 0;
    // Without usable chromaticities the D65 white point and the sRGB primaries are taken, so the
    // result is still a valid profile.
    const cmsCIExyY white =
        known ? cmsCIExyY{n.color_primary_white_x, n.color_primary_white_y, 1.0} : cmsCIExyY{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = known ? cmsCIExyYTRIPLE{{n.color_primary_red_x, n.color_primary_red_y, 1.0},
                                                              {n.color_primary_green_x, n.color_primary_green_y, 1.0},
                                                              {n.color_primary_blue_x, n.color_primary_blue_y, 1.0}}
                                            : cmsCIExyYTRIPLE{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve *curve = transferCurve(n.transfer_characteristics);
    if (!curve)
        return {};
    // All three channels share one curve. The profile stores its own copy, so the curve can be
    // freed right after the call.
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    if (!profile)
        return {};
    // The name is optional: if it cannot be allocated, the profile is still returned.
    if (cmsMLU *description = cmsMLUalloc(nullptr, 1)) {
        cmsMLUsetASCII(description, "en", "US", nclxName(n).toLatin1().constData());
        cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
        cmsMLUfree(description);
    }
    cmsUInt32Number size = 0;
    QByteArray icc;
    // The first call, with no buffer, only reports the size; the second one writes. If that fails
    // the array is cleared, so a partly written profile never gets out.
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        icc.resize(qsizetype(size));
        if (!cmsSaveProfileToMem(profile, icc.data(), &size))
            icc.clear();
    }
    cmsCloseProfile(profile);
    return icc;
}

// The file's ICC profile, else one made from its nclx description (the box's, or
// the one the decoder took from the bitstream when there is a decoded `image`).
QByteArray heifIcc(const heif_image_handle *handle, const heif_image *image)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    // An embedded ICC profile settles the matter: if it cannot be read the result is empty, and
    // the nclx description is not tried.
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), '\0');
        if (!icc.isEmpty() && heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
            return icc;
        return {};
    }
    heif_color_profile_nclx *raw = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &raw).code != heif_error_Ok) {
        // Reset after a failed call, so that the smart pointer below only ever frees a description
        // that was really returned.
        raw = nullptr;
        if (image && heif_image_get_nclx_color_profile(image, &raw).code != heif_error_Ok)
            raw = nullptr;
    }
    const HeifPtr<heif_color_profile_nclx> nclx(raw);
    return nclx ? iccFromNclx(*nclx) : QByteArray();
}

} // namespace

// Judges by the leading ftyp box: bytes 0 to 3 hold its size, 8 to 11 the major brand, and
// compatible brands start at 16. Returns "avif", "heif", or an empty string for anything else,
// including fewer than 12 bytes.
QString heifFormatOf(const QByteArray &head)
{
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return {};
    auto isAvif = [](const QByteArray &b) { return b == "avif" || b == "avis"; };
    auto isHeif = [](const QByteArray &b) {
        static const char *const brands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"};
        return std::any_of(std::begin(brands), std::end(brands), [&](const char *s) { return b == s; });
    };
    const QByteArray major = head.mid(8, 4);
    if (isAvif(major))
        return QStringLiteral("avif");
    if (isHeif(major))
        return QStringLiteral("heif");
    if (major != "mif1" && major != "msf1")
        return {};
    // A generic major brand: the compatible ones tell the codec.
    const qsizetype boxEnd = std::min<qsizetype>(
        head.size(), (qsizetype(uchar(head[0])) << 24 | uchar(head[1]) << 16 | uchar(head[2]) << 8 | uchar(head[3])));
    // Starts at 16 to pass over the minor version. A box of 28 bytes has brands at 16, 20 and 24;
    // the scan also stops where head ends. If no AVIF brand turns up, the file counts as HEIF.
    for (qsizetype at = 16; at + 4 <= boxEnd; at += 4)
        if (isAvif(head.mid(at, 4)))
            return QStringLiteral("avif");
    return QStringLiteral("heif");
}

// Opens the bytes, checks the declared sizes, decodes to 8-bit RGB or RGBA, reads the colour
// profile, and then either wraps the decoder's buffer or copies it. On errors from libheif the
// boxes are walked once more, to tell a cut file from a damaged one.
DecodeResult decodeHeif(const QByteArray &data)
{
    const Opened o = openHeif([&data](heif_context *c) {
        // The context keeps pointing into data, which therefore has to outlive o; here both last
        // until the function returns.
        return heif_context_read_from_memory_without_copy(c, data.constData(), size_t(data.size()), nullptr);
    });
    if (!o.error.isEmpty())
        return fail(boxesCutShort(data) ? truncatedText() : o.error);
    if (const QString e = checkHeifSize(o.primary.get()); !e.isEmpty())
        return fail(e);
    const bool alpha = heif_image_handle_has_alpha_channel(o.primary.get());
    // Remembered for the choice of QImage format below, since libheif hands the colours over as
    // they are stored.
    const bool premultiplied = alpha && heif_image_handle_is_premultiplied_alpha(o.primary.get());
    const HeifPtr<heif_decoding_options> options(heif_decoding_options_alloc());
    if (!options)
        return fail(noMemoryText());
    // The interleaved layouts asked for below hold 8 bits per channel, so deeper pictures have to
    // be reduced.
    options->convert_hdr_to_8bit = 1;
    heif_image *raw = nullptr;
    const heif_error e =
        heif_decode_image(o.primary.get(), &raw, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    HeifPtr<heif_image> decoded(raw);
    if (e.code != heif_error_Ok)
        return fail(boxesCutShort(data) ? truncatedText() : heifCause(e));
    int stride = 0;
    uint8_t *pixels = heif_image_get_plane(decoded.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    // The decoded plane is checked again, because its real size, not the declared one, governs the
    // memory accesses below.
    if (!pixels || !checkPictureSize(width, height).isEmpty())
        return fail(corruptText(QStringLiteral("декодер не выдал изображения")));
    // The profile is fetched now, while decoded still owns the picture; further down it may have
    // been given away.
    DecodeResult result{{}, {}, heifIcc(o.primary.get(), decoded.get())};
    // QImage needs its data and its rows aligned to 4 bytes. A row of 101 RGB pixels takes 303
    // bytes: with a stride of 304 the buffer can be used directly, with 303 it has to be copied.
    if (!alpha && stride % 4 == 0 && reinterpret_cast<quintptr>(pixels) % 4 == 0) {
        // The decoder's own rows become the photo, so that it is never held twice.
        heif_image *owner = decoded.release();
        // From here the QImage owns the heif_image and releases it through the callback when its
        // last copy goes away.
        result.image = QImage(
            pixels, width, height, stride, QImage::Format_RGB888,
            [](void *image) { heif_image_release(static_cast<heif_image *>(image)); }, owner);
        // A null image has not taken over the buffer, so it is released by hand.
        if (result.image.isNull()) {
            heif_image_release(owner);
            return fail(noMemoryText());
        }
        return result;
    }
    const QImage::Format format = !alpha          ? QImage::Format_RGB888
                                  : premultiplied ? QImage::Format_RGBA8888_Premultiplied
                                                  : QImage::Format_RGBA8888;
    result.image = allocPicture(width, height, format, 0, false);
    if (result.image.isNull())
        return fail(noMemoryText());
    // Only the pixels are copied, without row padding, because the two strides may differ.
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        std::memcpy(result.image.scanLine(y), pixels + qsizetype(y) * stride, rowBytes);
    // Pictures with alpha leave as ARGB32 with straight alpha; for premultiplied ones the
    // conversion also divides the alpha back out.
    if (alpha)
        result.image.convertTo(QImage::Format_ARGB32);
    return result;
}

namespace {

// The lambda only refers to name, which is fine because openHeif calls it before returning.
Opened openHeifFile(const QString &path)
{
    const QByteArray name = fileNameToBytes(path);
    return openHeif([&name](heif_context *c) { return heif_context_read_from_file(c, name.constData(), nullptr); });
}

} // namespace

// Reads just the file's structure and decodes no pixels. The size is the one after turning, so it
// matches what decodeHeif produces; if the file cannot be opened there is no value.
std::optional<QSize> heifFileSize(const QString &path)
{
    const Opened o = openHeifFile(path);
    if (!o.error.isEmpty())
        return std::nullopt;
    return QSize(heif_image_handle_get_width(o.primary.get()), heif_image_handle_get_height(o.primary.get()));
}

// No picture is decoded here, so only the profile or nclx box of the file counts, not a
// description found in the bitstream. Empty can mean sRGB, no description at all, or a file that
// could not be opened.
QByteArray heifFileProfile(const QString &path)
{
    const Opened o = openHeifFile(path);
    return o.error.isEmpty() ? heifIcc(o.primary.get(), nullptr) : QByteArray();
}

namespace {

// Left uninitialised because libheif fills the whole block. An empty block and a failed read both
// give an empty array.
QByteArray metadataBlock(const heif_image_handle *h, heif_item_id id)
{
    QByteArray block(qsizetype(heif_image_handle_get_metadata_size(h, id)), Qt::Uninitialized);
    if (block.isEmpty() || heif_image_handle_get_metadata(h, id, block.data()).code != heif_error_Ok)
        return {};
    return block;
}

} // namespace

// Collects the raw Exif and XMP blocks attached to the primary picture. Nothing is stripped or
// parsed; a missing block, or a file that cannot be opened, leaves the fields empty.
ContainerMetadata heifFileMetadata(const QString &path)
{
    ContainerMetadata m;
    const Opened o = openHeifFile(path);
    if (!o.error.isEmpty())
        return m;
    const heif_image_handle *h = o.primary.get();
    const int count = heif_image_handle_get_number_of_metadata_blocks(h, nullptr);
    // A negative count is treated as none, since it would otherwise turn into a huge vector size.
    std::vector<heif_item_id> ids(size_t(std::max(0, count)));
    heif_image_handle_get_list_of_metadata_block_IDs(h, nullptr, ids.data(), count);
    for (const heif_item_id id : ids) {
        const QByteArray type = heif_image_handle_get_metadata_type(h, id);
        const QByteArray content = heif_image_handle_get_metadata_content_type(h, id);
        const QByteArray block = metadataBlock(h, id);
        // The first block with content wins. An empty or unreadable one leaves the field empty, so
        // a later block of the same kind can still fill it.
        if (type == "Exif" && m.exif.isEmpty()) {
            m.exif = block;
        } else if (type == "mime" && content == "application/rdf+xml" && m.xmp.isEmpty()) {
            m.xmp = block;
        }
    }
    return m;
}

} // namespace platform::codec

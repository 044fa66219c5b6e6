// Size, format and colour profile from a picture file's header, without decoding the pixels.
// Anything this reader does not understand (other formats, odd headers, sizes
// over the limits) goes to the full decoder, so the answer and the error text
// are always the ones readPicture gives.
#include "platform/codec/CodecCommon.h"
#include "platform/codec/EmbeddedProfile.h"
#include "platform/codec/PictureIO.h"
#include "platform/codec/TiffDirectory.h"
#include "platform/colour/ColorProfile.h"

#include "platform/files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <limits>
#include <optional>

namespace platform {

namespace {

struct Size {
    std::int64_t width = 0, height = 0;
};

std::uint16_t be16(const QByteArray &b, int at)
{
    return std::uint16_t((uchar(b[at]) << 8) | uchar(b[at + 1]));
}

// Walks the markers up to the frame header; EXIF orientation 5..8 swaps the sides
// (the decoder turns the picture upright).
std::optional<Size> jpegSize(QFile &file)
{
    std::int64_t pos = 2;
    int orientation = 1;
    for (int markers = 0; markers < 4096; ++markers) {
        const QByteArray m = codec::readFileAt(file, pos, 4);
        if (m.size() < 4 || uchar(m[0]) != 0xff)
            return std::nullopt;
        const int marker = uchar(m[1]);
        if (marker == 0xff) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) // end or scan before any frame header
            return std::nullopt;
        const int length = be16(m, 2);
        if (length < 2)
            return std::nullopt;
        const bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (sof) {
            const QByteArray f = codec::readFileAt(file, pos + 4, 5);
            if (f.size() < 5 || length < 8)
                return std::nullopt;
            Size s{be16(f, 3), be16(f, 1)};
            if (s.height == 0) // height given later by a DNL marker
                return std::nullopt;
            if (orientation >= 5)
                std::swap(s.width, s.height);
            return s;
        }
        if (marker == 0xe1 && orientation == 1 && length > 16) {
            const QByteArray app = codec::readFileAt(file, pos + 4, length - 2);
            if (app.size() == length - 2 && app.startsWith(QByteArray("Exif\0\0", 6)))
                orientation = codec::exifOrientationFromTiff(reinterpret_cast<const uchar *>(app.constData()) + 6,
                                                             app.size() - 6);
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

std::optional<Size> pngSize(const QByteArray &head)
{
    if (head.size() < 24 || head.mid(12, 4) != "IHDR")
        return std::nullopt;
    return Size{(std::int64_t(be16(head, 16)) << 16) | be16(head, 18),
                (std::int64_t(be16(head, 20)) << 16) | be16(head, 22)};
}

std::optional<Size> psdSize(const QByteArray &head)
{
    if (head.size() < 26 || be16(head, 4) != 1)
        return std::nullopt;
    return Size{(std::int64_t(be16(head, 18)) << 16) | be16(head, 20),
                (std::int64_t(be16(head, 14)) << 16) | be16(head, 16)};
}

std::optional<Size> pcxSize(const QByteArray &h)
{
    if (h.size() < 128 || uchar(h[0]) != 0x0a || uchar(h[2]) > 1)
        return std::nullopt;
    auto le16 = [&](int at) { return int(uchar(h[at]) | (uchar(h[at + 1]) << 8)); };
    const int xmin = le16(4), ymin = le16(6), xmax = le16(8), ymax = le16(10);
    if (xmax < xmin || ymax < ymin)
        return std::nullopt;
    return Size{xmax - xmin + 1, ymax - ymin + 1};
}

std::optional<Size> dcxSize(QFile &file, const QByteArray &head)
{
    if (head.size() < 12)
        return std::nullopt;
    const std::uint32_t first =
        uchar(head[4]) | (uchar(head[5]) << 8) | (uchar(head[6]) << 16) | (std::uint32_t(uchar(head[7])) << 24);
    if (first < 8 || first >= std::uint64_t(file.size()))
        return std::nullopt;
    return pcxSize(codec::readFileAt(file, first, 128));
}

std::optional<Size> tgaSize(const QByteArray &h)
{
    if (h.size() < 18)
        return std::nullopt;
    const int type = uchar(h[2]), baseType = type >= 9 ? type - 8 : type;
    if (uchar(h[1]) > 1 || baseType < 1 || baseType > 3)
        return std::nullopt;
    return Size{uchar(h[12]) | (uchar(h[13]) << 8), uchar(h[14]) | (uchar(h[15]) << 8)};
}

// The DIB header kinds the decoder reads with 32-bit sides (and the OS/2 core
// one with 16-bit sides); embedded JPEG/PNG and unusual headers go to the decoder.
std::optional<Size> bmpSize(const QByteArray &h)
{
    if (h.size() < 30)
        return std::nullopt;
    auto le32 = [&](int at) {
        return std::int32_t(std::uint32_t(uchar(h[at])) | (std::uint32_t(uchar(h[at + 1])) << 8)
                            | (std::uint32_t(uchar(h[at + 2])) << 16) | (std::uint32_t(uchar(h[at + 3])) << 24));
    };
    const std::int32_t headerSize = le32(14);
    if (headerSize == 12)
        return Size{uchar(h[18]) | (uchar(h[19]) << 8), uchar(h[20]) | (uchar(h[21]) << 8)};
    if (h.size() < 34
        || (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124))
        return std::nullopt;
    const std::int32_t width = le32(18), height = le32(22), compression = le32(30);
    if (compression == 4 || compression == 5 || compression > 6 || width <= 0 || height == 0
        || height == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return Size{width, height < 0 ? -std::int64_t(height) : height};
}

// The logical screen; a file that leaves it zero is sized by its first frame (decoder).
std::optional<Size> gifSize(const QByteArray &h)
{
    if (h.size() < 10)
        return std::nullopt;
    const int w = uchar(h[6]) | (uchar(h[7]) << 8), hh = uchar(h[8]) | (uchar(h[9]) << 8);
    if (w == 0 || hh == 0)
        return std::nullopt;
    return Size{w, hh};
}

// The first directory's sides; an orientation of 5..8 swaps them (the decoder
// turns the picture upright).
std::optional<Size> tiffSize(QFile &file)
{
    const auto entries = codec::readFirstTiffDirectory(file);
    if (!entries || entries->empty())
        return std::nullopt;
    std::int64_t width = 0, height = 0;
    int orientation = 1;
    for (const codec::TiffEntry &e : *entries) {
        if (e.count != 1 || (e.type != 3 && e.type != 4))
            continue;
        if (e.tag == 256)
            width = e.value;
        else if (e.tag == 257)
            height = e.value;
        else if (e.tag == 274)
            orientation = int(e.value);
    }
    if (width <= 0 || height <= 0)
        return std::nullopt;
    if (orientation >= 5 && orientation <= 8)
        std::swap(width, height);
    return Size{width, height};
}

// "P1".."P6", then width and height with comments allowed between them.
std::optional<Size> pnmSize(const QByteArray &h)
{
    const char *d = h.constData();
    const qsizetype size = h.size();
    qsizetype p = 2;
    // A number cut by the end of the head is not trusted.
    auto number = [&](std::int64_t *out) { return codec::readPnmNumber(d, size, p, out) && p < size; };
    Size s;
    if (!number(&s.width) || !number(&s.height))
        return std::nullopt;
    return s;
}

std::optional<Size> fromQSize(const std::optional<QSize> &s)
{
    return s ? std::optional<Size>(Size{s->width(), s->height()}) : std::nullopt;
}

} // namespace

PictureHeader readPictureHeader(const QString &path)
{
    PictureHeader header;
    {
        QFile file;
        if (openRegularFile(file, path, largestPictureFile()).isEmpty()) {
            const QByteArray head = file.read(4096);
            const QString format = codec::detectPictureFormat(head, QFileInfo(path).suffix().toLower());
            std::optional<Size> size;
            if (format == QLatin1String("jpeg"))
                size = jpegSize(file);
            else if (format == QLatin1String("png"))
                size = pngSize(head);
            else if (format == QLatin1String("psd"))
                size = psdSize(head);
            else if (format == QLatin1String("pcx"))
                size = pcxSize(head);
            else if (format == QLatin1String("dcx"))
                size = dcxSize(file, head);
            else if (format == QLatin1String("tga"))
                size = tgaSize(head);
            else if (format == QLatin1String("bmp"))
                size = bmpSize(head);
            else if (format == QLatin1String("gif"))
                size = gifSize(head);
            else if (format == QLatin1String("tiff"))
                size = tiffSize(file);
            else if (format == QLatin1String("pbm") || format == QLatin1String("pgm") || format == QLatin1String("ppm"))
                size = pnmSize(head);
            else if (format == QLatin1String("heif") || format == QLatin1String("avif"))
                size = fromQSize(codec::heifFileSize(path));
            else if (format == QLatin1String("webp"))
                size = fromQSize(codec::webpHeaderSize(head));
            else if (format == QLatin1String("jxl") && file.seek(0))
                size = fromQSize(codec::jxlHeaderSize(file));
            if (size && codec::checkPictureSize(size->width, size->height).isEmpty()) {
                header.width = int(size->width);
                header.height = int(size->height);
                header.format = format;
                header.profile = colour::profileDescription(codec::readEmbeddedProfile(file, format));
                return header;
            }
        }
    }
    // Not a header this reader knows: the decoder gives the answer or the error.
    const ReadResult r = readPicture(path);
    header.format = r.format;
    header.error = r.error;
    header.profile = r.profile;
    if (r.ok()) {
        header.width = r.image.width();
        header.height = r.image.height();
    }
    return header;
}

} // namespace platform

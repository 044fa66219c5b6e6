// The source's EXIF, IPTC and XMP carried into the files we write, through exiv2.
// JPEG gets its segments written by our encoder ahead of the first row (so a banded
// job can stream); PNG and TIFF get them added to the encoded file.
#include "platform/Arith.h"
#include "platform/codec/CodecCommon.h"
#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

// exiv2 0.27 hands out std::auto_ptr; its deprecation warning is not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace platform::codec {

namespace {

constexpr int kThumbnailWidth = 160;

struct Metadata {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    bool empty() const { return exif.empty() && iptc.empty() && xmp.empty(); }
};

Exiv2::Image::AutoPtr openBytes(const QByteArray &bytes)
{
    return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
}

QByteArray bytesOf(Exiv2::Image &image)
{
    Exiv2::BasicIo &io = image.io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf buf = io.read(long(io.size()));
    return QByteArray(reinterpret_cast<const char *>(buf.pData_), qsizetype(buf.size_));
}

// HEIF and JPEG XL files: their blocks, read by their own libraries. nullopt for other files.
std::optional<ContainerMetadata> containerMetadata(const QString &path)
{
    QFile file(path);
    if (!openRegularFile(file, path, std::numeric_limits<qint64>::max()).isEmpty())
        return std::nullopt;
    const QByteArray head = file.peek(64);
    if (!heifFormatOf(head).isEmpty())
        return heifFileMetadata(path);
    if (detectPictureFormat(head, QString()) == QLatin1String("jxl")) {
        QString error;
        const QByteArray bytes = readRegularFile(path, qint64(pictureLimits().maxPixels) * 4, error);
        return error.isEmpty() ? jxlMetadata(bytes) : ContainerMetadata{};
    }
    return std::nullopt;
}

// exiv2 0.27 as Debian builds it reads neither HEIF nor JPEG XL: their blocks come from their own libraries.
Metadata fromContainer(const ContainerMetadata &c)
{
    Metadata m;
    // The stored EXIF starts with the offset of its TIFF header after these four bytes.
    ByteReader r(c.exif);
    const std::uint32_t skip = r.u32be();
    if (!r.overrun() && skip < std::uint32_t(r.remaining()))
        Exiv2::ExifParser::decode(m.exif, r.here() + skip, std::uint32_t(r.remaining() - skip));
    if (!c.xmp.isEmpty())
        Exiv2::XmpParser::decode(m.xmp, c.xmp.toStdString());
    return m;
}

// What the source has; a source that is gone, unreadable or no picture exiv2 knows
// only means there is nothing to keep. Only regular files are opened: a FIFO would block.
Metadata sourceMetadata(const WriteOptions &options)
{
    Metadata m;
    try {
        Exiv2::Image::AutoPtr in;
        if (!options.exifSource.isEmpty()) {
            if (pathKind(options.exifSource) != PathKind::Regular)
                return m;
            if (const auto c = containerMetadata(options.exifSource))
                return fromContainer(*c);
            in = Exiv2::ImageFactory::open(fileNameToBytes(options.exifSource).toStdString());
        } else if (!options.metadata.isEmpty()) {
            in = openBytes(options.metadata);
        } else {
            return m;
        }
        in->readMetadata();
        m.exif = in->exifData();
        m.iptc = in->iptcData();
        m.xmp = in->xmpData();
    } catch (const std::exception &) {
        return {};
    }
    return m;
}

void eraseKey(Exiv2::XmpData &xmp, const char *key)
{
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    if (it != xmp.end())
        xmp.erase(it);
}

// The picture is written upright and at its own size; Software only when asked.
void fitToPicture(Metadata &m, const QSize &size, const WriteOptions &options)
{
    if (!m.exif.empty()) {
        m.exif["Exif.Image.Orientation"] = std::uint16_t(1);
        if (m.exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension")) != m.exif.end()) {
            m.exif["Exif.Photo.PixelXDimension"] = std::uint32_t(size.width());
            m.exif["Exif.Photo.PixelYDimension"] = std::uint32_t(size.height());
        }
        // A TIFF source names its own size in the first directory too.
        if (m.exif.findKey(Exiv2::ExifKey("Exif.Image.ImageWidth")) != m.exif.end()) {
            m.exif["Exif.Image.ImageWidth"] = std::uint32_t(size.width());
            m.exif["Exif.Image.ImageLength"] = std::uint32_t(size.height());
        }
    }
    eraseKey(m.xmp, "Xmp.tiff.Orientation");
    if (m.xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelXDimension")) != m.xmp.end()) {
        m.xmp["Xmp.exif.PixelXDimension"] = std::to_string(size.width());
        m.xmp["Xmp.exif.PixelYDimension"] = std::to_string(size.height());
    }
    if (options.software)
        m.exif["Exif.Image.Software"] = options.software->toUtf8().toStdString();
}

// A fresh 160-pixel-wide thumbnail of `picture`; false with `error` when it cannot be encoded.
bool setThumbnail(Exiv2::ExifData &exif, const QImage &picture, QString *error)
{
    const int th = std::max(1, roundi(double(kThumbnailWidth) * picture.height() / std::max(1, picture.width())));
    const QImage small = picture.scaled(kThumbnailWidth, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    WriteOptions plain;
    plain.jpegQuality = 75;
    const QByteArray thumb = encodeJpeg(small, plain, error);
    if (thumb.isEmpty())
        return false;
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte *>(thumb.constData()),
                                            long(thumb.size()));
    return true;
}

// The segments of a JPEG between its start and its first scan.
std::vector<JpegSegment> segmentsOf(const QByteArray &jpeg)
{
    std::vector<JpegSegment> list;
    ByteReader r(jpeg);
    if (r.u16be() != 0xffd8)
        return list;
    while (!r.overrun()) {
        if (r.u8() != 0xff)
            break;
        const int marker = r.u8();
        if (marker == 0xda || marker == 0xd9)
            break;
        const int length = r.u16be();
        if (length < 2 || length - 2 > r.remaining())
            break;
        const QByteArray payload(reinterpret_cast<const char *>(r.here()), length - 2);
        r.skip(length - 2);
        if (marker == 0xe1 || marker == 0xed)
            list.push_back({marker, payload});
    }
    return list;
}

// An encoded file with the metadata written into it by exiv2 (which throws on failure).
QByteArray withMetadata(const QByteArray &file, const Metadata &m)
{
    Exiv2::Image::AutoPtr out = openBytes(file);
    out->readMetadata(); // keeps the encoder's colour profile, which writing would otherwise drop
    out->setExifData(m.exif);
    out->setIptcData(m.iptc);
    out->setXmpData(m.xmp);
    out->writeMetadata();
    return bytesOf(*out);
}

// The metadata written by exiv2 into a tiny JPEG of ours: exiv2 lays out the
// segments (and drops what does not fit in one) exactly as in a whole file.
std::optional<QByteArray> carrierJpeg(const Metadata &m, QString *error)
{
    QImage dot(8, 8, QImage::Format_RGB888);
    dot.fill(Qt::white);
    const QByteArray tiny = encodeJpeg(dot, WriteOptions{}, error);
    if (tiny.isEmpty())
        return std::nullopt;
    return withMetadata(tiny, m);
}

bool hasThumbnail(const Exiv2::ExifData &exif)
{
    try {
        return !exif.empty() && Exiv2::ExifThumbC(exif).copy().size_ > 0;
    } catch (const std::exception &) {
        return false;
    }
}

// What to try writing: all of the source's metadata, then without its XMP, then none
// of it. exiv2 refuses what does not fit a file (a JPEG segment holds 64 KB; some
// editors' XMP is larger), and a picture is never refused for what it came with.
std::vector<Metadata> lessAndLess(const Metadata &source)
{
    std::vector<Metadata> attempts{source};
    if (!source.xmp.empty()) {
        attempts.push_back(source);
        attempts.back().xmp.clear();
    }
    if (!source.empty())
        attempts.push_back({});
    return attempts;
}

QString exifError(const std::exception &e)
{
    return QStringLiteral("ошибка записи EXIF: %1").arg(QString::fromLocal8Bit(e.what()));
}

} // namespace

bool writesMetadata(const WriteOptions &options)
{
    return !options.exifSource.isEmpty() || !options.metadata.isEmpty() || options.software || options.refreshThumbnail;
}

std::optional<std::vector<JpegSegment>> jpegMetadataSegments(const WriteOptions &options, const QSize &size,
                                                             const QImage *thumbnailFrom, QString *error)
{
    initExiv2();
    const Metadata source = sourceMetadata(options);
    const bool hadThumbnail = hasThumbnail(source.exif);
    const std::vector<Metadata> attempts = lessAndLess(source);
    for (size_t i = 0; i < attempts.size(); ++i) {
        try {
            Metadata m = attempts[i];
            fitToPicture(m, size, options);
            if (thumbnailFrom && (options.refreshThumbnail || hadThumbnail)) {
                if (!setThumbnail(m.exif, *thumbnailFrom, error))
                    return std::nullopt;
            } else if (hadThumbnail) {
                Exiv2::ExifThumb(m.exif).erase(); // it showed the old picture
            }
            if (m.empty())
                return std::vector<JpegSegment>{};
            const std::optional<QByteArray> carrier = carrierJpeg(m, error);
            if (!carrier)
                return std::nullopt;
            return segmentsOf(*carrier);
        } catch (const std::exception &e) {
            if (i + 1 == attempts.size()) {
                *error = exifError(e);
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

bool carriesFileMetadata(const QString &format)
{
    return format == QLatin1String("png") || format == QLatin1String("tiff") || format == QLatin1String("webp");
}

QByteArray addFileMetadata(const QByteArray &file, const QSize &size, const WriteOptions &options, QString *error)
{
    initExiv2();
    const std::vector<Metadata> attempts = lessAndLess(sourceMetadata(options));
    for (size_t i = 0; i < attempts.size(); ++i) {
        try {
            Metadata m = attempts[i];
            fitToPicture(m, size, options);
            Exiv2::ExifThumb(m.exif).erase();
            return m.empty() ? file : withMetadata(file, m);
        } catch (const std::exception &e) {
            if (i + 1 == attempts.size()) {
                *error = exifError(e);
                return {};
            }
        }
    }
    return {};
}

} // namespace platform::codec

namespace platform {

QByteArray readPhotoMetadata(const QString &path)
{
    codec::initExiv2();
    WriteOptions source;
    source.exifSource = path;
    try {
        const codec::Metadata m = codec::sourceMetadata(source);
        if (m.empty())
            return {};
        QString error;
        return codec::carrierJpeg(m, &error).value_or(QByteArray());
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace platform

#pragma GCC diagnostic pop

// EXIF: a small bounded reader for the orientation (on every JPEG read, so it
// must be cheap and safe), and exiv2 for everything that writes metadata.
#include "platform/Arith.h"
#include "platform/codec/CodecCommon.h"

#include <QFile>
#include <mutex>
#include <vector>

// exiv2 0.27 hands out std::auto_ptr; its deprecation warning is not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace platform::codec {

namespace {

// The XMP toolkit registers namespaces met in a packet process-wide; pictures are
// written on several threads at once (kadrion-cli batch), so it gets a lock.
void lockXmp(void *mutex, bool lock)
{
    if (lock)
        static_cast<std::recursive_mutex *>(mutex)->lock();
    else
        static_cast<std::recursive_mutex *>(mutex)->unlock();
}

void initExiv2()
{
    static std::once_flag once;
    static std::recursive_mutex xmpMutex;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(&lockXmp, &xmpMutex);
    });
}

// Picture turned by a quarter: clockwise when `clockwise`, else counter-clockwise.
QImage rotateQuarter(const QImage &src, bool clockwise)
{
    const int w = src.width(), h = src.height();
    const int bpp = src.depth() / 8;
    QImage dst(h, w, src.format());
    if (dst.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        const uchar *s = src.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const int dx = clockwise ? h - 1 - y : y;
            const int dy = clockwise ? x : w - 1 - x;
            std::memcpy(dst.scanLine(dy) + qsizetype(dx) * bpp, s + qsizetype(x) * bpp, size_t(bpp));
        }
    }
    return dst;
}

} // namespace

int exifOrientationFromTiff(const uchar *data, std::int64_t size)
{
    if (size < 8)
        return 1;
    ByteReader r(data, size);
    const uchar b0 = r.u8(), b1 = r.u8();
    bool little;
    if (b0 == 'I' && b1 == 'I')
        little = true;
    else if (b0 == 'M' && b1 == 'M')
        little = false;
    else
        return 1;
    auto u16 = [&] { return little ? r.u16le() : r.u16be(); };
    auto u32 = [&] { return little ? r.u32le() : r.u32be(); };
    if (u16() != 42)
        return 1;
    const std::uint32_t ifd = u32();
    if (!r.seek(ifd))
        return 1;
    const int count = u16();
    for (int i = 0; i < count && !r.overrun(); ++i) {
        const int tag = u16(), type = u16();
        u32(); // count
        const int value = u16();
        u16();
        if (tag == 0x0112 && type == 3)
            return !r.overrun() && value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

QImage applyOrientation(const QImage &image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return rotateQuarter(image.mirrored(false, true), true);
    case 6:
        return rotateQuarter(image, true);
    case 7:
        return rotateQuarter(image.mirrored(true, false), true);
    case 8:
        return rotateQuarter(image, false);
    default:
        return image;
    }
}

bool hasJpegMetadata(const QString &path)
{
    initExiv2();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        return !image->exifData().empty() || !image->iptcData().empty() || !image->xmpData().empty();
    } catch (const std::exception &) {
        return true;
    }
}

QByteArray addJpegMetadata(const QByteArray &jpeg, const QImage &image, const WriteOptions &options, QString *error)
{
    initExiv2();
    try {
        Exiv2::ExifData exif;
        Exiv2::IptcData iptc;
        Exiv2::XmpData xmp;
        bool kept = false, hadThumbnail = false;
        if (!options.exifSource.isEmpty()) {
            QFile file(options.exifSource);
            // A source that is gone or unreadable only means there is nothing to keep.
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray src = file.readAll();
                try {
                    Exiv2::Image::AutoPtr in = Exiv2::ImageFactory::open(
                        reinterpret_cast<const Exiv2::byte *>(src.constData()), long(src.size()));
                    in->readMetadata();
                    exif = in->exifData();
                    iptc = in->iptcData();
                    xmp = in->xmpData();
                    kept = !exif.empty();
                    hadThumbnail = kept && Exiv2::ExifThumbC(exif).copy().size_ > 0;
                } catch (const std::exception &) {
                    exif.clear();
                    iptc.clear();
                    xmp.clear();
                }
            }
        }
        if (kept) {
            // The pixels are written upright, so no viewer may turn them again.
            exif["Exif.Image.Orientation"] = std::uint16_t(1);
            if (exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension")) != exif.end()) {
                exif["Exif.Photo.PixelXDimension"] = std::uint32_t(image.width());
                exif["Exif.Photo.PixelYDimension"] = std::uint32_t(image.height());
            }
            const auto xmpOrientation = xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation"));
            if (xmpOrientation != xmp.end())
                xmp.erase(xmpOrientation);
        }
        if (options.software)
            exif["Exif.Image.Software"] = options.software->toUtf8().toStdString();
        if (options.refreshThumbnail || hadThumbnail) {
            const int tw = 160;
            const int th = std::max(1, roundi(160.0 * image.height() / std::max(1, image.width())));
            const QImage small = image.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            WriteOptions thumbOptions;
            thumbOptions.jpegQuality = 75;
            QString thumbError;
            const QByteArray thumb = encodeJpeg(small, thumbOptions, &thumbError);
            if (thumb.isEmpty()) {
                *error = thumbError;
                return {};
            }
            Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte *>(thumb.constData()),
                                                    long(thumb.size()));
        }
        Exiv2::Image::AutoPtr out =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), long(jpeg.size()));
        out->readMetadata(); // keeps the encoder's colour profile, which writing would otherwise drop
        out->setExifData(exif);
        out->setIptcData(iptc);
        out->setXmpData(xmp);
        out->writeMetadata();
        Exiv2::BasicIo &io = out->io();
        io.seek(0, Exiv2::BasicIo::beg);
        Exiv2::DataBuf buf = io.read(long(io.size()));
        return QByteArray(reinterpret_cast<const char *>(buf.pData_), qsizetype(buf.size_));
    } catch (const std::exception &e) {
        *error = QStringLiteral("ошибка записи EXIF: %1").arg(QString::fromLocal8Bit(e.what()));
        return {};
    }
}

} // namespace platform::codec

namespace platform {

QString readExifSoftware(const QString &path)
{
    codec::initExiv2();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Software"));
        if (it == exif.end())
            return {};
        QByteArray text = QByteArray::fromStdString(it->toString());
        while (!text.isEmpty() && text.endsWith('\0'))
            text.chop(1);
        return QString::fromUtf8(text).trimmed();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace platform

#pragma GCC diagnostic pop

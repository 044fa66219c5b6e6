// EXIF: a small bounded reader for the orientation (on every JPEG read, so it
// must be cheap and safe), and exiv2's set-up for everything that reads or writes metadata.
#include "platform/Arith.h"
#include "platform/codec/CodecCommon.h"
#include "platform/files/FileNames.h"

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

} // namespace

void initExiv2()
{
    static std::once_flag once;
    static std::recursive_mutex xmpMutex;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(&lockXmp, &xmpMutex);
    });
}

namespace {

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

} // namespace platform::codec

namespace platform {

QString readExifSoftware(const QString &path)
{
    codec::initExiv2();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(platform::fileNameToBytes(path).toStdString());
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

#include "tests/support/CameraMetadata.h"
#include "platform/codec/PictureIO.h"

#include <QFile>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace testsupport {

namespace {

Exiv2::Image::AutoPtr openFile(const QString &path)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    return image;
}

QString describe(const Exiv2::Value &v)
{
    std::vector<Exiv2::byte> bytes(size_t(std::max(0L, v.size())));
    if (!bytes.empty())
        v.copy(bytes.data(), Exiv2::littleEndian);
    return QStringLiteral("%1:%2:%3 = %4")
        .arg(v.typeId())
        .arg(v.count())
        .arg(QString::fromLatin1(
                 QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())).toHex()),
             QString::fromStdString(v.toString()));
}

} // namespace

void addCameraMetadata(const QString &path, const QSize &stored, int orientation)
{
    Exiv2::Image::AutoPtr image = openFile(path);
    Exiv2::ExifData exif = image->exifData();
    exif["Exif.Image.Make"] = "Фотоаппарат";
    exif["Exif.Image.Model"] = "TestCam X-100";
    exif["Exif.Image.Orientation"] = std::uint16_t(orientation);
    exif["Exif.Photo.DateTimeOriginal"] = "2026:07:14 10:20:30";
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t(stored.width());
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t(stored.height());
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    Exiv2::URationalValue latitude, longitude;
    latitude.read("55/1 45/1 2107/100");
    longitude.read("37/1 37/1 1197/100");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &longitude);
    image->setExifData(exif);
    Exiv2::IptcData iptc;
    iptc["Iptc.Application2.Byline"] = "Фотограф";
    image->setIptcData(iptc);
    Exiv2::XmpData xmp;
    xmp["Xmp.dc.creator"] = "Фотограф";
    image->setXmpData(xmp);
    image->writeMetadata();
}

QStringList cameraKeys()
{
    return {"Exif.Image.Make",
            "Exif.Image.Model",
            "Exif.Photo.DateTimeOriginal",
            "Exif.GPSInfo.GPSLatitudeRef",
            "Exif.GPSInfo.GPSLatitude",
            "Exif.GPSInfo.GPSLongitudeRef",
            "Exif.GPSInfo.GPSLongitude",
            "Iptc.Application2.Byline",
            "Xmp.dc.creator"};
}

QMap<QString, QString> metadataValues(const QString &path, const QStringList &keys)
{
    QMap<QString, QString> values;
    Exiv2::Image::AutoPtr image = openFile(path);
    for (const QString &key : keys) {
        const std::string k = key.toStdString();
        if (key.startsWith(QLatin1String("Exif."))) {
            const auto it = image->exifData().findKey(Exiv2::ExifKey(k));
            if (it != image->exifData().end())
                values.insert(key, describe(it->value()));
        } else if (key.startsWith(QLatin1String("Iptc."))) {
            const auto it = image->iptcData().findKey(Exiv2::IptcKey(k));
            if (it != image->iptcData().end())
                values.insert(key, describe(it->value()));
        } else {
            const auto it = image->xmpData().findKey(Exiv2::XmpKey(k));
            if (it != image->xmpData().end())
                values.insert(key, describe(it->value()));
        }
    }
    return values;
}

long exifNumber(const QString &path, const char *key)
{
    Exiv2::Image::AutoPtr image = openFile(path);
    const auto it = image->exifData().findKey(Exiv2::ExifKey(key));
    return it == image->exifData().end() ? -1 : it->toLong();
}

QSize exifThumbnailSize(const QString &path)
{
    Exiv2::Image::AutoPtr image = openFile(path);
    const Exiv2::DataBuf buf = Exiv2::ExifThumbC(image->exifData()).copy();
    if (buf.size_ == 0)
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(buf.pData_), qsizetype(buf.size_));
    return platform::readPictureData(bytes, QStringLiteral("thumb.jpg")).image.size();
}

} // namespace testsupport

#pragma GCC diagnostic pop

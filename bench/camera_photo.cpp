// A camera-style copy of a JPEG for the peer benchmark (bench/peers.sh): the same
// pixels with what a camera writes beside them — EXIF with Make, Model,
// DateTimeOriginal, GPS, the pixel dimensions and a thumbnail, IPTC and XMP, and
// an sRGB colour profile (made by Little CMS), all written by exiv2.
// Run: build/bin/bench_camera_photo IN.jpg OUT.jpg
#include "platform/codec/PictureIO.h"
#include "tests/support/CameraMetadata.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include <lcms2.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace {

QByteArray srgbProfile()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// The camera's tags (tests/support), then a thumbnail and the profile.
void addCameraMetadata(const QString &path, const QSize &size)
{
    testsupport::addCameraMetadata(path, size);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Exiv2::ExifData exif = image->exifData();
    QImage thumb(160, 107, QImage::Format_RGB888);
    thumb.fill(QColor(120, 140, 160));
    QString error;
    const QByteArray thumbJpeg = platform::encodePicture(thumb, QStringLiteral("jpeg"), {}, &error);
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte *>(thumbJpeg.constData()),
                                            long(thumbJpeg.size()));
    image->setExifData(exif);
    const QByteArray icc = srgbProfile();
    Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte *>(icc.constData()), long(icc.size()));
    image->setIccProfile(profile);
    image->writeMetadata();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bench_camera_photo IN.jpg OUT.jpg\n");
        return 2;
    }
    const platform::PictureHeader header = platform::readPictureHeader(args[1]);
    if (!header.ok() || header.format != QLatin1String("jpeg")) {
        std::fprintf(stderr, "%s is no JPEG\n", qPrintable(args[1]));
        return 1;
    }
    QFile::remove(args[2]);
    if (!QFile::copy(args[1], args[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    try {
        addCameraMetadata(args[2], QSize(header.width, header.height));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "exiv2: %s\n", e.what());
        return 1;
    }
    return 0;
}

#pragma GCC diagnostic pop

// A camera-style copy of a JPEG for the peer benchmark (bench/peers.sh): the same
// pixels with what a camera writes beside them — EXIF with Make, Model,
// DateTimeOriginal, GPS, the pixel dimensions and a thumbnail, IPTC and XMP, and
// an sRGB colour profile (made by Little CMS), all written by exiv2.
// Run: build/bin/bench_camera_photo IN.jpg OUT.jpg
//      build/bin/bench_camera_photo --make WxH OUT.jpg   (a plain photo of our own, quality 92,
//      for machines without the generator peers.sh uses)
#include "platform/codec/PictureIO.h"
#include "tests/support/CameraMetadata.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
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

// Shading, soft waves and grain: about the entropy of a real photo.
QImage makePhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y) {
        uchar *p = img.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const int grain = int(seed % 13) - 6;
            const double wave = 60 * std::sin(x * 0.011) * std::cos(y * 0.007);
            p[0] = uchar(std::clamp(int(x * 200.0 / w + wave) + 30 + grain, 0, 255));
            p[1] = uchar(std::clamp(int(y * 200.0 / h - wave) + 30 + grain, 0, 255));
            p[2] = uchar(std::clamp(int(128 + wave + 40 * std::sin((x + y) * 0.002)) + grain, 0, 255));
        }
    }
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--make")) {
        const QStringList wh = args[2].split(QLatin1Char('x'));
        const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
        if (wh.size() != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "--make needs WxH\n");
            return 2;
        }
        platform::WriteOptions o;
        o.jpegQuality = 92;
        const QString error = platform::writePicture(makePhoto(w, h), args[3], o);
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.isEmpty() ? 0 : 1;
    }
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

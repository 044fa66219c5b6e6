// EXIF on JPEG: Software, the refreshed thumbnail, orientation on read, and
// keeping a source's EXIF with orientation 1.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/CameraMetadata.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace {

const QRgb kTL = 0xffff0000, kTR = 0xff00ff00, kBL = 0xff0000ff, kBR = 0xffffffff;

// 64 × 32: four flat blocks, far enough apart for JPEG to keep their centres.
QImage quadrants()
{
    QImage img(64, 32, QImage::Format_RGB888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, y < 16 ? (x < 32 ? kTL : kTR) : (x < 32 ? kBL : kBR));
    return img;
}

Exiv2::ExifData exifOf(const QString &path)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    return image->exifData();
}

void setExif(const QString &path, const std::function<void(Exiv2::ExifData &)> &edit)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Exiv2::ExifData exif = image->exifData();
    edit(exif);
    image->setExifData(exif);
    image->writeMetadata();
}

QImage thumbnailOf(const QString &path)
{
    Exiv2::ExifData exif = exifOf(path);
    const Exiv2::DataBuf buf = Exiv2::ExifThumbC(exif).copy();
    const QByteArray bytes(reinterpret_cast<const char *>(buf.pData_), qsizetype(buf.size_));
    return platform::readPictureData(bytes, QStringLiteral("thumb.jpg")).image;
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
           && std::abs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

TEST(Exif, SoftwareIsReadBackAsWritten)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("exif-software"));
    for (const QString &text : {QStringLiteral("Kadrion"), QStringLiteral("Кадрион - https://example.org")}) {
        platform::WriteOptions o;
        o.software = text;
        const QString path = dir + QStringLiteral("/s.jpg");
        ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(40, 30), path, o), QString());
        EXPECT_EQ(platform::readExifSoftware(path), text);
        EXPECT_TRUE(platform::readPicture(path).ok());
    }
    const QString plain = dir + QStringLiteral("/plain.jpg");
    ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(40, 30), plain), QString());
    EXPECT_EQ(platform::readExifSoftware(plain), QString());
    EXPECT_EQ(platform::readExifSoftware(dir + QStringLiteral("/missing.jpg")), QString());
}

TEST(Exif, ThumbnailIs160WideWithHeightInProportion)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("exif-thumb"));
    const struct {
        int w, h, thumbHeight;
    } cases[] = {{100, 75, 120}, {37, 23, 99}, {300, 500, 267}};
    for (const auto &c : cases) {
        platform::WriteOptions o;
        o.refreshThumbnail = true;
        const QString path = dir + QStringLiteral("/t.jpg");
        ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(c.w, c.h), path, o), QString());
        const QImage thumb = thumbnailOf(path);
        EXPECT_EQ(thumb.size(), QSize(160, c.thumbHeight)) << c.w << "x" << c.h;
    }
}

class ExifOrientation : public ::testing::TestWithParam<int> {};

TEST_P(ExifOrientation, PicturesComeBackUpright)
{
    // Where the stored top-left and top-right blocks must end up for each orientation.
    struct Expect {
        QPoint tl, tr; // block centres in the upright picture
    };
    const QPoint TL(16, 8), TR(48, 8), BL(16, 24), BR(48, 24);     // 64 × 32
    const QPoint tTL(8, 16), tTR(24, 16), tBL(8, 48), tBR(24, 48); // 32 × 64
    const Expect table[9] = {{},         {TL, TR},   {TR, TL},   {BR, BL},  {BL, BR},
                             {tTL, tBL}, {tTR, tBR}, {tBR, tTR}, {tBL, tTL}};
    const int o = GetParam();
    const QString dir = testsupport::scratchDir(QStringLiteral("exif-orient-%1").arg(o));
    const QString path = dir + QStringLiteral("/o.jpg");
    platform::WriteOptions opts;
    opts.jpegQuality = 95;
    opts.software = QStringLiteral("test");
    ASSERT_EQ(platform::writePicture(quadrants(), path, opts), QString());
    setExif(path, [o](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = std::uint16_t(o); });

    const platform::ReadResult r = platform::readPicture(path);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.format(), QImage::Format_RGB888);
    EXPECT_EQ(r.image.size(), o >= 5 ? QSize(32, 64) : QSize(64, 32));
    EXPECT_TRUE(near(r.image.pixel(table[o].tl), kTL)) << std::hex << r.image.pixel(table[o].tl);
    EXPECT_TRUE(near(r.image.pixel(table[o].tr), kTR)) << std::hex << r.image.pixel(table[o].tr);
}

INSTANTIATE_TEST_SUITE_P(AllEight, ExifOrientation, ::testing::Range(1, 9));

TEST(Exif, KeptExifGetsOrientationOneAndAFreshThumbnail)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("exif-keep"));
    const QString source = dir + QStringLiteral("/camera.jpg");
    platform::WriteOptions first;
    first.refreshThumbnail = true; // the camera's own thumbnail, of the stored (sideways) picture
    ASSERT_EQ(platform::writePicture(quadrants(), source, first), QString());
    setExif(source, [](Exiv2::ExifData &exif) {
        exif["Exif.Image.Orientation"] = std::uint16_t(6);
        exif["Exif.Image.Make"] = "TestCam";
        exif["Exif.Photo.PixelXDimension"] = std::uint32_t(64);
        exif["Exif.Photo.PixelYDimension"] = std::uint32_t(32);
    });
    const platform::ReadResult upright = platform::readPicture(source);
    ASSERT_TRUE(upright.ok());
    ASSERT_EQ(upright.image.size(), QSize(32, 64));

    const QString copy = dir + QStringLiteral("/copy.jpg");
    platform::WriteOptions o;
    o.exifSource = source;
    o.software = QStringLiteral("Kadrion");
    ASSERT_EQ(platform::writePicture(upright.image, copy, o), QString());

    Exiv2::ExifData exif = exifOf(copy);
    EXPECT_EQ(exif["Exif.Image.Make"].toString(), "TestCam");
    EXPECT_EQ(exif["Exif.Image.Orientation"].toLong(), 1);
    EXPECT_EQ(exif["Exif.Photo.PixelXDimension"].toLong(), 32);
    EXPECT_EQ(exif["Exif.Photo.PixelYDimension"].toLong(), 64);
    EXPECT_EQ(platform::readExifSoftware(copy), QStringLiteral("Kadrion"));
    const QImage thumb = thumbnailOf(copy);
    EXPECT_EQ(thumb.size(), QSize(160, 320)); // the new, upright picture

    // Read again: not turned a second time.
    const platform::ReadResult again = platform::readPicture(copy);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.image.size(), QSize(32, 64));
    EXPECT_TRUE(near(again.image.pixel(24, 16), kTL));

    // A source that has gone away only means there is nothing to keep.
    o.exifSource = dir + QStringLiteral("/gone.jpg");
    EXPECT_EQ(platform::writePicture(upright.image, copy, o), QString());
    EXPECT_EQ(platform::readExifSoftware(copy), QStringLiteral("Kadrion"));
}

#pragma GCC diagnostic pop

// EXIF lives in one 64 KB JPEG segment: the thumbnail of a tall, busy picture does not
// fit, and saving must neither fail because of it nor keep the source's old thumbnail.
TEST(Exif, ThumbnailOfATallBusyPictureNeverBlocksTheSave)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("exif-tall"));
    const QString source = dir + QStringLiteral("/source.jpg");
    platform::WriteOptions withThumb;
    withThumb.refreshThumbnail = true;
    ASSERT_EQ(platform::writePicture(quadrants(), source, withThumb), QString());

    std::uint32_t seed = 7;
    QImage busy(160, 3200, QImage::Format_RGB888);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width() * 3; ++x)
            busy.scanLine(y)[x] = uchar((seed = seed * 1103515245u + 12345u) >> 24);
    platform::WriteOptions o;
    o.exifSource = source; // its thumbnail shows another picture
    o.software = QStringLiteral("Kadrion");
    const QString path = dir + QStringLiteral("/tall.jpg");
    ASSERT_EQ(platform::writePicture(busy, path, o), QString());
    EXPECT_EQ(platform::readExifSoftware(path), QStringLiteral("Kadrion"));
    const QImage thumb = thumbnailOf(path);
    EXPECT_TRUE(thumb.isNull() || thumb.size() == QSize(160, 3200)) << thumb.width() << "x" << thumb.height();
    EXPECT_TRUE(platform::readPicture(path).ok());
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// More metadata than a JPEG segment holds (a PNG's XMP may be any size): the photo is
// still written, with as much of it as fits.
TEST(Exif, MetadataTooLargeForAJpegIsCarriedAsFarAsItFits)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("exif-too-large"));
    const QString source = dir + QStringLiteral("/big.png");
    ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(40, 30), source), QString());
    testsupport::addCameraMetadata(source, QSize(40, 30));
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(source).toStdString());
        image->readMetadata();
        Exiv2::XmpData xmp = image->xmpData();
        xmp["Xmp.dc.description"] = std::string(100000, 'x');
        image->setXmpData(xmp);
        image->writeMetadata();
    }
    platform::WriteOptions o;
    o.exifSource = source;
    for (const char *name : {"/out.jpg", "/out.png"}) {
        const QString out = dir + QLatin1String(name);
        ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(40, 30), out, o), QString()) << name;
        EXPECT_EQ(exifOf(out)["Exif.Image.Make"].toString(), exifOf(source)["Exif.Image.Make"].toString()) << name;
        EXPECT_TRUE(platform::readPicture(out).ok()) << name;
    }
}

#pragma GCC diagnostic pop

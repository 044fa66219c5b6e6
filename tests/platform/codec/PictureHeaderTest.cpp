// readPictureHeader: the same size and format as a full read, from the header.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

int psdSample(int c, int x, int y)
{
    return (c * 40 + x * 3 + y) & 0xff;
}

} // namespace

TEST(PictureHeader, AgreesWithTheDecoderForEveryFormat)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("picture-header"));
    const QImage photo = codectest::smoothPhoto(37, 23);
    QStringList files;
    for (const char *name : {"a.jpg", "a.png", "a.pcx", "a.tga", "a.ppm", "a.pgm", "a.pbm", "a.bmp", "a.gif", "a.tif",
                             "a.wbmp", "a.ico"}) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        ASSERT_EQ(platform::writePicture(photo, path), QString()) << name;
        files << path;
    }
    // Plain (text) PNM with a comment between the numbers, and a Photoshop file.
    writeBytes(dir + QStringLiteral("/plain.ppm"), "P3\n# made by hand\n2\n# rows\n1 255\n1 2 3 4 5 6\n");
    writeBytes(dir + QStringLiteral("/a.psd"), codectest::makePsd(19, 11, 3, 3, 8, true, psdSample));
    files << dir + QStringLiteral("/plain.ppm") << dir + QStringLiteral("/a.psd");
    // A top-down bitmap: its height is stored negative.
    {
        QFile f(dir + QStringLiteral("/a.bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bmp = f.readAll();
        const qint32 h =
            qint32(uchar(bmp[22]) | (uchar(bmp[23]) << 8) | (uchar(bmp[24]) << 16) | (uchar(bmp[25]) << 24));
        const quint32 neg = quint32(-h);
        for (int i = 0; i < 4; ++i)
            bmp[22 + i] = char((neg >> (8 * i)) & 0xff);
        writeBytes(dir + QStringLiteral("/topdown.bmp"), bmp);
        files << dir + QStringLiteral("/topdown.bmp");
    }
    for (const QString &path : files) {
        const platform::ReadResult full = platform::readPicture(path);
        ASSERT_TRUE(full.ok()) << full.error.toStdString();
        const platform::PictureHeader h = platform::readPictureHeader(path);
        ASSERT_TRUE(h.ok()) << path.toStdString() << ": " << h.error.toStdString();
        EXPECT_EQ(h.width, full.image.width()) << path.toStdString();
        EXPECT_EQ(h.height, full.image.height()) << path.toStdString();
        EXPECT_EQ(h.format, full.format) << path.toStdString();
    }
}

TEST(PictureHeader, JpegSidesFollowTheOrientationPastLargeSegments)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("picture-header-jpeg"));
    const QString path = dir + QStringLiteral("/turned.jpg");
    ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(64, 32), path), QString());
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        Exiv2::ExifData exif = image->exifData();
        exif["Exif.Image.Orientation"] = std::uint16_t(6);
        image->setExifData(exif);
        image->writeMetadata();
    }
    // Two big application segments and fill bytes before the frame header, as
    // cameras write them (the frame header is far past the file's first block).
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QByteArray extra;
    for (int i = 0; i < 2; ++i) {
        extra += QByteArray("\xff\xff\xff\xe2", 4);
        const int length = 60000;
        extra += char(length >> 8);
        extra += char(length & 0xff);
        extra += QByteArray(length - 2, char(0xd9));
    }
    const qsizetype afterApp1 = 4 + ((uchar(bytes[4]) << 8) | uchar(bytes[5]));
    bytes.insert(afterApp1, extra);
    writeBytes(path, bytes);

    const platform::ReadResult full = platform::readPicture(path);
    ASSERT_TRUE(full.ok()) << full.error.toStdString();
    ASSERT_EQ(full.image.size(), QSize(32, 64));
    const platform::PictureHeader h = platform::readPictureHeader(path);
    ASSERT_TRUE(h.ok()) << h.error.toStdString();
    EXPECT_EQ(QSize(h.width, h.height), QSize(32, 64));
    EXPECT_EQ(h.format, QStringLiteral("jpeg"));
}

TEST(PictureHeader, RefusalsAreTheDecodersOwn)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("picture-header-bad"));
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *says;
    };
    const Case cases[] = {
        {"bomb.jpg", codectest::jpegHeaderDeclaring(60000, 60000), "больше допустимого"},
        {"bomb.png", codectest::pngHeaderDeclaring(29000, 29000), "больше допустимого"},
        {"bomb.ppm", QByteArray("P6\n100000 100000\n255\n") + QByteArray(100, 'x'), "больше допустимого"},
        {"cut.png", QByteArray("\x89PNG\r\n\x1a\n garbage", 17), "cut.png"},
        {"empty.tga", QByteArray(), "empty.tga"},
        {"missing.jpg", QByteArray(), "missing.jpg"},
    };
    for (const Case &c : cases) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.name);
        if (QLatin1String(c.name) != QLatin1String("missing.jpg"))
            writeBytes(path, c.bytes);
        const platform::PictureHeader h = platform::readPictureHeader(path);
        EXPECT_FALSE(h.ok()) << c.name;
        EXPECT_EQ(h.error, platform::readPicture(path).error) << c.name;
        EXPECT_TRUE(h.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << h.error.toStdString();
    }
}

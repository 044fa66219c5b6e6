// Binary PGM/PPM: hand-made files with odd maxvals and comments, the streamed
// writer against Qt's own conversions, damaged headers and a full disk mid-write.
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFile.h"
#include "platform/raster/Flatten.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

QByteArray pnm(const char *header, const std::vector<int> &samples, bool wide)
{
    QByteArray b(header);
    for (int v : samples) {
        if (wide)
            b.append(char(v >> 8));
        b.append(char(v & 0xff));
    }
    return b;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Pnm, SamplesScaledToEightBits)
{
    struct Case {
        const char *name;
        QByteArray file;
        std::vector<QRgb> expected; // 2 × 1 picture
    };
    const Case cases[] = {
        {"a.ppm", pnm("P6\n2 1\n255\n", {1, 2, 3, 250, 128, 0}, false), {qRgb(1, 2, 3), qRgb(250, 128, 0)}},
        {"a.pgm", pnm("P5 2 1 255 ", {7, 200}, false), {qRgb(7, 7, 7), qRgb(200, 200, 200)}},
        // Comments between the numbers; a sample above maxval reads as full scale.
        {"b.ppm",
         pnm("P6\n# made by hand\n2 # w\n1\n15\n", {15, 0, 7, 3, 30, 8}, false),
         {qRgb(255, 0, 119), qRgb(51, 255, 136)}},
        {"c.ppm", pnm("P6\n2 1\n1000\n", {1000, 0, 500, 2, 999, 65535}, true), {qRgb(255, 0, 128), qRgb(1, 255, 255)}},
        {"b.pgm", pnm("P5\n2 1\n65535\n", {65535, 32768}, true), {qRgb(255, 255, 255), qRgb(128, 128, 128)}},
        // A header longer than the part of the file looked at first.
        {"d.ppm",
         pnm(("P6\n#" + std::string(6000, 'c') + "\n2 1 255\n").c_str(), {1, 2, 3, 4, 5, 6}, false),
         {qRgb(1, 2, 3), qRgb(4, 5, 6)}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // From memory and from a file (which reads rows straight from the file).
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(platform::writeFileSafely(path, c.file), QString());
        for (const platform::ReadResult &r :
             {platform::readPictureData(c.file, QString::fromLatin1(c.name)), platform::readPicture(path)}) {
            ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
            ASSERT_EQ(r.image.size(), QSize(2, 1)) << c.name;
            EXPECT_EQ(r.image.format(), QImage::Format_RGB888) << c.name;
            EXPECT_EQ(r.format, QString::fromLatin1(c.name).section('.', 1)) << c.name;
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(r.image.pixel(x, 0), c.expected[size_t(x)]) << c.name << " x=" << x;
        }
    }
}

// The writer converts a band of rows at a time; the file must match what a whole-picture
// conversion gives, for every kind of source and across band boundaries (700 × 3 bytes
// per row puts a 600-row picture in two bands).
TEST(Pnm, StreamedWriteMatchesWholeConversion)
{
    QTemporaryDir dir;
    const QImage photo = testsupport::samplePhoto(700, 600);
    QImage indexed = photo.scaled(37, 23).convertToFormat(QImage::Format_Indexed8);
    QImage alpha = photo.scaled(41, 19).convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(3, 3, qRgba(200, 100, 50, 0));
    const QImage sources[] = {photo,
                              photo.convertToFormat(QImage::Format_RGB32),
                              indexed,
                              alpha,
                              photo.scaled(30, 20).convertToFormat(QImage::Format_Mono),
                              photo.scaled(30, 20).convertToFormat(QImage::Format_Grayscale16)};
    for (const QImage &src : sources) {
        for (const char *ext : {"ppm", "pgm"}) {
            const bool grey = QByteArray(ext) == "pgm";
            const QString path = dir.filePath(QStringLiteral("out.") + QLatin1String(ext));
            ASSERT_EQ(platform::writePicture(src, path), QString()) << ext << " format " << src.format();
            const QByteArray file = readFile(path);
            QString error;
            EXPECT_EQ(file, platform::encodePicture(src, QString::fromLatin1(ext), {}, &error)) << ext;
            // Alpha has no place in the file: the picture is written as shown, over white.
            const QImage whole = platform::flattenOntoWhite(src).convertToFormat(grey ? QImage::Format_Grayscale8
                                                                                      : QImage::Format_RGB888);
            const platform::ReadResult back = platform::readPicture(path);
            ASSERT_TRUE(back.ok()) << back.error.toStdString();
            ASSERT_EQ(back.image.size(), src.size());
            const QImage expected = whole.convertToFormat(QImage::Format_RGB888);
            EXPECT_TRUE(back.image == expected) << ext << " from format " << src.format();
        }
    }
}

TEST(Pnm, DamagedFilesAreRefusedNamingTheFile)
{
    QTemporaryDir dir;
    const QByteArray good = pnm("P6\n2 2\n255\n", std::vector<int>(12, 9), false);
    const QByteArray cases[] = {
        good.left(good.size() - 1), // one byte short
        good.left(9),               // inside the header
        QByteArray("P6\n2 2\n255"), // no byte after maxval
        QByteArray("P6\n2 2\n0\n") + QByteArray(12, 'x'),
        QByteArray("P6\n2 2\n65536\n") + QByteArray(24, 'x'),
        QByteArray("P6\n2 2\n255x") + QByteArray(12, 'x'),
        QByteArray("P5\n0 2\n255\n") + QByteArray(12, 'x'),
        QByteArray("P5\n99999999999999 2\n255\n") + QByteArray(12, 'x'),
        QByteArray("P5\n40000 2\n255\n") + QByteArray(12, 'x'),     // wider than the limit
        QByteArray("P5\n20000 20000\n255\n") + QByteArray(12, 'x'), // under the limits, data missing
    };
    const QString path = dir.filePath(QStringLiteral("broken.ppm"));
    for (const QByteArray &bytes : cases) {
        ASSERT_EQ(platform::writeFileSafely(path, bytes), QString());
        const platform::ReadResult r = platform::readPicture(path);
        EXPECT_FALSE(r.ok()) << bytes.left(24).toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("broken.ppm"))) << r.error.toStdString();
    }
}

TEST(Pnm, FullDiskDuringStreamLeavesOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.ppm"));
    const QImage photo = testsupport::samplePhoto(700, 600);
    ASSERT_EQ(platform::writePicture(photo.scaled(10, 10), path), QString());
    const QByteArray before = readFile(path);
    platform::setWriteFaultAfterBytes(1 << 20); // the first band fits, the second does not
    const QString error = platform::writePicture(photo, path);
    platform::setWriteFaultAfterBytes(-1);
    EXPECT_TRUE(error.contains(QStringLiteral("keep.ppm"))) << error.toStdString();
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.ppm")});
    EXPECT_FALSE(platform::writePicture(QImage(), path).isEmpty());
    EXPECT_EQ(readFile(path), before);
}

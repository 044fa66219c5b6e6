// transcodePnmInBands: band work from a PPM gives the file of the whole picture
// worked on at once, and its failures are as safe as the whole path's.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Depends on the row's place in the whole picture, so a band given at the wrong offset shows.
const platform::BandWork kStripe = [](uchar *rows, qsizetype stride, int y0, int count, int width, QString &) {
    for (int i = 0; i < count; ++i)
        for (int x = 0; x < width * 3; x += 3)
            rows[i * stride + x] = uchar((rows[i * stride + x] + (y0 + i) * 7) & 0xff);
    return true;
};

// A P6 file with 16-bit samples of the given maximum, from an 8-bit picture.
QByteArray wideSamplesPpm(const QImage &picture, int maxval)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes = "P6\n" + QByteArray::number(rgb.width()) + ' ' + QByteArray::number(rgb.height()) + '\n'
                       + QByteArray::number(maxval) + '\n';
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width() * 3; ++x) {
            const int v = rgb.constScanLine(y)[x] * maxval / 255;
            bytes.append(char(v >> 8)).append(char(v & 0xff));
        }
    return bytes;
}

} // namespace

TEST(PnmInBands, GiveTheFileOfTheWholePicture)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("pnm-bands"));
    const QString plain = dir + QStringLiteral("/plain.ppm"), wide = dir + QStringLiteral("/wide.ppm");
    // Taller than one band of the reader (about a megabyte of rows), and an odd width.
    const QImage photo = testsupport::samplePhoto(301, 1517, 4);
    ASSERT_EQ(platform::writePicture(photo, plain), QString());
    writeBytes(wide, wideSamplesPpm(photo, 1000));
    for (const QString &in : {plain, wide})
        for (const char *to : {"ppm", "pgm"}) {
            SCOPED_TRACE((in + QStringLiteral(" to ") + QLatin1String(to)).toStdString());
            const QString banded = dir + QStringLiteral("/banded.") + QLatin1String(to),
                          whole = dir + QStringLiteral("/whole.") + QLatin1String(to);
            ASSERT_EQ(platform::transcodePnmInBands(in, banded, kStripe).value_or(QStringLiteral("declined")),
                      QString());
            QImage picture = platform::readPicture(in).image.convertToFormat(QImage::Format_RGB888);
            QString unused;
            kStripe(picture.bits(), picture.bytesPerLine(), 0, picture.height(), picture.width(), unused);
            ASSERT_EQ(platform::writePicture(picture, whole), QString());
            EXPECT_EQ(fileBytes(banded), fileBytes(whole));
        }
}

TEST(PnmInBands, FailuresLeaveTheOldOutputAndOtherFormatsDecline)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("pnm-bands-fail"));
    const QString in = dir + QStringLiteral("/in.ppm"), cut = dir + QStringLiteral("/cut.ppm"),
                  out = dir + QStringLiteral("/out.ppm");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(300, 2000), in), QString());
    writeBytes(cut, fileBytes(in).left(fileBytes(in).size() / 2));
    ASSERT_EQ(platform::writePicture(codectest::flatColours(8, 8), out), QString());
    const QByteArray before = fileBytes(out);
    const auto onlyOldFiles = [&] {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden)
               == QStringList({QStringLiteral("cut.ppm"), QStringLiteral("in.ppm"), QStringLiteral("out.ppm")});
    };

    // A cut input is seen from its header and left to the whole path, which says so.
    EXPECT_FALSE(platform::transcodePnmInBands(cut, out, kStripe).has_value());
    EXPECT_EQ(fileBytes(out), before);
    EXPECT_TRUE(onlyOldFiles());

    // The work refuses a band halfway.
    const auto refused = platform::transcodePnmInBands(in, out, [](uchar *, qsizetype, int y0, int, int, QString &e) {
        if (y0 < 1000)
            return true;
        e = QStringLiteral("отказ");
        return false;
    });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("отказ"))) << refused->toStdString();
    EXPECT_EQ(fileBytes(out), before);
    EXPECT_TRUE(onlyOldFiles());

    // Grey sources, other formats in or out: the whole-picture path's.
    const QString grey = dir + QStringLiteral("/grey.pgm"), jpg = dir + QStringLiteral("/in.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(40, 30), grey), QString());
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(40, 30), jpg), QString());
    EXPECT_FALSE(platform::transcodePnmInBands(grey, out, kStripe).has_value());
    EXPECT_FALSE(platform::transcodePnmInBands(jpg, out, kStripe).has_value());
    EXPECT_FALSE(platform::transcodePnmInBands(in, dir + QStringLiteral("/out.png"), kStripe).has_value());
}

/*
 * Checks the density readPictureDpi reports for files made in a scratch folder. JPEG, PNG and BMP
 * files come from Qt's writers with a known density set, odd JFIF headers are built byte by byte,
 * and one table pairs each path with its expected dpi. Zero stands for no usable answer, such as a
 * missing file, a folder or a JFIF header without units.
 */
#include "platform/codec/PictureResolution.h"

#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QImage at(double dpi)
{
    QImage img = testsupport::samplePhoto(16, 12);
    // QImage stores whole dots per metre, so 150 dpi becomes 5906, which reads back as about
    // 150.01.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    return img;
}

// A JPEG start with a JFIF segment of the given units and density, then nothing sensible.
QByteArray jfif(int units, int density)
{
    // The length is explicit because the literal holds zero bytes. The segment size 0x10 counts
    // from itself through the two thumbnail bytes.
    QByteArray b("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x02", 13);
    b += char(units);
    b += char(density >> 8);
    b += char(density & 0xff);
    b += char(density >> 8);
    b += char(density & 0xff);
    b += QByteArray(2, '\0');
    return b + QByteArray("\xff\xd9", 2);
}

} // namespace

TEST(PictureResolutionTest, ReadsWhatTheFileStates)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("picture-dpi"));
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    ASSERT_TRUE(at(150).save(dir + QStringLiteral("/150.jpg"), "JPEG"));
    ASSERT_TRUE(at(200).save(dir + QStringLiteral("/200.png"), "PNG"));
    ASSERT_TRUE(at(96).save(dir + QStringLiteral("/96.bmp"), "BMP"));
    struct Case {
        const char *name;
        QString path;
        double dpi;
    } const cases[] = {
        {"JPEG, JFIF per inch", dir + QStringLiteral("/150.jpg"), 150},
        {"PNG, pHYs per metre", dir + QStringLiteral("/200.png"), 200},
        {"JFIF per centimetre", write(QStringLiteral("cm.jpg"), jfif(2, 118)), 118 * 2.54},
        {"JFIF without units", write(QStringLiteral("none.jpg"), jfif(0, 1)), 0},
        {"JFIF of nonsense", write(QStringLiteral("zero.jpg"), jfif(1, 0)), 0},
        {"a format not read for it", dir + QStringLiteral("/96.bmp"), 0},
        {"a truncated PNG", write(QStringLiteral("cut.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)), 0},
        {"missing", dir + QStringLiteral("/missing.jpg"), 0},
        {"a folder", dir, 0},
    };
    // The 0.1 tolerance covers rounding to whole dots per metre, each worth 0.0254 dpi.
    for (const Case &c : cases)
        EXPECT_NEAR(platform::readPictureDpi(c.path), c.dpi, 0.1) << c.name;
}

// `op` on a JPEG written as JPEG, or a PPM written as PPM or PGM, works over bands
// of rows; its file is the one the whole-picture path gives (that path written as
// PNG, then re-encoded), and a crop of a PPM matches the crop of the same picture
// read whole; convert of a PPM the same.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(BandedOps, GiveTheFileOfTheWholePicturePath)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("banded-ops"));
    const QList<QStringList> ops = {
        {"negative"},
        {"bcs", "--brightness", "20", "--contrast", "-30"},
        {"grey"},
        {"flip", "--direction", "h"},
        {"channels", "--red", "40", "--blue", "-25"},
        {"blur", "--radius", "1.2"},
        {"blur", "--radius", "9"},
        {"gaussian-blur", "--radius", "5"},
        {"sharpen", "--intensity", "30", "--neighbourhood", "8"},
        {"opening", "--size", "5"},
        {"wallis"},
        {"rotate", "--angle", "17", "--fill", "#102030"},
        {"rotate", "--angle", "90"},
        {"rotate", "--angle", "180"},
        {"rotate-ccw"},
        // Larger, smaller, wider but shorter, narrower but taller; odd differences on the first picture.
        {"canvas", "--width", "334", "--height", "1402", "--fill", "#9bc9f7"},
        {"canvas", "--width", "150", "--height", "200"},
        {"canvas", "--width", "410", "--height", "100", "--fill", "#102030"},
        {"canvas", "--width", "100", "--height", "600"},
        {"flip", "--direction", "v"},
    };
    // JPEG to JPEG, PPM to PPM and PPM to PGM.
    const std::pair<const char *, const char *> kinds[] = {{"jpg", "jpg"}, {"ppm", "ppm"}, {"ppm", "pgm"}};
    for (const auto &[from, to] : kinds)
        for (const QSize size : {QSize(301, 517), QSize(40, 1300)}) {
            if (size.width() == 40 && QLatin1String(from) == QLatin1String("ppm"))
                continue; // the narrow tall picture's many bands are the same code for every format
            const QString in = dir + QStringLiteral("/in.") + QLatin1String(from);
            ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(size.width(), size.height(), 11), in), QString());
            for (const QStringList &op : ops) {
                SCOPED_TRACE((op.join(QLatin1Char(' '))
                              + QStringLiteral(" %1x%2 %3 to %4").arg(size.width()).arg(size.height()).arg(from, to))
                                 .toStdString());
                const QString banded = dir + QStringLiteral("/banded.") + QLatin1String(to),
                              whole = dir + QStringLiteral("/whole.png"),
                              wholeJpeg = dir + QStringLiteral("/whole.") + QLatin1String(to);
                CliRun r = cli(QStringList{QStringLiteral("op")} + op + QStringList{in, banded});
                ASSERT_EQ(r.code, 0) << r.err.toStdString();
                r = cli(QStringList{QStringLiteral("op")} + op + QStringList{in, whole});
                ASSERT_EQ(r.code, 0) << r.err.toStdString();
                ASSERT_EQ(platform::writePicture(platform::readPicture(whole).image, wholeJpeg), QString());
                EXPECT_EQ(fileBytes(banded), fileBytes(wholeJpeg));
            }
        }
    // A PGM source is not the file's rows as they stand: it is pushed, not read by the stage.
    const QString grey = dir + QStringLiteral("/in.pgm");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(51, 37, 2), grey), QString());
    for (const QStringList &op : {QStringList{"flip", "--direction", "v"}, QStringList{"flip", "--direction", "h"},
                                  QStringList{"canvas", "--width", "60", "--height", "30"}}) {
        ASSERT_EQ(cli(QStringList{"op"} + op + QStringList{grey, dir + "/grey.ppm"}).code, 0);
        ASSERT_EQ(cli(QStringList{"op"} + op + QStringList{grey, dir + "/grey.png"}).code, 0);
        ASSERT_EQ(platform::writePicture(platform::readPicture(dir + "/grey.png").image, dir + "/grey-whole.ppm"),
                  QString());
        EXPECT_EQ(fileBytes(dir + "/grey.ppm"), fileBytes(dir + "/grey-whole.ppm")) << op.join(' ').toStdString();
    }
    // A selection names places in the whole picture: that job is done whole, and still succeeds.
    EXPECT_EQ(cli({"op", "blur", "--radius", "3", "--sel", "5,5,30,30", dir + "/in.jpg", dir + "/sel.jpg"}).code, 0);
    EXPECT_EQ(cli({"op", "blur", "--radius", "-3", dir + "/in.jpg", dir + "/bad.jpg"}).code, 2);
    EXPECT_FALSE(QFile::exists(dir + "/bad.jpg"));

    const QString ppm = dir + QStringLiteral("/in.ppm"), png = dir + QStringLiteral("/in.png");
    const QImage photo = testsupport::samplePhoto(120, 90, 4);
    ASSERT_EQ(platform::writePicture(photo, ppm), QString());
    ASSERT_EQ(platform::writePicture(photo, png), QString());
    ASSERT_EQ(cli({"op", "crop", "--rect", "10,20,200,60", ppm, dir + "/part.ppm"}).code, 0);
    ASSERT_EQ(cli({"op", "crop", "--rect", "10,20,200,60", png, dir + "/part-whole.ppm"}).code, 0);
    EXPECT_EQ(fileBytes(dir + "/part.ppm"), fileBytes(dir + "/part-whole.ppm"));
    EXPECT_EQ(cli({"op", "crop", "--rect", "500,500,600,600", ppm, dir + "/none.ppm"}).code, 2);
    // convert of a PPM to PPM or PGM goes in bands too.
    for (const char *to : {"ppm", "pgm"}) {
        const QString banded = dir + "/converted." + to, whole = dir + "/converted-whole." + to;
        ASSERT_EQ(cli({"convert", ppm, banded}).code, 0);
        ASSERT_EQ(cli({"convert", png, whole}).code, 0);
        EXPECT_EQ(fileBytes(banded), fileBytes(whole)) << to;
    }
}

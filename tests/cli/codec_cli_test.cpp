// kadrion-cli info and convert, run as the real program.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(CodecCli, ConvertThenInfo)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-codec"));
    const QString png = dir + QStringLiteral("/in.png"), jpg = dir + QStringLiteral("/out.jpg"),
                  again = dir + QStringLiteral("/again.jpg"), bmp = dir + QStringLiteral("/out.bmp");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(50, 30), png), QString());

    CliRun r = cli({QStringLiteral("convert"), png, jpg, QStringLiteral("--quality"), QStringLiteral("70"),
                    QStringLiteral("--optimize"), QStringLiteral("--software"), QStringLiteral("Кадрион")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = cli({QStringLiteral("info"), jpg});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("width=50 height=30 format=jpeg software=Кадрион profile=sRGB"));

    // JPEG to JPEG keeps the EXIF of the source.
    r = cli({QStringLiteral("convert"), jpg, again, QStringLiteral("--quality"), QStringLiteral("40")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("info"), again}).out.trimmed(),
              QStringLiteral("width=50 height=30 format=jpeg software=Кадрион profile=sRGB"));

    r = cli({QStringLiteral("convert"), jpg, bmp});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("info"), bmp}).out.trimmed(),
              QStringLiteral("width=50 height=30 format=bmp software= profile="));

    // PGM/PPM go through their own streamed writer and row reader.
    const QString ppm = dir + QStringLiteral("/out.ppm"), pgm = dir + QStringLiteral("/out.pgm");
    ASSERT_EQ(cli({QStringLiteral("convert"), bmp, ppm}).code, 0);
    ASSERT_EQ(cli({QStringLiteral("convert"), ppm, pgm}).code, 0);
    EXPECT_EQ(cli({QStringLiteral("info"), ppm}).out.trimmed(),
              QStringLiteral("width=50 height=30 format=ppm software= profile="));
    EXPECT_EQ(cli({QStringLiteral("info"), pgm}).out.trimmed(),
              QStringLiteral("width=50 height=30 format=pgm software= profile="));
    EXPECT_TRUE(platform::readPicture(ppm).image == platform::readPicture(bmp).image);
}

TEST(CodecCli, FailuresExitNonZeroWithTheMessage)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-codec-fail"));
    const QString broken = dir + QStringLiteral("/broken.png");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n garbage", 17);
    }
    CliRun r = cli({QStringLiteral("info"), broken});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("broken.png"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    r = cli({QStringLiteral("convert"), dir + QStringLiteral("/none.jpg"), dir + QStringLiteral("/x.png")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("none.jpg"))) << r.err.toStdString();

    const QString png = dir + QStringLiteral("/ok.png");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(8, 8), png), QString());
    r = cli({QStringLiteral("convert"), png, dir + QStringLiteral("/x.xyz")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("x.xyz"))) << r.err.toStdString();
    r = cli({QStringLiteral("convert"), png, dir + QStringLiteral("/x.jpg"), QStringLiteral("--quality"),
             QStringLiteral("0")});
    EXPECT_NE(r.code, 0);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/x.jpg")));
}

// WebP written losslessly by convert, a HEIC and an AVIF of Debian's encoders, and
// batch picking them up by their extensions.
TEST(CodecCli, PhoneFormatsThroughConvertInfoAndBatch)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-phone-formats"));
    const QString in = dir + QStringLiteral("/in"), out = dir + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(in));
    const QString png = dir + QStringLiteral("/source.png");
    const QImage photo = testsupport::samplePhoto(30, 20);
    ASSERT_EQ(platform::writePicture(photo, png), QString());
    CliRun r = cli({QStringLiteral("convert"), png, in + QStringLiteral("/a.webp"), QStringLiteral("--lossless")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("info"), in + QStringLiteral("/a.webp")}).out.trimmed(),
              QStringLiteral("width=30 height=20 format=webp software= profile=sRGB"));
    QStringList expected{QStringLiteral("a.png")};
    const bool heifEnc = !QStandardPaths::findExecutable(QStringLiteral("heif-enc")).isEmpty();
    if (heifEnc) {
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("heif-enc"), {QStringLiteral("-o"), in + QStringLiteral("/b.heic"), png}),
            0);
        EXPECT_EQ(cli({QStringLiteral("info"), in + QStringLiteral("/b.heic")}).out.trimmed(),
                  QStringLiteral("width=30 height=20 format=heif software= profile="));
        expected << QStringLiteral("b.png");
    }
    // A Display P3 photo described by nclx alone: the profile made from it is named.
    const bool avifEnc = !QStandardPaths::findExecutable(QStringLiteral("avifenc")).isEmpty();
    if (avifEnc) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("avifenc"),
                                    {QStringLiteral("-s"), QStringLiteral("10"), QStringLiteral("--cicp"),
                                     QStringLiteral("12/13/6"), png, in + QStringLiteral("/c.avif")}),
                  0);
        EXPECT_EQ(cli({QStringLiteral("info"), in + QStringLiteral("/c.avif")}).out.trimmed(),
                  QStringLiteral("width=30 height=20 format=avif software= profile=Display P3 (nclx 12/13)"));
        expected << QStringLiteral("c.png");
    }
    r = cli({QStringLiteral("batch"), QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--"),
             QStringLiteral("convert"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(platform::readPicture(out + QStringLiteral("/a.png")).image, photo) << "lossless";
    if (!heifEnc || !avifEnc)
        GTEST_SKIP() << "heif-enc or avifenc is not installed: their part was left out";
}

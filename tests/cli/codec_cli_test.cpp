// kadrion-cli info and convert, run as the real program.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <QProcess>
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

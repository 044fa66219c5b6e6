// The batch commands as whole processes: every picture operation runs with its
// defaults, bad parameters are refused, and the mosaic, frame and text commands
// print the numbers their engines compute; --version names the build.
#include "platform/Version.h"
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString writeInput(const QString &dir, const QString &name, const QImage &img)
{
    const QString path = dir + QLatin1Char('/') + name;
    EXPECT_EQ(platform::writePicture(img, path), QString());
    return path;
}

QStringList operationNames()
{
    const CliRun r = cli({QStringLiteral("op"), QStringLiteral("--list")});
    QStringList names;
    for (const QString &line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), 0, 0);
    return names;
}

} // namespace

TEST(CliOperations, EveryOperationRunsWithItsDefaults)
{
    const QStringList names = operationNames();
    ASSERT_GE(names.size(), 30);
    for (const char *expected : {"bcs", "hsl", "rotate", "resample", "blur", "gaussian-blur", "wave", "wallis"})
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;

    const QString dir = testsupport::scratchDir(QStringLiteral("cli-ops"));
    const QString in = writeInput(dir, QStringLiteral("in.png"), testsupport::samplePhoto(40, 30));
    const QString mask = writeInput(dir, QStringLiteral("mask.png"), testsupport::filled(40, 30, 0xff808080));
    // Operations that need a second picture or a rectangle get one.
    const QMap<QString, QStringList> extra{
        {QStringLiteral("composite"), {QStringLiteral("--over"), mask}},
        {QStringLiteral("intensity-alpha"), {QStringLiteral("--mask"), mask}},
        {QStringLiteral("mask-alpha"), {QStringLiteral("--mask"), mask}},
        {QStringLiteral("tile"), {QStringLiteral("--texture"), mask}},
        {QStringLiteral("crop"), {QStringLiteral("--rect"), QStringLiteral("2,2,20,20")}},
        {QStringLiteral("resample"), {QStringLiteral("--width"), QStringLiteral("25")}},
        {QStringLiteral("stretch"), {QStringLiteral("--width"), QStringLiteral("25")}},
        {QStringLiteral("canvas"),
         {QStringLiteral("--width"), QStringLiteral("50"), QStringLiteral("--height"), QStringLiteral("40")}},
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString out = dir + QStringLiteral("/") + name + QStringLiteral(".png");
        const CliRun r = cli(QStringList{QStringLiteral("op"), name} + extra.value(name) + QStringList{in, out});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(platform::readPicture(out).ok());
    }
}

TEST(CliOperations, NegativeTwiceGivesTheOriginalAndBadInputIsRefused)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-ops-neg"));
    const QImage photo = testsupport::samplePhoto(17, 9);
    const QString in = writeInput(dir, QStringLiteral("in.png"), photo);
    ASSERT_EQ(cli({"op", "negative", in, dir + "/n1.png"}).code, 0);
    ASSERT_EQ(cli({"op", "negative", dir + "/n1.png", dir + "/n2.png"}).code, 0);
    EXPECT_EQ(testsupport::maxChannelDiff(platform::readPicture(dir + "/n2.png").image, photo), 0);

    EXPECT_EQ(cli({"op", "negative", "--nonsense", "1", in, dir + "/x.png"}).code, 2);
    EXPECT_EQ(cli({"op", "no-such-op", in, dir + "/x.png"}).code, 2);
    EXPECT_EQ(cli({"op", "bcs", "--brightness", "abc", in, dir + "/x.png"}).code, 2);
    const CliRun missing = cli({"op", "grey", dir + "/absent.png", dir + "/x.png"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("absent.png")));
    EXPECT_FALSE(QFileInfo::exists(dir + "/x.png"));
}

TEST(CliEngines, MosaicFrameAndTextPrintTheirNumbers)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-engines"));
    const QString square = writeInput(dir, QStringLiteral("square.png"), testsupport::samplePhoto(1000, 1000));
    CliRun r = cli({"mosaic", "--elements", "25", "--contours", "1", "--shape", "hexagon", square, dir + "/m.png"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("N=2500 A=400 side=12"));
    r = cli({"mosaic", "--elements", "25", "--contours", "1", "--shape", "square", square, dir + "/m2.png"});
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("N=2500 A=400 side=20"));

    QImage tile = testsupport::filled(50, 50, 0xff806040);
    const QString tilePath = writeInput(dir, QStringLiteral("tile.bmp"), tile);
    const QString wide = writeInput(dir, QStringLiteral("wide.png"), testsupport::samplePhoto(1000, 600));
    r = cli({"frame", "--tile", tilePath, "--width", "10", "--keep-proportions", wide, dir + "/f.png"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("t=100 u=60 Fw=600 Fh=360 width=1198 height=720 x=99 y=60"));
    EXPECT_EQ(platform::readPicture(dir + "/f.png").image.size(), QSize(1198, 720));

    r = cli({"text", "--width", "400", "--height", "120", "--font", "Arial", "--size", "30", "--color", "FFFF0000",
             "--x", "10", "--y", "10", "--text", QStringLiteral("Привет"), "--out", dir + "/t.png"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    static const QRegularExpression line(
        QStringLiteral("^Bw=\\d+ Bh=\\d+ x=-?\\d+ y=-?\\d+ shadow_x=-?\\d+ shadow_y=-?\\d+$"));
    EXPECT_TRUE(line.match(r.out.trimmed()).hasMatch()) << r.out.toStdString();
    const QImage text = platform::readPicture(dir + "/t.png").image;
    ASSERT_EQ(text.size(), QSize(400, 120));
    EXPECT_TRUE(text.hasAlphaChannel());
}

TEST(CliVersion, PrintsTheBuildVersionAndIsListedInTheUsage)
{
    const CliRun r = cli({QStringLiteral("--version")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("kadrion-cli %1\n").arg(QLatin1String(platform::kVersion)));
    EXPECT_EQ(r.err, QString());
    EXPECT_TRUE(cli({}).err.contains(QStringLiteral("kadrion-cli --version")));
}

// kadrion-cli decorate mask | accent | border | decorations as whole processes: the
// line each prints, the picture it writes, and bad values refused with nothing written.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString writeInput(const QString &dir, const QString &name, const QImage &img)
{
    const QString path = dir + QLatin1Char('/') + name;
    EXPECT_EQ(platform::writePicture(img, path), QString());
    return path;
}

} // namespace

TEST(CliDecorateShapes, EachKindPrintsWhatItComputed)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-decorate-shapes"));
    const QString in = writeInput(dir, QStringLiteral("in.png"), testsupport::samplePhoto(1200, 800, 3));
    const QString mask = writeInput(dir, QStringLiteral("mask.png"), testsupport::filled(200, 100, 0xffffffff));
    const QString texture = writeInput(dir, QStringLiteral("texture.png"), testsupport::samplePhoto(64, 64, 8));
    const QString red = writeInput(dir, QStringLiteral("red.png"), testsupport::filled(20, 20, 0xffff0000));
    const QString blue = writeInput(dir, QStringLiteral("blue.png"), testsupport::filled(10, 10, 0xff0000ff));

    struct Case {
        QStringList args;
        QString line;
        QSize size;
    };
    const Case cases[] = {
        {{"mask", "--mask", mask}, "margin=2 shadow_radius=0 offset=0", {1200, 800}},
        {{"mask", "--mask", mask, "--MaskProc", "1", "--MaskColor", "#102030"},
         "margin=2 shadow_radius=17 offset=14",
         {1200, 800}},
        {{"mask", "--mask", mask, "--MaskProc", "2"}, "margin=2 shadow_radius=22 offset=0", {1200, 800}},
        {{"accent"}, "band=60 lines=3", {1200, 800}},
        {{"accent", "--AcKind", "10", "--AccWidth", "100", "--AcMode", "standard"}, "band=240 lines=0", {1200, 800}},
        {{"accent", "--AcMode", "blur"}, "band=60 lines=0", {1200, 800}},
        {{"border"}, "photo=90,90 size=1380x980", {1380, 980}},
        {{"border", "--BRTop", "5", "--BRBot", "95", "--BRL", "10", "--texture", texture, "--FDepth", "1",
          "--BorderProc", "1", "--BordCont", "1"},
         "photo=30,15 size=1320x1100",
         {1320, 1100}},
        {{"decorations", "--add", red, "--add", blue + "@100,50", "--add", red + "@5,5,40,30", "--ClipTR", "128"},
         "layers=3",
         {1200, 800}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString out = dir + QStringLiteral("/out%1.png").arg(n++);
        const CliRun r = cli(QStringList{QStringLiteral("decorate")} + c.args + QStringList{in, out});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), c.line);
        const platform::ReadResult written = platform::readPicture(out);
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.image.size(), c.size);
    }

    // The last decoration is half transparent over the photo; the first stays opaque.
    const QImage flat = platform::readPicture(dir + QStringLiteral("/out8.png")).image;
    EXPECT_EQ(flat.pixel(2, 2), qRgb(255, 0, 0));
    const QImage photo = platform::readPicture(in).image;
    EXPECT_NEAR(qRed(flat.pixel(30, 20)), (255 * 127 + qRed(photo.pixel(30, 20)) * 128) / 255, 2);
    EXPECT_EQ(flat.pixel(105, 55), qRgb(0, 0, 255));
}

TEST(CliDecorateShapes, BadValuesWriteNothing)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-decorate-shapes-bad"));
    const QString in = writeInput(dir, QStringLiteral("in.png"), testsupport::samplePhoto(80, 60));
    const QString mask = writeInput(dir, QStringLiteral("mask.png"), testsupport::filled(20, 20, 0xffffffff));
    const QString missing = dir + QStringLiteral("/missing.png");
    struct Case {
        QStringList args;
        int code;
    };
    const Case cases[] = {
        {{"mask"}, 2},
        {{"mask", "--mask", mask, "--MaskProc", "3"}, 2},
        {{"mask", "--mask", mask, "--MaskColor", "red"}, 2},
        {{"mask", "--mask", missing}, 1},
        {{"accent", "--AcKind", "11"}, 2},
        {{"accent", "--AccWidth", "0"}, 2},
        {{"accent", "--AcMode", "soft"}, 2},
        {{"border", "--BRTop", "4"}, 2},
        {{"border", "--BRL", "96"}, 2},
        {{"border", "--BRSO", "#12345"}, 2},
        {{"border", "--FDepth", "1"}, 2},
        {{"border", "--texture", mask, "--BRSO", "#ffffff"}, 2},
        {{"border", "--BorderProc", "3"}, 2},
        {{"border", "--texture", missing}, 1},
        {{"decorations"}, 2},
        {{"decorations", "--add", mask, "--ClipTR", "0"}, 2},
        {{"decorations", "--add", mask + "@1,2,0,5"}, 2},
        {{"decorations", "--add", missing}, 1},
        {{"nothing"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString out = dir + QStringLiteral("/out.png");
        const CliRun r = cli(QStringList{QStringLiteral("decorate")} + c.args + QStringList{in, out});
        EXPECT_EQ(r.code, c.code) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST(CliDecorateShapes, ChoicesByNameGiveWhatTheirNumbersGive)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-decorate-shapes-names"));
    const QString in = writeInput(dir, QStringLiteral("in.png"), testsupport::samplePhoto(120, 80, 5));
    const QString mask = writeInput(dir, QStringLiteral("mask.png"), testsupport::filled(40, 20, 0xffffffff));
    const struct {
        QStringList byNumber, byName;
    } cases[] = {
        {{"border", "--BorderProc", "2"}, {"border", "--BorderProc", "full"}},
        {{"border", "--BorderProc", "1"}, {"border", "--BorderProc", "right"}},
        {{"mask", "--mask", mask, "--MaskProc", "1"}, {"mask", "--mask", mask, "--MaskProc", "shadow"}},
        {{"accent", "--AcMode", "2"}, {"accent", "--AcMode", "blur"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.byName.join(' ').toStdString());
        const QString a = dir + QStringLiteral("/number.png"), b = dir + QStringLiteral("/name.png");
        QFile::remove(a);
        QFile::remove(b);
        const CliRun number = cli(QStringList{QStringLiteral("decorate")} + c.byNumber + QStringList{in, a});
        const CliRun name = cli(QStringList{QStringLiteral("decorate")} + c.byName + QStringList{in, b});
        ASSERT_EQ(number.code, 0) << number.err.toStdString();
        ASSERT_EQ(name.code, 0) << name.err.toStdString();
        EXPECT_EQ(name.out, number.out);
        QFile fa(a), fb(b);
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        EXPECT_EQ(fa.readAll(), fb.readAll());
    }
}

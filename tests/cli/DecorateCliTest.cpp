// kadrion-cli decorate card|frame-template|collage as whole processes: the photo's
// place and the result's size as the pages compute them, refusals that write nothing.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QString write(const QString &path, const QImage &img)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(platform::writePicture(img, path), QString()) << path.toStdString();
    return path;
}

// A red template with a window where the mask's red is 0; saved as PNG data under the
// template's names (the reader goes by content) so that the pixels stay exact.
QString makeTemplate(const QString &file, QSize size, QRect window, const QString &maskFile)
{
    const auto save = [](const QImage &img, const QString &path) {
        EXPECT_TRUE(testsupport::writeExactPicture(img, path)) << path.toStdString();
    };
    save(testsupport::filled(size.width(), size.height(), qRgb(200, 0, 0)), file);
    QImage mask = testsupport::filled(size.width(), size.height(), qRgb(255, 255, 255));
    {
        QPainter p(&mask);
        p.fillRect(window, Qt::black);
    }
    save(mask, maskFile);
    return file;
}

QImage read(const QString &path)
{
    return platform::readPicture(path).image;
}

} // namespace

TEST(CliDecorate, CardFitsAndMovesThePhotoAsThePageDoes)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-decorate-card"));
    const QString card = makeTemplate(dir + QStringLiteral("/Cards/Группа/c.jpg"), {600, 800}, {100, 100, 400, 600},
                                      dir + QStringLiteral("/Cards/Группа/c.jpg.jpeg"));
    const QString in = write(dir + QStringLiteral("/photo.png"), testsupport::filled(1500, 1000, qRgb(0, 0, 250)));
    const QString out = dir + QStringLiteral("/out.png");

    CliRun r = cli({QStringLiteral("decorate"), QStringLiteral("card"), QStringLiteral("--template"), card, in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("photo=30,220,540,360 size=600x800"));
    const QImage result = read(out);
    EXPECT_EQ(result.size(), QSize(600, 800));
    EXPECT_EQ(result.pixel(300, 400), qRgb(0, 0, 250));
    EXPECT_EQ(result.pixel(50, 50), qRgb(200, 0, 0));

    // A drag keeps the proportions: the taller side asked decides.
    r = cli({QStringLiteral("decorate"), QStringLiteral("card"), QStringLiteral("--template"), card,
             QStringLiteral("--photo-rect"), QStringLiteral("100,50,300,300"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("photo=100,50,450,300 size=600x800"));
    EXPECT_EQ(read(out).pixel(200, 500), qRgb(255, 255, 255)); // the window shows white where the photo left
}

TEST(CliDecorate, PortraitFrameAndCollage)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-decorate-frame"));
    const QString frame = makeTemplate(dir + QStringLiteral("/f.jpg"), {1000, 700}, {100, 100, 800, 500},
                                       dir + QStringLiteral("/f.jpg.jpeg"));
    const QString portrait = write(dir + QStringLiteral("/p.png"), testsupport::samplePhoto(600, 900));
    const QString out = dir + QStringLiteral("/out.png");
    CliRun r = cli({QStringLiteral("decorate"), QStringLiteral("frame-template"), QStringLiteral("--template"), frame,
                    QStringLiteral("--PortFrame"), QStringLiteral("1"), portrait, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("photo=50,50,600,900 size=700x1000"));

    const QString collage = makeTemplate(dir + QStringLiteral("/Custom/k.jpg"), {640, 480}, {100, 50, 400, 300},
                                         dir + QStringLiteral("/Custom/InMask/k.jpg"));
    QFile ini(dir + QStringLiteral("/Custom/k.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Frame]\r\nx0=100\r\ny0=50\r\nx1=400\r\ny1=300\r\n");
    ini.close();
    const QString wide = write(dir + QStringLiteral("/w.png"), testsupport::samplePhoto(1600, 900));
    r = cli({QStringLiteral("decorate"), QStringLiteral("collage"), QStringLiteral("--template"), collage, wide, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("photo=34,50,533,300 size=640x480"));
}

TEST(CliDecorate, RefusalsWriteNothing)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-decorate-bad"));
    const QString card =
        makeTemplate(dir + QStringLiteral("/c.jpg"), {60, 80}, {10, 10, 40, 60}, dir + QStringLiteral("/c.jpg.jpeg"));
    const QString in = write(dir + QStringLiteral("/photo.png"), testsupport::samplePhoto(30, 20));
    const QString out = dir + QStringLiteral("/out.png");
    const QString t = QStringLiteral("--template");
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("decorate")}, 2},
        {{QStringLiteral("decorate"), QStringLiteral("sticker"), t, card, in, out}, 2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), in, out}, 2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, card, QStringLiteral("--PortFrame"),
          QStringLiteral("2"), in, out},
         2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, card, QStringLiteral("--photo-rect"),
          QStringLiteral("1,2,0,5"), in, out},
         2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, card, QStringLiteral("--photo-rect"),
          QStringLiteral("0,0,2000000000,5"), in, out},
         2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, card, QStringLiteral("--shade"), QStringLiteral("1"),
          in, out},
         2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, card, in}, 2},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, dir + QStringLiteral("/none.jpg"), in, out}, 1},
        {{QStringLiteral("decorate"), QStringLiteral("card"), t, card, dir + QStringLiteral("/none.png"), out}, 1},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(out)) << c.args.join(QLatin1Char(' ')).toStdString();
    }

    // A card without its mask is refused with the mask's name.
    QFile::remove(dir + QStringLiteral("/c.jpg.jpeg"));
    const CliRun r = cli({QStringLiteral("decorate"), QStringLiteral("card"), t, card, in, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("c.jpg.jpeg"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// kadrion-cli calendar with the editor's page composition: background,
// photo in the photo area with its "Photo" record, and the messages.
#include "calendar/PhotoInsertion.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using CliResult = testsupport::ProgramRun;

CliResult runCalendarCli(const QStringList &args)
{
    return testsupport::runProgram(QStringLiteral("kadrion-cli"), QStringList{QStringLiteral("calendar")} + args,
                                   60000);
}

bool haveCli()
{
    return QFile::exists(testsupport::binDir() + QStringLiteral("/kadrion-cli"));
}

QStringList yearPage(const QString &out, int style = 0)
{
    return {"--kind",  "year", "--year",   "2027", "--style", QString::number(style),
            "--width", "900",  "--height", "1200", "--out",   out};
}

QJsonObject readJson(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

TEST(CalendarComposeCli, GradientBackgroundAndThePhotoRecord)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-compose"));
    const QString photo = dir + QStringLiteral("/photo.png"), png = dir + QStringLiteral("/page.png"),
                  json = dir + QStringLiteral("/page.json");
    ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(3000, 2000), photo).isEmpty());
    const CliResult r = runCalendarCli(
        yearPage(png) + QStringList{"--background", "gradient:0:#FFFFFF:#0000FF", "--photo", photo, "--layout", json});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage page(png);
    ASSERT_EQ(page.size(), QSize(900, 1200));
    EXPECT_EQ(page.pixel(2, 2), 0xFFFFFFFFu);    // quadrants: white top-left ...
    EXPECT_EQ(page.pixel(897, 2), 0xFF0000FFu);  // ... blue top-right
    EXPECT_EQ(page.pixel(2, 1197), 0xFF0000FFu); // ... blue bottom-left
    const QJsonObject o = readJson(json);
    const QJsonArray rect = o["PhotoRect"].toArray();
    const QJsonObject ph = o["Photo"].toObject();
    EXPECT_EQ(ph["Rect"].toArray(), rect);
    const calendar::CroppedPhoto crop = calendar::CropPhotoToArea(
        testsupport::samplePhoto(3000, 2000), {rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt()});
    EXPECT_EQ(ph["Scaled"].toArray(), (QJsonArray{crop.scaled.width(), crop.scaled.height()}));
    EXPECT_EQ(ph["Offset"].toArray(), (QJsonArray{crop.offset.x(), crop.offset.y()}));
    // the photo is on the page inside its rectangle
    const int cx = (rect[0].toInt() + rect[2].toInt()) / 2, cy = (rect[1].toInt() + rect[3].toInt()) / 2;
    EXPECT_NE(page.pixel(cx, cy), 0xFFFFFFFFu);
}

TEST(CalendarComposeCli, LayoutWithoutPhotoAreaHasNoPhotoRecord)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-compose-nophoto"));
    const QString photo = dir + QStringLiteral("/photo.png"), png = dir + QStringLiteral("/page.png"),
                  json = dir + QStringLiteral("/page.json");
    ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(600, 400), photo).isEmpty());
    const CliResult r = runCalendarCli(
        yearPage(png, 2) + QStringList{"--photo", photo, "--layout", json, "--background", "solid:#C0C0C0"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(readJson(json).contains("Photo"));
    EXPECT_EQ(QImage(png).pixel(1, 1), 0xFFC0C0C0u);
}

TEST(CalendarComposeCli, MissingMaskOrFrameStillMakesThePage)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-compose-missing"));
    const QString photo = dir + QStringLiteral("/photo.png");
    ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(600, 400), photo).isEmpty());
    const struct {
        const char *option;
        QString message;
    } cases[] = {{"--photo-mask", calendar::kChooseMask}, {"--photo-frame", calendar::kChooseFrame}};
    for (const auto &c : cases) {
        const QString png = dir + QStringLiteral("/%1.png").arg(QString::fromLatin1(c.option + 2));
        const CliResult r =
            runCalendarCli(yearPage(png) + QStringList{"--photo", photo, c.option, dir + QStringLiteral("/none.png")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(png));
    }
}

TEST(CalendarComposeCli, FileBackgroundWithoutAFileAndBadValuesMakeNoPage)
{
    if (!haveCli())
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString dir = testsupport::scratchDir(QStringLiteral("calendar-compose-bad"));
    const QString png = dir + QStringLiteral("/page.png");
    const CliResult none = runCalendarCli(yearPage(png) + QStringList{"--background", "file:"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("Пожалуйста, выберите фоновое изображение.")))
        << none.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
    const CliResult unreadable =
        runCalendarCli(yearPage(png) + QStringList{"--background", "file:" + dir + "/no.jpg,stretch"});
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_FALSE(QFile::exists(png));

    const QStringList bad[] = {
        {"--background", "plaid"},
        {"--background", "gradient:24:#FFFFFF:#000000"},
        {"--background", "solid:#12345"},
        {"--underlay", "2"},
        {"--underlay-opacity", "0"},
        {"--frame-percent", "36"},
        {"--photo-mask", "a.png", "--photo-frame", "b.png"},
    };
    for (const QStringList &extra : bad) {
        const CliResult r = runCalendarCli(yearPage(png) + extra);
        EXPECT_EQ(r.code, 2) << extra.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(png));
    }
}

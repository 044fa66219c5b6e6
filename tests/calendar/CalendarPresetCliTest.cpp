// kadrion-cli calendar with the editor's presets, design styles, emphasis
// options and page frame: the same pages the editor makes.
#include "calendar/CalendarPresets.h"
#include "calendar/CalendarTarget.h"
#include "calendar/uGeneratorCalendar.h"
#include "decoration/FrameGenerator.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

testsupport::ProgramRun calendarCli(const QStringList &args)
{
    return testsupport::runProgram(QStringLiteral("kadrion-cli"), QStringList{QStringLiteral("calendar")} + args);
}

// The editor's preview of `s` on an upright sheet, flat.
QImage editorPage(EditorSettings s, const QImage &photo, QSize sheet = QSize(1200, 1600))
{
    s.yearText = QStringLiteral("2027");
    s.fitAfterPreview = false;
    platform::LayeredCanvas canvas;
    canvas.SetDocument(testsupport::solid(sheet.width(), sheet.height(), 0xFFFFFFFF));
    GeneratorCalendar generator(&canvas);
    TInfoOfGen info;
    QSize mk = sheet;
    const PreviewOutcome out =
        runEditorPreview(s, mk, canvas, generator, info, photo, platform::dataPath(kReliefTexture));
    EXPECT_TRUE(out.generated) << out.error.toStdString();
    return canvas.Document().convertToFormat(QImage::Format_RGB888);
}

TEST(CalendarPresetCli, TemplatePagesAreTheEditorsPages)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("preset-cli"));
    const QString photoFile = dir + QStringLiteral("/photo.png");
    const QImage photo = testsupport::samplePhoto(640, 480);
    ASSERT_EQ(platform::writePicture(photo, photoFile), QString());
    const QImage readBack = platform::readPicture(photoFile).image;
    struct Case {
        int g, t;
        bool boldMonths, boldTitle;
    };
    // A frame and a mask, a file background with a year title, a vertical month page, the emphasis options.
    for (const Case &c :
         {Case{0, 0, false, false}, Case{1, 5, true, false}, Case{2, 7, false, false}, Case{3, 8, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.g << ":" << c.t);
        const QString out = dir + QStringLiteral("/page_%1_%2.png").arg(c.g).arg(c.t);
        QStringList args{"--preset", QStringLiteral("%1:%2").arg(c.g).arg(c.t),
                         "--year",   "2027",
                         "--month",  "1",
                         "--width",  "1200",
                         "--height", "1600",
                         "--photo",  photoFile,
                         "--out",    out};
        if (c.boldMonths)
            args << "--month-bold-italic";
        if (c.boldTitle)
            args << "--title-bold";
        const testsupport::ProgramRun r = calendarCli(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QImage cli = platform::readPicture(out).image.convertToFormat(QImage::Format_RGB888);
        const QImage editor =
            editorPage(templateSettings(c.g, c.t, platform::dataDir(), c.boldMonths, c.boldTitle), readBack);
        EXPECT_TRUE(testsupport::compareImages(cli, editor, 0, QStringLiteral("preset-%1-%2").arg(c.g).arg(c.t)));
    }
}

TEST(CalendarPresetCli, DesignStylePageFrameAndBadValues)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("design-cli"));
    const QString out = dir + QStringLiteral("/page.png"), layout = dir + QStringLiteral("/page.json");
    const QString tile = platform::dataPath(QStringLiteral("SFrames/15.bmp"));
    const QStringList page{"--kind", "year", "--year", "2027", "--style", "0", "--width", "900", "--height", "1200"};
    testsupport::ProgramRun r = calendarCli(
        page
        + QStringList{"--design", "4", "--page-frame", tile, "--frame-percent", "5", "--out", out, "--layout", layout});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage framed = platform::readPicture(out).image;
    EXPECT_EQ(framed.size(), QSize(990, 1290)) << "t = round(5 / 100 × 900) = 45 on each side";
    QFile json(layout);
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(json.readAll()).object().value("PageFrame").toInt(), 45);

    // The framed page is the editor's page framed by the frame dialog.
    EditorSettings s;
    ApplyDesignStyle(s, 4, platform::dataDir());
    QImage editor = editorPage(s, {}, QSize(900, 1200));
    platform::LayeredCanvas canvas;
    canvas.SetDocument(editor);
    FrameSession frame;
    frame.Activate(canvas, 5);
    ASSERT_EQ(frame.Frame(canvas, decoration::loadFrameTile(tile), 5), QString());
    EXPECT_TRUE(testsupport::compareImages(framed.convertToFormat(QImage::Format_RGB888),
                                           canvas.Document().convertToFormat(QImage::Format_RGB888), 0,
                                           QStringLiteral("design-4-framed")));

    const QString none = dir + QStringLiteral("/none.png");
    const struct {
        QStringList args;
        int code;
    } bad[] = {
        {{"--preset", "4:0", "--year", "2027", "--width", "900", "--height", "1200"}, 2},
        {{"--preset", "0:10", "--year", "2027", "--width", "900", "--height", "1200"}, 2},
        {{"--preset", "0:1", "--kind", "year", "--year", "2027", "--width", "900", "--height", "1200"}, 2},
        {page + QStringList{"--design", "8"}, 2},
        {page + QStringList{"--design", "x"}, 2},
        {page + QStringList{"--page-frame", dir + QStringLiteral("/missing.bmp")}, 1},
    };
    for (const auto &b : bad) {
        r = calendarCli(b.args + QStringList{"--out", none});
        EXPECT_EQ(r.code, b.code) << b.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(none));
    }
}

} // namespace

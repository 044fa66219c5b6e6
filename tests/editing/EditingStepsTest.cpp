// The menu commands and the resize window's template merge as undoable steps on
// the photo document (headless, over the fake page environment), and the JPEG
// optimiser's sizes, scratch file and fit-to-size search.
#include "editing/EditingTexts.h"
#include "editing/JPOP.h"
#include "editing/MenuCommands.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace editing;

TEST(MenuCommands, EachCommandIsOneStepWithItsCaption)
{
    const struct {
        MenuEffect effect;
        QString caption;
    } rows[] = {
        {MenuEffect::Monochrome, texts::kUndoMonochrome}, {MenuEffect::Shadow, texts::kUndoShadow},
        {MenuEffect::Sharpen, texts::kUndoSharpen},       {MenuEffect::Blur, texts::kUndoBlur},
        {MenuEffect::Mirror, texts::kUndoMirror},         {MenuEffect::Flip, texts::kUndoFlip},
    };
    for (const auto &row : rows) {
        testsupport::FakePageEnvironment env;
        const QImage photo = testsupport::samplePhoto(400, 120, 2);
        env.open(photo);
        runMenuEffect(env, row.effect);
        EXPECT_TRUE(env.undoEnabled());
        EXPECT_EQ(env.undoCaption(), row.caption);
        EXPECT_EQ(env.committedPicture(), menuEffect(photo, row.effect)) << row.caption.toStdString();
        EXPECT_EQ(env.fits, row.effect == MenuEffect::Shadow ? 1 : 0);
    }
}

TEST(MenuCommands, NarrowBlurStillRecordsAStep)
{
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::samplePhoto(150, 100, 3);
    env.open(photo);
    runMenuEffect(env, MenuEffect::Blur);
    EXPECT_TRUE(env.undoEnabled());
    EXPECT_EQ(env.undoCaption(), texts::kUndoBlur);
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST(MenuCommands, TwoEffectsThenOneUndoGivesTheFirstEffect)
{
    testsupport::FakePageEnvironment env;
    env.doc.setUndoBudget(0); // UndoMemoryMB=0: the one-step history this test pins
    const QImage photo = testsupport::samplePhoto(300, 200, 4);
    env.open(photo);
    runMenuEffect(env, MenuEffect::Monochrome);
    const QImage afterFirst = env.committedPicture();
    runMenuEffect(env, MenuEffect::Mirror);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), afterFirst);
    EXPECT_FALSE(env.undoEnabled());
}

TEST(MenuCommands, PictureOfTwoPixelsWidthIsLeftAlone)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(2, 50));
    runMenuEffect(env, MenuEffect::Shadow);
    EXPECT_FALSE(env.undoEnabled());
}

TEST(ResizeMenu, TemplatePreviewIsMergedAsOneStepFromCommittedPicture)
{
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::filled(60, 40, qRgb(0, 0, 255));
    env.open(photo);
    // A template preview: the template over the photo, the photo as a layer above.
    platform::LayeredCanvas &stack = env.layers();
    stack.setPicture(0, testsupport::filled(60, 40, qRgb(255, 0, 0)));
    stack.setPicture(stack.addLayer(), testsupport::filled(60, 40, qRgb(0, 255, 0)));
    stack.setPicture(stack.addLayer(), testsupport::filled(20, 20, qRgb(255, 255, 0)));
    stack.layer(2).opacity = 100;
    env.disableHistory();

    ASSERT_TRUE(applyTemplatePreview(env));
    EXPECT_EQ(env.layers().count(), 1);
    EXPECT_EQ(env.undoCaption(), texts::kUndoDecoration);
    EXPECT_EQ(env.displayedPicture().pixel(5, 5), qRgb(255, 255, 0)); // layer 2 fully opaque
    EXPECT_EQ(env.displayedPicture().pixel(50, 30), qRgb(0, 255, 0));
    EXPECT_FALSE(env.layers().background().selectable);
    EXPECT_TRUE(env.layers().background().locked);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST(ResizeMenu, DecorationPreviewOfTwoLayersIsLeftAsItIs)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(60, 40));
    platform::LayeredCanvas &stack = env.layers();
    stack.setPicture(stack.addLayer(), testsupport::filled(10, 10, qRgb(255, 0, 0)));
    EXPECT_FALSE(applyTemplatePreview(env));
    EXPECT_EQ(env.layers().count(), 2);
    EXPECT_FALSE(env.undoEnabled());
}

// --- JPEG optimiser -------------------------------------------------------------------------

TEST(Jpop, SizeTexts)
{
    EXPECT_EQ(sourceSizeText(1600, 1200), QStringLiteral("Размер 5625 Kb"));
    EXPECT_EQ(jpegSizeText(1536, 80), QStringLiteral("Размер 2 Kb при качестве 80%")); // 1.5 rounds to even
    EXPECT_EQ(jpegSizeText(2560, 75), QStringLiteral("Размер 2 Kb при качестве 75%")); // 2.5 too
}

TEST(Jpop, JpgIsAppendedOnlyWhenMissing)
{
    EXPECT_EQ(withJpgExtension(QStringLiteral("/tmp/a")), QStringLiteral("/tmp/a.jpg"));
    EXPECT_EQ(withJpgExtension(QStringLiteral("/tmp/a.jpg")), QStringLiteral("/tmp/a.jpg"));
    EXPECT_EQ(withJpgExtension(QStringLiteral("/tmp/a.JPG")), QStringLiteral("/tmp/a.JPG"));
    EXPECT_EQ(withJpgExtension(QStringLiteral("/tmp/a.jpeg")), QStringLiteral("/tmp/a.jpeg.jpg"));
}

TEST(Jpop, OfferedNameIsThePhotosAsJpg)
{
    EXPECT_EQ(jpegNameFor(QStringLiteral("/photos/beach.png")), QStringLiteral("/photos/beach.jpg"));
    EXPECT_EQ(jpegNameFor(QStringLiteral("/photos/trip.2026.JPEG")), QStringLiteral("/photos/trip.2026.jpg"));
    EXPECT_TRUE(jpegNameFor(QString()).isEmpty());
}

TEST(Jpop, EncodingFollowsTheSettings)
{
    const QImage photo = testsupport::samplePhoto(200, 150, 7);
    const JpegEncoding low = encodeJpeg(photo, {10, 0, false});
    const JpegEncoding high = encodeJpeg(photo, {95, 0, false});
    const JpegEncoding optimal = encodeJpeg(photo, {95, 0, true});
    ASSERT_TRUE(low.ok() && high.ok() && optimal.ok());
    EXPECT_LT(low.bytes.size(), high.bytes.size());
    EXPECT_LT(optimal.bytes.size(), high.bytes.size());
    QImage smooth(200, 150, QImage::Format_RGB888);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            smooth.setPixel(x, y, qRgb(x, y, 128));
    const platform::ReadResult back = platform::readPictureData(encodeJpeg(smooth, {95, 0, false}).bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_LE(testsupport::maxChannelDiff(back.image, smooth), 8);
}

TEST(Jpop, ScratchFileGoesToTheUserFolderWhenTheProgramFolderRefusesIt)
{
    const QString root = testsupport::scratchDir(QStringLiteral("jpop_scratch"));
    QDir().mkpath(root + QStringLiteral("/bin"));
    QDir().mkpath(root + QStringLiteral("/home"));
    QFile::remove(root + QStringLiteral("/home/temp.jpg"));
    QDir(root + QStringLiteral("/bin/temp.jpg")).removeRecursively();
    platform::setPathOverrides(root + QStringLiteral("/bin/"), root + QStringLiteral("/bin/"),
                               root + QStringLiteral("/home/"));
    const QByteArray bytes = encodeJpeg(testsupport::samplePhoto(20, 20), {}).bytes;
    QString written;
    EXPECT_EQ(scratchFilePath(), root + QStringLiteral("/bin/temp.jpg"));
    EXPECT_TRUE(writeScratchFile(bytes, &written).isEmpty());
    EXPECT_EQ(written, root + QStringLiteral("/bin/temp.jpg"));

    // A folder in the file's place makes the program folder refuse it (whoever runs the test).
    QFile::remove(root + QStringLiteral("/bin/temp.jpg"));
    QDir().mkpath(root + QStringLiteral("/bin/temp.jpg"));
    EXPECT_TRUE(writeScratchFile(bytes, &written).isEmpty());
    EXPECT_EQ(written, root + QStringLiteral("/home/temp.jpg"));
    QFile home(written);
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.readAll(), bytes);
    platform::setPathOverrides({}, {}, {});
}

TEST(Jpop, FitFindsTheHighestQualityWithinTheLimit)
{
    const QImage photo = testsupport::samplePhoto(320, 240, 8);
    const qint64 limit = encodeJpeg(photo, {60, 0, false}).bytes.size() + 10;
    const FitResult fit = fitJpegToSize(photo, limit, {});
    ASSERT_TRUE(fit.found);
    EXPECT_GE(fit.quality, 60);
    EXPECT_LE(fit.encoding.bytes.size(), limit);
    EXPECT_EQ(fit.encoding.bytes, encodeJpeg(photo, {fit.quality, 0, false}).bytes);
    if (fit.quality < 100) {
        EXPECT_GT(encodeJpeg(photo, {fit.quality + 1, 0, false}).bytes.size(), limit);
    }

    const FitResult impossible = fitJpegToSize(photo, 100, {});
    EXPECT_FALSE(impossible.found);
    EXPECT_TRUE(impossible.encoding.error.isEmpty());
}

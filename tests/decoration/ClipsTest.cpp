#include "decoration/Clips.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace decoration;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrey = qRgb(100, 100, 100);

} // namespace

TEST(ClipsTest, TransparencyIsTheComplementOfThePosition)
{
    EXPECT_EQ(clipOpacity(1), 254);
    EXPECT_EQ(clipOpacity(128), 127);
    EXPECT_EQ(clipOpacity(255), 0);
    EXPECT_EQ(clipOpacity(0), 254) << "clamped to 1..255";
    EXPECT_EQ(clipOpacity(300), 0);
}

TEST(ClipsTest, AddedAtTheTopLeftAsTheCurrentFreeLayer)
{
    platform::LayeredCanvas stack;
    stack.setPicture(0, testsupport::filled(100, 80, kGrey));
    QImage heart = testsupport::filled(30, 20, qRgba(255, 0, 0, 128), QImage::Format_ARGB32);
    EXPECT_EQ(addDecoration(stack, heart), 1);
    EXPECT_EQ(addDecoration(stack, testsupport::filled(10, 10, kBlue)), 2);
    EXPECT_EQ(addDecoration(stack, QImage()), -1);
    ASSERT_EQ(stack.count(), 3);
    EXPECT_EQ(stack.current(), 2);
    const platform::BitmapLayer &first = stack.layer(1);
    EXPECT_EQ(first.position(), QPoint(0, 0));
    EXPECT_EQ(first.size(), QSize(30, 20));
    EXPECT_EQ(first.picture.format(), QImage::Format_ARGB32) << "the file's alpha is kept";
    EXPECT_TRUE(first.boxShown);
    EXPECT_FALSE(first.locked);
    EXPECT_TRUE(stack.background().locked);
    EXPECT_FALSE(stack.background().selectable);
}

TEST(ClipsTest, EachNewDecorationStepsAwayFromTheLast)
{
    platform::LayeredCanvas stack;
    stack.setPicture(0, testsupport::filled(400, 300, kGrey)); // a step of 300 / 20 = 15
    const QImage clip = testsupport::filled(100, 100, kRed);
    const QPoint expected[] = {{0, 0}, {15, 15}, {30, 30}};
    for (const QPoint &p : expected)
        EXPECT_EQ(stack.layer(addDecoration(stack, clip)).position(), p);

    stack.layer(3).setPosition(QPoint(200, 100)); // the user moved the last one
    EXPECT_EQ(stack.layer(addDecoration(stack, clip)).position(), QPoint(215, 115));
    stack.layer(4).setPosition(QPoint(290, 150));
    EXPECT_EQ(stack.layer(addDecoration(stack, clip)).position(), QPoint(0, 0)) << "past the right edge: the corner";

    // Larger than the photo: it still never lands on the last one.
    const QImage huge = testsupport::filled(500, 500, kBlue);
    EXPECT_EQ(stack.layer(addDecoration(stack, huge)).position(), QPoint(15, 15));
    EXPECT_EQ(stack.layer(addDecoration(stack, huge)).position(), QPoint(0, 0));

    platform::LayeredCanvas small;
    small.setPicture(0, testsupport::filled(40, 30, kGrey));
    addDecoration(small, testsupport::filled(4, 4, kRed));
    EXPECT_EQ(small.layer(addDecoration(small, testsupport::filled(4, 4, kRed))).position(), QPoint(8, 8))
        << "at least 8 pixels";
}

TEST(ClipsTest, ThreeDecorationsFlattenedInStackingOrder)
{
    const QImage photo = testsupport::filled(40, 40, kGrey);
    std::vector<PlacedDecoration> clips = {
        {testsupport::filled(12, 12, kRed), {}, {}},
        {testsupport::filled(8, 8, kGreen), {}, {}},
        {testsupport::filled(4, 4, kBlue), {}, {}},
    };
    const ClipsResult r = flattenDecorations(photo, clips);
    EXPECT_EQ(r.layers, 3); // placed by numbers: those without a position at the corner
    ASSERT_EQ(r.picture.size(), photo.size());
    EXPECT_EQ(r.picture.pixel(1, 1), kBlue) << "the last added on top";
    EXPECT_EQ(r.picture.pixel(6, 6), kGreen);
    EXPECT_EQ(r.picture.pixel(10, 10), kRed);
    EXPECT_EQ(r.picture.pixel(20, 20), kGrey);

    clips[2].position = QPoint(30, 30);
    clips[2].size = QSize(8, 8);
    const ClipsResult placed = flattenDecorations(photo, clips);
    EXPECT_EQ(placed.picture.pixel(1, 1), kGreen);
    EXPECT_EQ(placed.picture.pixel(37, 37), kBlue) << "moved and stretched";
}

TEST(ClipsTest, TransparencyOfTheCurrentLayerOnly)
{
    platform::LayeredCanvas stack;
    stack.setPicture(0, testsupport::filled(40, 20, qRgb(0, 0, 0)));
    addDecoration(stack, testsupport::filled(10, 10, qRgb(255, 255, 255)));
    addDecoration(stack, testsupport::filled(10, 10, qRgb(255, 255, 255)));
    stack.layer(2).setPosition(QPoint(20, 0));
    ASSERT_TRUE(setCurrentDecorationTransparency(stack, 128));
    EXPECT_EQ(stack.layer(2).opacity, 127);
    EXPECT_EQ(stack.layer(1).opacity, 255);
    const QImage flat = stack.flatten();
    EXPECT_EQ(qRed(flat.pixel(5, 5)), 255);
    EXPECT_NEAR(qRed(flat.pixel(25, 5)), 127, 1);

    stack.setCurrent(0);
    EXPECT_FALSE(setCurrentDecorationTransparency(stack, 200)) << "never the photo";
    EXPECT_EQ(stack.background().opacity, 255);
}

TEST(ClipsTest, UnreadableDecorationIsAMessage)
{
    QString error;
    const QString dir = testsupport::scratchDir(QStringLiteral("clips-unreadable"));
    QFile f(dir + QStringLiteral("/bad.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    EXPECT_TRUE(loadDecoration(f.fileName(), &error).isNull());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Украшение не удалось прочитать."))) << error.toStdString();
}

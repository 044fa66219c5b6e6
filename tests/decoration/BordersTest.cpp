#include "decoration/Borders.h"
#include "decoration/DecorationTexts.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace decoration;

namespace {

const QRgb kLightBlue = qRgb(155, 201, 247);

int grey(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

// The photo's pixels are found unchanged at `at` in `picture`.
bool photoAt(const QImage &picture, const QImage &photo, QPoint at)
{
    return picture.copy(QRect(at, photo.size())) == photo.convertToFormat(QImage::Format_RGB888);
}

} // namespace

TEST(BordersTest, MarginsFromTheWidthOnAllFourSides)
{
    const QImage photo = testsupport::samplePhoto(800, 600, 2);
    const BorderResult r = addBorders(photo, {});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.picture.size(), QSize(920, 720));
    EXPECT_EQ(r.geometry.photo, QPoint(60, 60));
    EXPECT_TRUE(photoAt(r.picture, photo, {60, 60}));
    for (const QPoint p : {QPoint(0, 0), QPoint(59, 300), QPoint(860, 300), QPoint(919, 719), QPoint(400, 59)})
        EXPECT_EQ(r.picture.pixel(p), kLightBlue | 0xff000000u) << p.x() << "," << p.y();

    BorderParams tall;
    tall.top = 5;
    tall.bottom = 95;
    const BorderResult t = addBorders(photo, tall);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.geometry.top, 10);
    EXPECT_EQ(t.geometry.bottom, 190);
    EXPECT_EQ(t.picture.size(), QSize(920, 800));
    EXPECT_TRUE(photoAt(t.picture, photo, {60, 10}));
}

TEST(BordersTest, WhiteOutlineAlongThePhotosEdge)
{
    const QImage photo = testsupport::filled(1600, 400, qRgb(10, 10, 10));
    BorderParams p;
    p.outline = true;
    const BorderResult r = addBorders(photo, p);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.geometry.lines, 3);
    const QPoint at = r.geometry.photo; // (120, 120)
    const QRgb white = qRgb(255, 255, 255);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.picture.pixel(at.x() + i, at.y() + 200), white) << i;
        EXPECT_EQ(r.picture.pixel(at.x() + 1599 - i, at.y() + 200), white) << i;
        EXPECT_EQ(r.picture.pixel(at.x() + 800, at.y() + i), white) << i;
        EXPECT_EQ(r.picture.pixel(at.x() + 800, at.y() + 399 - i), white) << i;
    }
    EXPECT_EQ(r.picture.pixel(at.x() + 3, at.y() + 200), qRgb(10, 10, 10));
    EXPECT_EQ(r.picture.pixel(at.x() - 1, at.y() + 200), kLightBlue | 0xff000000u);
}

TEST(BordersTest, TextureTiledOverTheBackground)
{
    // Every texture pixel tells where it is.
    QImage texture(256, 256, QImage::Format_RGB888);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            texture.setPixel(x, y, qRgb(x, y, (x + y) & 255));
    const QImage photo = testsupport::samplePhoto(800, 600, 4);
    BorderParams p;
    p.useTexture = true;
    p.texture = texture;
    const BorderResult r = addBorders(photo, p);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.picture.size(), QSize(920, 720)); // 4 × 3 tiles: i = 0 … 3, j = 0 … 2
    for (const QPoint q : {QPoint(5, 5), QPoint(300, 30), QPoint(919, 719), QPoint(770, 700), QPoint(10, 515)})
        EXPECT_EQ(r.picture.pixel(q), texture.pixel(q.x() % 256, q.y() % 256)) << q.x() << "," << q.y();
    EXPECT_TRUE(photoAt(r.picture, photo, {60, 60}));

    p.blurTexture = true;
    const BorderResult blurred = addBorders(photo, p);
    ASSERT_TRUE(blurred.ok());
    EXPECT_NEAR(blurred.geometry.textureBlur, 920 / 300.0, 1e-9);
    EXPECT_NE(blurred.picture.pixel(255, 30), r.picture.pixel(255, 30)) << "the seam between tiles is softened";
    EXPECT_TRUE(photoAt(blurred.picture, photo, {60, 60})) << "the photo itself stays sharp";
}

TEST(BordersTest, ShadowFallsAroundThePhotoThatStaysInPlace)
{
    const QImage photo = testsupport::samplePhoto(800, 600, 9);
    BorderParams p;
    p.solid = qRgb(255, 255, 255);

    p.shadow = BorderShadow::Right;
    const BorderResult right = addBorders(photo, p);
    ASSERT_TRUE(right.ok());
    EXPECT_EQ(right.geometry.shadowRadius, 12);
    EXPECT_EQ(right.geometry.shadowOffset, 10);
    EXPECT_EQ(right.picture.size(), QSize(920, 720));
    EXPECT_TRUE(photoAt(right.picture, photo, {60, 60}));
    EXPECT_LT(grey(right.picture.pixel(865, 400)), 200) << "right of the photo";
    EXPECT_LT(grey(right.picture.pixel(400, 665)), 200) << "below the photo";
    EXPECT_GT(grey(right.picture.pixel(30, 400)), 250) << "hardly any on the left";
    EXPECT_GT(grey(right.picture.pixel(55, 400)), grey(right.picture.pixel(864, 400)) + 60);
    EXPECT_EQ(right.picture.pixel(0, 0), qRgb(255, 255, 255));

    p.shadow = BorderShadow::Full;
    const BorderResult full = addBorders(photo, p);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full.geometry.shadowRadius, 18);
    EXPECT_EQ(full.geometry.shadowOffset, 0);
    EXPECT_TRUE(photoAt(full.picture, photo, {60, 60}));
    EXPECT_NEAR(grey(full.picture.pixel(55, 400)), grey(full.picture.pixel(864, 400)), 2) << "all around";
    EXPECT_LT(grey(full.picture.pixel(55, 400)), 200);
}

TEST(BordersTest, BadSettingsAreMessages)
{
    const QImage photo = testsupport::samplePhoto(80, 60);
    BorderParams texture;
    texture.useTexture = true;
    const BorderResult noTexture = addBorders(photo, texture);
    EXPECT_FALSE(noTexture.ok());
    EXPECT_EQ(noTexture.error, texts::kNoTexture);
    EXPECT_TRUE(noTexture.picture.isNull());

    for (int bad : {4, 96, 0, -30}) {
        BorderParams p;
        p.left = bad;
        EXPECT_EQ(addBorders(photo, p).error, texts::kBadMargin) << bad;
    }
    EXPECT_FALSE(addBorders(QImage(), {}).ok());

    QString error;
    EXPECT_TRUE(loadTexture(testsupport::scratchDir(QStringLiteral("no-texture")) + QStringLiteral("/none.jpg"), &error)
                    .isNull());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Текстуру не удалось прочитать."))) << error.toStdString();
}

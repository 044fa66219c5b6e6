#include "decoration/Mask.h"
#include "decoration/DecorationTexts.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace decoration;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kFill = qRgb(40, 200, 90);

// Black mask with a white rectangle.
QImage rectMask(int w, int h, const QRect &keep)
{
    QImage m = testsupport::filled(w, h, kBlack);
    for (int y = keep.top(); y <= keep.bottom(); ++y)
        for (int x = keep.left(); x <= keep.right(); ++x)
            m.setPixel(x, y, kWhite);
    return m;
}

int grey(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

} // namespace

TEST(MaskTest, BlackMarginBeforeStretching)
{
    const QImage mask = testsupport::filled(200, 100, kWhite);
    EXPECT_EQ(maskMargin(200), 2);
    EXPECT_EQ(maskMargin(250), 2) << "round(2.5) is 2, halves to even";
    EXPECT_EQ(maskMargin(49), 0);
    const QImage framed = frameMaskPicture(mask);
    ASSERT_EQ(framed.size(), QSize(202, 102));
    EXPECT_EQ(framed.pixel(0, 0) & 0xffffff, 0u);
    EXPECT_EQ(framed.pixel(201, 101) & 0xffffff, 0u);
    EXPECT_EQ(framed.pixel(0, 50) & 0xffffff, 0u);
    EXPECT_EQ(framed.pixel(1, 1) & 0xffffff, 0xffffffu) << "the mask sits centred";
    EXPECT_EQ(framed.pixel(200, 100) & 0xffffff, 0xffffffu);
}

TEST(MaskTest, ShadowRadiiAndOffsets)
{
    struct Case {
        MaskShadow kind;
        int radius, offset;
    };
    const Case cases[] = {{MaskShadow::None, 0, 0}, {MaskShadow::Shadow, 17, 14}, {MaskShadow::Full, 22, 0}};
    for (const Case &c : cases) {
        const ShadowGeometry g = maskShadowGeometry(QSize(1200, 800), c.kind);
        EXPECT_EQ(g.radius, c.radius) << int(c.kind);
        EXPECT_EQ(g.offset, c.offset) << int(c.kind);
    }
}

TEST(MaskTest, KeepsThePhotoWhereTheMaskIsWhiteAndFillsTheRest)
{
    const QImage photo = testsupport::samplePhoto(300, 200, 3);
    // Left half white, right half black, on a mask of another size.
    const QImage mask = rectMask(600, 300, QRect(0, 0, 300, 300));
    MaskParams p;
    p.fill = kFill;
    const MaskResult r = maskPhoto(photo, mask, p);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.picture.size(), photo.size());
    EXPECT_EQ(r.picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(r.margin, 6);
    for (int y = 20; y < 180; y += 7) {
        EXPECT_EQ(r.picture.pixel(60, y), photo.pixel(60, y)) << y;
        EXPECT_EQ(r.picture.pixel(250, y), kFill | 0xff000000u) << y;
    }
    // The black margin fades the photo's outermost pixels out even where the mask is white.
    EXPECT_NE(r.picture.pixel(0, 100), photo.pixel(0, 100));
    EXPECT_NE(r.picture.pixel(60, 0), photo.pixel(60, 0));
}

TEST(MaskTest, ShadowFallsRightAndDownOrAllAround)
{
    const QImage photo = testsupport::filled(600, 600, qRgb(200, 60, 60));
    // A white square in the middle of the mask: the shape is about 200 .. 400.
    const QImage mask = rectMask(600, 600, QRect(200, 200, 200, 200));
    MaskParams p;
    p.fill = kWhite;

    p.shadow = MaskShadow::None;
    const QImage plain = maskPhoto(photo, mask, p).picture;
    EXPECT_EQ(plain.pixel(420, 300), kWhite | 0xff000000u);
    EXPECT_EQ(plain.pixel(180, 300), kWhite | 0xff000000u);

    p.shadow = MaskShadow::Shadow; // g = 10, offset 8
    const MaskResult right = maskPhoto(photo, mask, p);
    ASSERT_TRUE(right.ok());
    EXPECT_EQ(right.shadow.radius, 10);
    EXPECT_EQ(right.shadow.offset, 8);
    EXPECT_LT(grey(right.picture.pixel(410, 300)), 200) << "shadow right of the shape";
    EXPECT_LT(grey(right.picture.pixel(300, 410)), 200) << "shadow below the shape";
    EXPECT_GT(grey(right.picture.pixel(190, 300)), grey(right.picture.pixel(410, 300)) + 40)
        << "less shadow on the left";
    EXPECT_EQ(right.picture.pixel(300, 300), photo.pixel(300, 300)) << "the shape stays in place";

    p.shadow = MaskShadow::Full; // g = 13, no offset
    const MaskResult full = maskPhoto(photo, mask, p);
    ASSERT_TRUE(full.ok());
    EXPECT_NEAR(grey(full.picture.pixel(190, 300)), grey(full.picture.pixel(410, 300)), 10) << "all around";
    EXPECT_LT(grey(full.picture.pixel(190, 300)), 230);
    EXPECT_EQ(full.picture.pixel(300, 300), photo.pixel(300, 300));
}

TEST(MaskTest, MissingMaskOrPhotoIsAMessage)
{
    const QImage photo = testsupport::samplePhoto(40, 30);
    const MaskResult noMask = maskPhoto(photo, QImage(), {});
    EXPECT_FALSE(noMask.ok());
    EXPECT_EQ(noMask.error, texts::kNoMasks);
    EXPECT_TRUE(noMask.picture.isNull());
    EXPECT_FALSE(maskPhoto(QImage(), photo, {}).ok());

    const QString dir = testsupport::scratchDir(QStringLiteral("mask-unreadable"));
    const QString path = dir + QStringLiteral("/broken.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\nnot really");
    f.close();
    QString error;
    EXPECT_TRUE(loadMask(path, &error).isNull());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Маску не удалось прочитать."))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("broken.png"))) << error.toStdString();
}

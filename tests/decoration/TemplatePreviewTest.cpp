#include "decoration/TemplatePreview.h"
#include "decoration/DecorationTexts.h"
#include "platform/codec/PictureIO.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

using namespace decoration;
using testsupport::filled;

namespace {

void save(const QImage &image, const QString &path)
{
    ASSERT_TRUE(testsupport::writeExactPicture(image, path)) << path.toStdString();
}

// A card w × h: red, with a window (mask red 0) in `window`; the mask's green is 255
// everywhere so that only its red channel can be what counts.
QString makeCard(const QString &dir, const QString &name, QSize size, QRect window, QString maskPath = {})
{
    const QString file = dir + QLatin1Char('/') + name;
    save(filled(size.width(), size.height(), qRgb(200, 0, 0)), file);
    QImage mask = filled(size.width(), size.height(), qRgb(255, 255, 0));
    {
        QPainter p(&mask);
        p.fillRect(window, QColor(0, 255, 0));
    }
    save(mask, maskPath.isEmpty() ? file + QStringLiteral(".jpeg") : maskPath);
    return file;
}

} // namespace

TEST(TemplatePreview, CardFitTakesNinetyPercentOfTheLimitingSide)
{
    const QSize card(600, 800);
    EXPECT_EQ(cardPhotoRect(QSize(1500, 1000), card), QRect(30, 220, 540, 360)); // rc <= rp
    EXPECT_EQ(cardPhotoRect(QSize(500, 1000), card), QRect(120, 40, 360, 720));  // rc > rp
    // The portrait frame: 1000 × 700 turned is 700 × 1000.
    EXPECT_EQ(cardPhotoRect(QSize(600, 900), QSize(700, 1000)), QRect(50, 50, 600, 900));
    // A photo one pixel high still gets a layer.
    EXPECT_GE(cardPhotoRect(QSize(30000, 1), card).height(), 1);
    EXPECT_TRUE(cardPhotoRect(QSize(), card).isNull());
}

TEST(TemplatePreview, LayersOfTheCardPreview)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("template-layers"));
    const LoadedTemplate t =
        loadTemplate(TemplateKind::Card, makeCard(dir, QStringLiteral("c.jpg"), {600, 800}, {100, 100, 400, 500}));
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    platform::LayeredCanvas stack;
    stack.addLayer(); // whatever was there goes
    buildTemplateLayers(stack, testsupport::samplePhoto(1500, 1000), t);
    ASSERT_EQ(stack.count(), 3);
    EXPECT_EQ(stack.background().picture.size(), QSize(600, 800));
    EXPECT_EQ(stack.background().picture.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_FALSE(stack.background().selectable);
    const platform::BitmapLayer &photo = stack.layer(kPhotoLayer);
    EXPECT_EQ(photo.rect(), QRect(30, 220, 540, 360));
    EXPECT_TRUE(photo.clipped);
    EXPECT_TRUE(photo.selectable);
    EXPECT_FALSE(photo.locked);
    const platform::BitmapLayer &card = stack.layer(kTemplateLayer);
    EXPECT_EQ(card.opacity, 200);
    EXPECT_TRUE(card.locked);
    EXPECT_FALSE(card.selectable);
    EXPECT_EQ(stack.current(), kPhotoLayer);
    // The mask's red is the card's alpha; its green does not count.
    EXPECT_EQ(qAlpha(card.picture.pixel(200, 300)), 0);
    EXPECT_EQ(qAlpha(card.picture.pixel(50, 50)), 255);
}

TEST(TemplatePreview, ApplyShowsThePhotoOnlyThroughTheWindow)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("template-apply"));
    const LoadedTemplate t =
        loadTemplate(TemplateKind::Card, makeCard(dir, QStringLiteral("c.jpg"), {600, 800}, {100, 100, 400, 500}));
    const QImage photo = filled(1500, 1000, qRgb(0, 0, 250));
    const TemplateResult r = decorateWithTemplate(photo, t);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.picture.size(), QSize(600, 800)); // the card's size, not the photo's
    EXPECT_EQ(r.picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(r.photoRect, QRect(30, 220, 540, 360));
    EXPECT_EQ(r.picture.pixel(300, 400), qRgb(0, 0, 250)); // window: the photo
    EXPECT_EQ(r.picture.pixel(50, 300), qRgb(200, 0, 0));  // card, fully opaque once applied
    EXPECT_EQ(r.picture.pixel(50, 50), qRgb(200, 0, 0));

    // A moved photo leaves white behind in the window.
    const TemplateResult moved = decorateWithTemplate(photo, t, QRect(300, 0, 540, 360));
    EXPECT_EQ(moved.photoRect, QRect(300, 0, 540, 360));
    EXPECT_EQ(moved.picture.pixel(150, 550), qRgb(255, 255, 255));
    EXPECT_EQ(moved.picture.pixel(450, 150), qRgb(0, 0, 250));
}

TEST(TemplatePreview, PortraitFrameIsTurnedWithItsMask)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("template-portrait"));
    // Window in the left part of a landscape frame: after a quarter turn counter-clockwise it is at the bottom.
    const QString file = makeCard(dir, QStringLiteral("f.jpg"), {1000, 700}, {0, 0, 300, 700});
    const LoadedTemplate land = loadTemplate(TemplateKind::FrameTemplate, file, false);
    const LoadedTemplate port = loadTemplate(TemplateKind::FrameTemplate, file, true);
    ASSERT_TRUE(port.ok());
    EXPECT_EQ(land.picture.size(), QSize(1000, 700));
    EXPECT_EQ(port.picture.size(), QSize(700, 1000));
    EXPECT_EQ(qAlpha(port.picture.pixel(350, 900)), 0);
    EXPECT_EQ(qAlpha(port.picture.pixel(350, 100)), 255);
    EXPECT_EQ(templatePhotoRect(port, QSize(600, 900)), QRect(50, 50, 600, 900));
    // Cards ignore the portrait switch.
    EXPECT_EQ(loadTemplate(TemplateKind::Card, file, true).picture.size(), QSize(1000, 700));
}

TEST(TemplatePreview, CollageFromItsDescriptorAndInMask)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("template-collage")) + QStringLiteral("/Custom");
    const QString file = makeCard(dir, QStringLiteral("Leaves.jpg"), {640, 480}, {100, 50, 400, 300},
                                  dir + QStringLiteral("/InMask/Leaves.jpg"));
    QFile ini(dir + QStringLiteral("/Leaves.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Frame]\r\nMaskFileName=Leaves.jpg\r\nx0=100\r\ny0=50\r\nx1=400\r\ny1=300\r\n");
    ini.close();

    const LoadedTemplate t = loadTemplate(TemplateKind::Collage, file);
    ASSERT_TRUE(t.ok()) << t.error.toStdString();
    EXPECT_EQ(templatePhotoRect(t, QSize(1600, 900)), QRect(34, 50, 533, 300));
    EXPECT_EQ(templatePhotoRect(t, QSize(900, 1600)), QRect(100, -156, 400, 711));
    const TemplateResult r = decorateWithTemplate(filled(900, 1600, qRgb(0, 250, 0)), t);
    EXPECT_EQ(r.picture.size(), QSize(640, 480));
    EXPECT_EQ(r.picture.pixel(300, 200), qRgb(0, 250, 0));

    // Without a descriptor the window is 55, 55, 55 × 55.
    QFile::remove(dir + QStringLiteral("/Leaves.INI"));
    EXPECT_EQ(templatePhotoRect(loadTemplate(TemplateKind::Collage, file), QSize(100, 100)), QRect(55, 55, 55, 55));
}

TEST(TemplatePreview, MissingUnreadableAndSmallMasks)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("template-masks"));
    const QString file = dir + QStringLiteral("/c.jpg");
    save(filled(300, 200, qRgb(200, 0, 0)), file);

    // No mask: the card would hide the photo completely; refused, naming the mask.
    const LoadedTemplate none = loadTemplate(TemplateKind::Card, file);
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.error.contains(QStringLiteral("c.jpg.jpeg"))) << none.error.toStdString();
    EXPECT_FALSE(decorateWithTemplate(filled(10, 10, 0), none).ok());

    QFile broken(file + QStringLiteral(".jpeg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xff\xd8\xff\xe0 not a picture");
    broken.close();
    const LoadedTemplate bad = loadTemplate(TemplateKind::Card, file);
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error.contains(QStringLiteral("c.jpg.jpeg")));

    // A mask at half the resolution is stretched: the window stays where it was drawn.
    QImage half = filled(150, 100, qRgb(255, 0, 0));
    {
        QPainter p(&half);
        p.fillRect(QRect(50, 25, 50, 50), Qt::black);
    }
    save(half, file + QStringLiteral(".jpeg"));
    const LoadedTemplate small = loadTemplate(TemplateKind::Card, file);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(qAlpha(small.picture.pixel(150, 100)), 0);
    EXPECT_EQ(qAlpha(small.picture.pixel(20, 20)), 255);
    EXPECT_EQ(qAlpha(small.picture.pixel(280, 180)), 255);

    const LoadedTemplate unreadable = loadTemplate(TemplateKind::Card, dir + QStringLiteral("/absent.jpg"));
    EXPECT_FALSE(unreadable.ok());
    EXPECT_TRUE(unreadable.error.contains(QStringLiteral("absent.jpg")));
    EXPECT_EQ(loadTemplate(TemplateKind::Card, QString()).error, texts::kChooseTemplate);
}

// A photo much larger than its place is averaged down, not sampled: fine detail
// (here a one-pixel checker board) becomes its mean instead of jagged black and white.
TEST(TemplatePreview, ShrunkPhotoIsAveragedWhenApplied)
{
    QImage photo(1000, 800, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y) {
        uchar *line = photo.scanLine(y);
        for (int x = 0; x < photo.width(); ++x)
            line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = (x + y) % 2 ? 255 : 0;
    }
    LoadedTemplate t;
    t.kind = TemplateKind::Card;
    t.picture = QImage(200, 200, QImage::Format_ARGB32);
    t.picture.fill(0x00ffffff); // all window
    const TemplateResult r = decorateWithTemplate(photo, t);
    ASSERT_TRUE(r.ok());
    int lo = 255, hi = 0;
    for (int y = r.photoRect.top() + 5; y < r.photoRect.bottom() - 5; ++y)
        for (int x = r.photoRect.left() + 5; x < r.photoRect.right() - 5; ++x) {
            lo = std::min(lo, qGreen(r.picture.pixel(x, y)));
            hi = std::max(hi, qGreen(r.picture.pixel(x, y)));
        }
    EXPECT_GE(lo, 120);
    EXPECT_LE(hi, 135);
}

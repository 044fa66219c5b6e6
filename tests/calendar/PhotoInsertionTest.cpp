// The photo in the layout's photo area: the cover crop, the mask by
// intensity, the frame, and the notices for a missing mask or frame tile.
#include "calendar/PhotoInsertion.h"
#include "decoration/FrameGenerator.h"
#include "platform/codec/PictureIO.h"
#include "platform/raster/Resample.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Columns numbered by colour, so a window's first column says where it starts.
QImage columnPhoto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, (x / 256) * 20, y % 256));
    return img;
}

void makePage(platform::LayeredCanvas &c, int w, int h)
{
    c.ResizeDocument(w, h);
    c.FillDocument(0xFFFFFFFF);
}

QString writeTemp(const QImage &img, const QString &name)
{
    const QString path = testsupport::scratchDir(QStringLiteral("photo-insertion-") + name) + QLatin1Char('/') + name;
    EXPECT_TRUE(platform::writePicture(img, path).isEmpty());
    return path;
}

} // namespace

TEST(PhotoInsertion, CropGeometryFollowsTheLongerSide)
{
    const CroppedPhoto wide = CropPhotoToArea(testsupport::samplePhoto(3000, 2000), {0, 0, 1000, 800});
    EXPECT_EQ(wide.scaled, QSize(1200, 800));
    EXPECT_EQ(wide.offset, QPoint(100, 0));
    const CroppedPhoto tall = CropPhotoToArea(testsupport::samplePhoto(2000, 3000), {0, 0, 1000, 800});
    EXPECT_EQ(tall.scaled, QSize(1000, 1500));
    EXPECT_EQ(tall.offset, QPoint(0, 350));
}

TEST(PhotoInsertion, PhotoFillsTheAreaFromTheCentredWindow)
{
    platform::LayeredCanvas canvas;
    makePage(canvas, 1400, 1200);
    const QImage photo = columnPhoto(3000, 2000);
    const InsertResult r = InsertPhoto(canvas, TRect{200, 100, 1200, 900}, photo, PhotoParams{});
    ASSERT_TRUE(r.inserted);
    EXPECT_EQ(r.scaled, QSize(1200, 800));
    EXPECT_EQ(r.offset, QPoint(100, 0));
    EXPECT_TRUE(r.messages.isEmpty());
    ASSERT_EQ(canvas.LayerCount(), 2); // the photo and the selection frame
    platform::BitmapLayer *layer = canvas.Selected();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->picture.size(), QSize(1000, 800));
    EXPECT_EQ(layer->location, platform::RealRect::fromEdges(200, 100, 1200, 900));
    // column 0 of the layer is column 100 of the 1200-wide scaled photo: source x = (100.5) × 3000 / 1200
    const QImage scaled = platform::raster::stretch(photo, 1200, 800, platform::raster::Resampler::Nearest);
    EXPECT_EQ(layer->picture.pixel(0, 400), scaled.pixel(100, 400) | 0xFF000000u);
    EXPECT_EQ(layer->picture.pixel(999, 10), scaled.pixel(1099, 10) | 0xFF000000u);
    canvas.FlattenLayers();
    EXPECT_EQ(canvas.Document().pixel(200, 500), scaled.pixel(100, 400) | 0xFF000000u);
    EXPECT_EQ(canvas.Document().pixel(199, 500), 0xFFFFFFFFu);
}

TEST(PhotoInsertion, MaskKeepsOnlyTheWhiteMiddle)
{
    QImage mask = testsupport::filled(100, 100, qRgb(0, 0, 0));
    for (int y = 25; y < 75; ++y)
        for (int x = 25; x < 75; ++x)
            mask.setPixel(x, y, qRgb(255, 255, 255));
    PhotoParams p;
    p.decoration = PhotoDecoration::Mask;
    p.maskFile = writeTemp(mask, QStringLiteral("mask.png"));
    platform::LayeredCanvas canvas;
    makePage(canvas, 600, 500);
    const InsertResult r = InsertPhoto(canvas, TRect{100, 100, 500, 350}, testsupport::samplePhoto(800, 600), p);
    ASSERT_TRUE(r.inserted);
    EXPECT_TRUE(r.messages.isEmpty());
    const QImage &bmp = canvas.Selected()->picture;
    ASSERT_EQ(bmp.size(), QSize(400, 250));
    EXPECT_EQ(qAlpha(bmp.pixel(200, 125)), 255);
    EXPECT_EQ(qAlpha(bmp.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(bmp.pixel(395, 245)), 0);
}

TEST(PhotoInsertion, MissingMaskOrTileLeavesThePlainPhotoWithANotice)
{
    const QString missing = testsupport::scratchDir(QStringLiteral("photo-missing")) + QStringLiteral("/none.png");
    for (const QString &name : {QStringLiteral("MaskFile"), QString(), missing}) {
        PhotoParams p;
        p.decoration = PhotoDecoration::Mask;
        p.maskFile = name;
        platform::LayeredCanvas canvas;
        makePage(canvas, 300, 300);
        const InsertResult r = InsertPhoto(canvas, TRect{10, 10, 210, 160}, testsupport::samplePhoto(400, 300), p);
        EXPECT_TRUE(r.inserted);
        EXPECT_EQ(r.messages, QStringList{kChooseMask});
        EXPECT_EQ(canvas.Selected(), nullptr); // stopped before selecting
        ASSERT_NE(canvas.BitmapAt(0), nullptr);
        EXPECT_EQ(qAlpha(canvas.BitmapAt(0)->picture.pixel(3, 3)), 255);
    }
    PhotoParams f;
    f.decoration = PhotoDecoration::Frame; // the initial "PhotoFrame" names no file
    platform::LayeredCanvas canvas;
    makePage(canvas, 300, 300);
    const InsertResult r = InsertPhoto(canvas, TRect{10, 10, 210, 160}, testsupport::samplePhoto(400, 300), f);
    EXPECT_EQ(r.messages, QStringList{kChooseFrame});
    // the same proportions as the area: the whole photo, stretched into it when drawn
    EXPECT_EQ(canvas.Selected()->picture.size(), QSize(400, 300));
    EXPECT_EQ(canvas.Selected()->location, platform::RealRect::fromEdges(10, 10, 210, 160));
}

TEST(PhotoInsertion, FrameKeepsTheAreaAndTheProportions)
{
    QImage tile(40, 40, QImage::Format_RGB888);
    tile.fill(qRgb(150, 90, 30));
    PhotoParams p;
    p.decoration = PhotoDecoration::Frame;
    p.frameTile = writeTemp(tile, QStringLiteral("tile.png"));
    p.framePercent = 5;
    platform::LayeredCanvas canvas;
    makePage(canvas, 1000, 800);
    const QImage photo = testsupport::samplePhoto(600, 400);
    const InsertResult r = InsertPhoto(canvas, TRect{100, 100, 700, 500}, photo, p);
    ASSERT_TRUE(r.inserted);
    EXPECT_TRUE(r.messages.isEmpty());
    const platform::BitmapLayer *layer = canvas.Selected();
    const decoration::FrameGeometry g = decoration::frameGeometry({600, 400}, 40, 5, true);
    EXPECT_EQ(layer->picture.size(), g.result);
    EXPECT_EQ(layer->location, platform::RealRect::fromEdges(100, 100, 700, 500)); // fitted into the same area
    EXPECT_EQ(layer->picture.pixel(0, 0), qRgb(150, 90, 30));
}

TEST(PhotoInsertion, WithoutAPhotoTheFrameGoesAroundThePageAndTheLayersFollow)
{
    const QImage tile = testsupport::filled(30, 30, qRgb(20, 120, 40));
    PhotoParams p;
    p.decoration = PhotoDecoration::Frame;
    p.frameTile = writeTemp(tile, QStringLiteral("page-tile.png"));
    p.framePercent = 10;
    platform::LayeredCanvas canvas;
    makePage(canvas, 400, 300);
    platform::BitmapLayer &grid = canvas.AddBitmapLayer();
    grid.picture = testsupport::filled(10, 10, 0xFF000000, QImage::Format_ARGB32);
    grid.location = platform::RealRect::fromEdges(50, 60, 60, 70);
    const InsertResult r = InsertPhoto(canvas, TRect{0, 0, 100, 100}, QImage(), p);
    EXPECT_FALSE(r.inserted);
    EXPECT_TRUE(r.pageFramed);
    EXPECT_EQ(canvas.Document().size(), QSize(480, 380)); // t = 40
    EXPECT_EQ(canvas.BitmapAt(0)->location, platform::RealRect::fromEdges(90, 100, 100, 110));
}

TEST(PhotoInsertion, NoPhotoAreaChangesNothing)
{
    const QImage tile = testsupport::filled(30, 30, qRgb(20, 120, 40));
    PhotoParams p;
    p.decoration = PhotoDecoration::Frame;
    p.frameTile = writeTemp(tile, QStringLiteral("noarea-tile.png"));
    platform::LayeredCanvas canvas;
    makePage(canvas, 400, 300);
    const InsertResult r = InsertPhoto(canvas, TRect{}, testsupport::samplePhoto(100, 100), p);
    EXPECT_FALSE(r.inserted);
    EXPECT_FALSE(r.pageFramed);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(canvas.LayerCount(), 0);
    EXPECT_EQ(canvas.Document().size(), QSize(400, 300));
}

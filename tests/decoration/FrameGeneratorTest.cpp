#include "decoration/FrameGenerator.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace decoration;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Top row red, every other row blue.
QImage redTopTile(int side, int width = -1)
{
    QImage t = testsupport::filled(width < 0 ? side : width, side, kBlue, QImage::Format_ARGB32);
    for (int x = 0; x < t.width(); ++x)
        t.setPixel(x, 0, kRed);
    return t;
}

// Every pixel tells where it came from: red = 4x, green = 4y.
QImage codedTile(int side)
{
    QImage t(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t.setPixel(x, y, qRgb(4 * x, 4 * y, 128));
    return t;
}

// A moulding of wood: dark outer lip, a rounded face with grain, a light bevel at the photo.
QImage woodTile(int side)
{
    QImage t(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        const double across = double(y) / (side - 1);
        double shade = 0.55 + 0.45 * std::sin(across * 3.14159);
        if (y < side / 12)
            shade *= 0.55;
        if (y > side - side / 8)
            shade = 1.15;
        for (int x = 0; x < side; ++x) {
            const double grain = 0.85 + 0.15 * std::sin(x * 0.45 + 5.0 * std::sin(y * 0.21) + y * 0.05);
            const double k = std::min(1.25, shade * grain);
            t.setPixel(x, y, qRgb(std::min(255, int(150 * k)), std::min(255, int(95 * k)), std::min(255, int(45 * k))));
        }
    }
    return t;
}

} // namespace

// --- sizes ----------------------------------------------------------------

struct GeometryCase {
    int W, H, S, percent;
    bool keep;
    int t, u, Fw, Fh, Rw, Rh, x, y;
};

class FrameSizes : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(FrameSizes, ThicknessBorderResultAndPhotoPosition)
{
    const GeometryCase c = GetParam();
    const FrameGeometry g = frameGeometry(QSize(c.W, c.H), c.S, c.percent, c.keep);
    EXPECT_EQ(g.t, c.t);
    EXPECT_EQ(g.u, c.u);
    EXPECT_EQ(g.Fw, c.Fw);
    EXPECT_EQ(g.Fh, c.Fh);
    EXPECT_EQ(g.result, QSize(c.Rw, c.Rh));
    EXPECT_EQ(g.photo, QPoint(c.x, c.y));

    // The generated picture has that size and the photo sits where the geometry says.
    const QImage photo = testsupport::samplePhoto(c.W, c.H, 4);
    const FrameResult r = GenerateFrame(photo, redTopTile(c.S), {c.percent, c.keep, false});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(r.picture.size(), QSize(c.Rw, c.Rh));
    for (const QPoint p : {QPoint(c.W / 2, c.H / 2), QPoint(c.W / 3, c.H / 4), QPoint(2 * c.W / 3, 3 * c.H / 4)})
        EXPECT_EQ(r.picture.pixel(p + g.photo), photo.pixel(p)) << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameSizes,
                         ::testing::Values(GeometryCase{1000, 600, 50, 7, false, 70, 70, 814, 529, 1140, 740, 70, 70},
                                           GeometryCase{1000, 600, 50, 10, true, 100, 60, 600, 360, 1198, 720, 99, 60},
                                           GeometryCase{600, 1000, 50, 10, true, 46, 77, 449, 749, 692, 1154, 45, 77},
                                           // a tiny photo: the thickness rounds to 0 and is taken as 1
                                           GeometryCase{5, 4, 50, 7, false, 1, 1, 350, 300, 7, 6, 1, 1}));

TEST(FrameSizes, StripsHoldRoundedTileCounts)
{
    const FrameGeometry g = frameGeometry(QSize(1000, 600), 50, 7, false);
    EXPECT_EQ(g.n, 16); // 814 / 50 = 16.28
    EXPECT_EQ(g.m, 11); // 529 / 50 = 10.58
}

// --- the border picture ---------------------------------------------------

TEST(FrameBorder, EdgesAndMitredCornersAtTileResolution)
{
    const int S = 8;
    const QImage T = codedTile(S);
    const QImage F = buildFrameBorder(T, 40, 32); // n = 5, m = 4
    ASSERT_EQ(F.size(), QSize(40, 32));
    auto t = [&](int x, int y) { return T.pixel(x, y); };
    struct Probe {
        int x, y;
        QRgb expected;
        const char *what;
    };
    const Probe probes[] = {
        {5, 2, t(5, 2), "top-left, above the diagonal: top"},
        {2, 5, t(2, 2), "top-left, below: left L(2,5) = T(2,2)"},
        {3, 3, t(3, 3), "top-left diagonal belongs to the top"},
        {32 + 1, 2, t(1, 2), "top-right, upper-left half: top"},
        {32 + 6, 5, t(5, 1), "top-right, lower-right half: right Q(6,5) = T(5,1)"},
        {32 + 3, 4, t(3, 4), "top-right diagonal belongs to the top"},
        {32 + 1, 24 + 6, t(1, 1), "bottom-right, below the diagonal: bottom B(1,6) = T(1,1)"},
        {32 + 6, 24 + 1, t(1, 1), "bottom-right, above: right Q(6,1) = T(1,1)"},
        {0 + 6, 24 + 5, t(6, 2), "bottom-left, lower-right half: bottom B(6,5) = T(6,2)"},
        {0 + 1, 24 + 2, t(5, 1), "bottom-left, upper-left half: left L(1,2) = T(5,1)"},
        {8, 3, t(0, 3), "top strip starts with the tile's first column"},
        {31, 3, t(7, 3), "top strip ends with the tile's last column"},
        {8, 24 + 1, t(0, 6), "bottom strip is the tile mirrored"},
        {32 + 2, 8, t(0, 5), "right strip is the tile turned clockwise"},
        {2, 8, t(7, 2), "left strip is the tile turned counter-clockwise"},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(F.pixel(p.x, p.y), p.expected) << p.what;
    // The diagonal pixels of the lower corners: right edge at the bottom right, left at the bottom left.
    for (int k = 0; k < S; ++k) {
        EXPECT_EQ(F.pixel(32 + k, 24 + k), t(k, S - 1 - k)); // Q(k,k)
        EXPECT_EQ(F.pixel(k, 24 + S - 1 - k), t(k, k));      // L(k, S−1−k)
    }
    EXPECT_EQ(qAlpha(F.pixel(20, 16)), 0); // the middle stays transparent
    EXPECT_EQ(qAlpha(F.pixel(S, S)), 0);
    EXPECT_EQ(qAlpha(F.pixel(S - 1, S)), 255);
}

TEST(FrameBorder, PictureThinnerThanTwoTilesDoesNotFail)
{
    const QImage F = buildFrameBorder(codedTile(8), 20, 5);
    EXPECT_EQ(F.size(), QSize(20, 5));
    const FrameResult r = GenerateFrame(testsupport::samplePhoto(2000, 40), redTopTile(50), {25, true, false});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.picture.size(), r.geometry.result);
}

// The border is kept without its transparent middle; the framed picture must be the one
// made from the whole border picture F: F scaled over R with the photo on top, or with
// kept proportions the photo on black with F's opaque pixels over it.
struct BandCase {
    int W, H, S, percent;
    bool keep;
};

class BorderWithoutMiddle : public ::testing::TestWithParam<BandCase> {};

TEST_P(BorderWithoutMiddle, FramesLikeTheWholeBorderPicture)
{
    const BandCase c = GetParam();
    const QImage tile = codedTile(c.S); // opaque, every pixel distinct within a row
    const QImage photo = testsupport::samplePhoto(c.W, c.H, 6);
    const FrameResult r = GenerateFrame(photo, tile, {c.percent, c.keep, false});
    ASSERT_TRUE(r.ok());
    const FrameGeometry &g = r.geometry;
    const QImage f = scaleNearest(buildFrameBorder(tile, g.Fw, g.Fh), g.result);
    QImage expected(g.result, QImage::Format_RGB888);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint p = QPoint(x, y) - g.photo;
            const bool onPhoto = p.x() >= 0 && p.y() >= 0 && p.x() < c.W && p.y() < c.H;
            const QRgb border = f.pixel(x, y);
            QRgb e = qAlpha(border) == 255 ? border : qRgb(0, 0, 0);
            if (onPhoto && (!c.keep || qAlpha(border) == 0))
                e = photo.pixel(p);
            expected.setPixel(x, y, e);
        }
    EXPECT_TRUE(testsupport::compareImages(r.picture, expected, 0, "frame-bands"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BorderWithoutMiddle,
                         ::testing::Values(BandCase{120, 80, 8, 10, false},   // border enlarged
                                           BandCase{120, 80, 32, 7, false},   // border shrunk
                                           BandCase{30, 20, 32, 1, false},    // thickness 1: F 32 times R
                                           BandCase{120, 80, 16, 10, true},   // landscape, kept proportions
                                           BandCase{80, 120, 16, 10, true},   // portrait
                                           BandCase{400, 10, 50, 25, true},   // F lower than two tiles
                                           BandCase{10, 400, 50, 25, true})); // F narrower than two tiles

// --- the outer edge -------------------------------------------------------

struct EdgeCase {
    int W, H, S, percent;
    bool keep;
    int tileWidth; // −1 for a square tile
};

class RedOuterEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RedOuterEdge, OnAllFourSides)
{
    const EdgeCase c = GetParam();
    const FrameResult r = GenerateFrame(testsupport::filled(c.W, c.H, qRgb(0, 255, 0)), redTopTile(c.S, c.tileWidth),
                                        {c.percent, c.keep, false});
    ASSERT_TRUE(r.ok());
    const QImage &img = r.picture;
    const int w = img.width(), h = img.height();
    for (int x = 0; x < w; ++x) {
        ASSERT_EQ(img.pixel(x, 0), kRed) << "top " << x;
        ASSERT_EQ(img.pixel(x, h - 1), kRed) << "bottom " << x;
    }
    for (int y = 0; y < h; ++y) {
        ASSERT_EQ(img.pixel(0, y), kRed) << "left " << y;
        ASSERT_EQ(img.pixel(w - 1, y), kRed) << "right " << y;
    }
    // only the outer edge: half-way into the border it is blue on every side
    const int t = r.geometry.t;
    EXPECT_EQ(img.pixel(w / 2, t / 2), kBlue);
    EXPECT_EQ(img.pixel(w / 2, h - 1 - t / 2), kBlue);
    EXPECT_EQ(img.pixel(t / 2, h / 2), kBlue);
    EXPECT_EQ(img.pixel(w - 1 - t / 2, h / 2), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, RedOuterEdge,
                         ::testing::Values(EdgeCase{1000, 600, 50, 7, false, -1}, EdgeCase{1000, 600, 50, 10, true, -1},
                                           EdgeCase{600, 1000, 50, 10, true, -1},
                                           // the border shrinks: tile side 100, thickness 21
                                           EdgeCase{300, 200, 100, 7, false, -1},
                                           // a tile that is not square is stretched to its height
                                           EdgeCase{400, 300, 40, 10, false, 90}));

// --- inner shadow ---------------------------------------------------------

TEST(FrameShadow, DarkensThePhotoEdgeOnlyWithoutKeptProportions)
{
    const QImage photo = testsupport::filled(360, 240, qRgb(200, 200, 200));
    const QImage tile = redTopTile(30);
    const FrameResult plain = GenerateFrame(photo, tile, {7, false, false});
    const FrameResult shadow = GenerateFrame(photo, tile, {7, false, true});
    const QPoint at = plain.geometry.photo;
    EXPECT_LT(qRed(shadow.picture.pixel(at + QPoint(0, 120))), 180);
    EXPECT_EQ(shadow.picture.pixel(at + QPoint(180, 120)), qRgb(200, 200, 200));
    EXPECT_EQ(plain.picture.pixel(at + QPoint(0, 120)), qRgb(200, 200, 200));

    const FrameResult keep = GenerateFrame(photo, tile, {7, true, false});
    const FrameResult keepShadow = GenerateFrame(photo, tile, {7, true, true});
    EXPECT_TRUE(testsupport::compareImages(keepShadow.picture, keep.picture, 0, "frame-keep-shadow"));
}

// --- failures -------------------------------------------------------------

TEST(FrameFailures, MissingTileOrPhotoIsReportedNotDrawn)
{
    const FrameResult noTile = GenerateFrame(testsupport::filled(50, 40, kBlue), QImage(), {});
    EXPECT_FALSE(noTile.ok());
    EXPECT_EQ(noTile.error, frametexts::kNoTile);
    const FrameResult noPhoto = GenerateFrame(QImage(), redTopTile(10), {});
    EXPECT_FALSE(noPhoto.ok());
    QString error;
    EXPECT_TRUE(loadFrameTile(testsupport::scratchDir("frame-missing") + "/none.bmp", &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(frameTarget(QImage(), redTopTile(10), 5, FrameTargetDraw::Copy).ok());
}

// --- the calendar dialogs' framing ----------------------------------------

TEST(FrameTarget, LastRowAndColumnStayTransparent)
{
    QImage page = testsupport::filled(1200, 300, qRgb(250, 250, 250), QImage::Format_ARGB32);
    const FrameResult r = frameTarget(page, redTopTile(50), 5, FrameTargetDraw::Copy);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.geometry.t, 60);
    EXPECT_EQ(r.picture.format(), QImage::Format_ARGB32);
    ASSERT_EQ(r.picture.size(), QSize(1320, 420));
    const QImage &img = r.picture;
    for (int x = 0; x < img.width(); ++x) {
        ASSERT_EQ(qAlpha(img.pixel(x, img.height() - 1)), 0) << x;
        ASSERT_EQ(img.pixel(std::min(x, img.width() - 2), 0), kRed) << x;
    }
    for (int y = 0; y < img.height(); ++y) {
        ASSERT_EQ(qAlpha(img.pixel(img.width() - 1, y)), 0) << y;
        ASSERT_EQ(img.pixel(0, std::min(y, img.height() - 2)), kRed) << y;
    }
    EXPECT_EQ(img.pixel(img.width() - 2, 200), kRed);
    EXPECT_EQ(img.pixel(60, 60), qRgb(250, 250, 250));
    EXPECT_EQ(img.pixel(1259, 359), qRgb(250, 250, 250));
}

TEST(FrameTarget, LayerKeepsItsTransparencyInsideTheFrame)
{
    QImage layer = testsupport::filled(200, 100, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    layer.setPixel(100, 50, qRgba(255, 255, 0, 128));
    layer.setPixel(0, 0, qRgba(10, 20, 30, 255));
    const QImage tile = redTopTile(20);
    for (FrameTargetDraw draw : {FrameTargetDraw::Copy, FrameTargetDraw::Blend}) {
        const FrameResult r = frameTarget(layer, tile, 10, draw);
        ASSERT_TRUE(r.ok());
        const QPoint at = r.geometry.photo;
        EXPECT_EQ(at, QPoint(20, 20));
        EXPECT_EQ(r.picture.pixel(at + QPoint(100, 50)), qRgba(255, 255, 0, 128));
        EXPECT_EQ(r.picture.pixel(at), qRgba(10, 20, 30, 255));
        EXPECT_EQ(qAlpha(r.picture.pixel(at + QPoint(50, 50))), 0);
        EXPECT_EQ(r.picture.pixel(0, 0), kRed);
    }
}

// --- for the eye ----------------------------------------------------------

TEST(FrameRender, WoodFrameForALook)
{
    const QString dir = testsupport::scratchDir("frame");
    const QImage tile = woodTile(64);
    tile.save(dir + "/tile.png");
    const QImage photo = testsupport::samplePhoto(800, 530, 9);
    const FrameResult plain = GenerateFrame(photo, tile, {7, false, true});
    const FrameResult keep = GenerateFrame(photo, tile, {10, true, false});
    const FrameResult portrait =
        GenerateFrame(testsupport::samplePhoto(400, 600, 9), redTopTile(40), {10, true, false});
    ASSERT_TRUE(plain.ok() && keep.ok() && portrait.ok());
    EXPECT_TRUE(plain.picture.save(dir + "/frame-shadow.png"));
    EXPECT_TRUE(keep.picture.save(dir + "/frame-keep.png"));
    EXPECT_TRUE(portrait.picture.save(dir + "/frame-portrait-red-top.png"));
}

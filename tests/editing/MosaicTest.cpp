#include "editing/Mosaic.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <set>

using namespace editing;

namespace {

bool isBlack(const QImage &img, int x, int y)
{
    return img.pixel(x, y) == qRgb(0, 0, 0);
}

QImage mosaic(QImage picture, int cells, double angle, bool smoothing, int outline, MosaicShape shape)
{
    MakeMosaic(picture, cells, angle, smoothing, outline, shape);
    return picture;
}

} // namespace

// --- geometry -------------------------------------------------------------

TEST(MosaicGeometry, ThousandSquarePhotoWithTwentyFiveElements)
{
    const int n = mosaicCellCount(1000, 1000, 25);
    EXPECT_EQ(n, 2500);
    const MosaicGeometry square = mosaicGeometry(1000, 1000, n, MosaicShape::Square);
    EXPECT_EQ(square.cells, 2500);
    EXPECT_DOUBLE_EQ(square.area, 400.0);
    EXPECT_EQ(square.side, 20);
    EXPECT_EQ(mosaicGeometry(1000, 1000, n, MosaicShape::Hexagon).side, 12);
}

TEST(MosaicGeometry, CellCountRoundsHalvesToEven)
{
    // (25 / 500)² × 10 × 20 = 0.5 → 0; × 30 × 20 = 1.5 → 2
    EXPECT_EQ(mosaicCellCount(10, 20, 25), 0);
    EXPECT_EQ(mosaicCellCount(30, 20, 25), 2);
}

TEST(MosaicGeometry, ZeroCellsBecomeOneCell)
{
    const MosaicGeometry g = mosaicGeometry(10, 10, 0, MosaicShape::Square);
    EXPECT_EQ(g.cells, 1);
    EXPECT_DOUBLE_EQ(g.area, 100.0);
    EXPECT_EQ(g.side, 10);
    // far more cells than pixels: the side never falls to 0
    EXPECT_EQ(mosaicGeometry(10, 10, 1000, MosaicShape::Hexagon).side, 1);
}

TEST(MosaicForms, NamesCaptionsAndAngles)
{
    ASSERT_NE(findMosaicForm("diamond"), nullptr);
    EXPECT_EQ(findMosaicForm("diamond")->shape, MosaicShape::Square);
    EXPECT_EQ(findMosaicForm("diamond")->angle, 45.0);
    EXPECT_STREQ(findMosaicForm("hexagon")->caption, "Шестиугольник");
    EXPECT_EQ(findMosaicForm("square")->angle, 0.0);
    EXPECT_EQ(findMosaicForm("triangle"), nullptr);
}

// --- raster classes -------------------------------------------------------

TEST(TPixelsTest, LoadsBlueGreenRedAndRepeatsIntoBlocks)
{
    QImage img(3, 2, QImage::Format_RGB888);
    img.fill(Qt::black);
    img.setPixel(1, 0, qRgb(10, 20, 30));
    TPixels p;
    p.load(img, 2);
    EXPECT_EQ(p.storedWidth(), 6);
    EXPECT_EQ(p.storedHeight(), 4);
    for (int sy = 0; sy < 2; ++sy) {
        for (int sx = 2; sx < 4; ++sx) {
            const std::uint8_t *px = p.storedPixel(sx, sy);
            EXPECT_EQ(px[0], 30); // blue first
            EXPECT_EQ(px[1], 20);
            EXPECT_EQ(px[2], 10);
        }
    }
    EXPECT_EQ(p.storedPixel(4, 0)[0], 0);
}

TEST(TPixelsTest, ScaleIsClampedAndWritesOutsideAreIgnored)
{
    TPixels p;
    p.setSize(4, 3, 0, 7);
    EXPECT_EQ(p.scale(), 1);
    p.setSize(4, 3, 9, 7);
    EXPECT_EQ(p.scale(), 4);
    EXPECT_EQ(p.storedPixel(15, 11)[2], 7);
    p.setPixel(-1, 0, 1, 2, 3);
    p.setPixel(4, 2, 1, 2, 3);
    p.setPixel(0, 3, 1, 2, 3);
    p.setPixel(3, 2, 1, 2, 3); // the last source pixel fills its whole 4 × 4 block
    for (int sy = 8; sy < 12; ++sy)
        for (int sx = 12; sx < 16; ++sx)
            EXPECT_EQ(p.storedPixel(sx, sy)[0], 3);
    EXPECT_EQ(p.storedPixel(11, 11)[0], 7);
    EXPECT_EQ(p.storedPixel(0, 0)[0], 7);
}

TEST(TPixelsTest, ScaleOneRoundTripsThePicture)
{
    const QImage photo = testsupport::samplePhoto(17, 9);
    TPixels p;
    p.load(photo);
    EXPECT_TRUE(testsupport::compareImages(p.toPicture(), photo, 0, "tpixels-roundtrip"));
}

TEST(TPixelsTest, ReductionAveragesFourSourcePixelsAndRepeatsTheEdges)
{
    const QImage photo = testsupport::samplePhoto(7, 5, 3);
    TPixels p;
    p.load(photo, 2);
    const QImage out = p.toPicture();
    ASSERT_EQ(out.size(), photo.size());
    auto b = [&](int x, int y) {
        const QRgb a = photo.pixel(x, y), c = photo.pixel(x + 1, y), d = photo.pixel(x, y + 1),
                   e = photo.pixel(x + 1, y + 1);
        return qRgb((qRed(a) + qRed(c) + qRed(d) + qRed(e)) / 4, (qGreen(a) + qGreen(c) + qGreen(d) + qGreen(e)) / 4,
                    (qBlue(a) + qBlue(c) + qBlue(d) + qBlue(e)) / 4);
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(out.pixel(x, y), b(std::min(x, 4), std::min(y, 3))) << x << "," << y;
}

TEST(TPixelsTest, TooSmallToSmoothIsSampledAsItIs)
{
    const QImage photo = testsupport::samplePhoto(2, 1);
    TPixels p;
    p.load(photo, 2);
    EXPECT_TRUE(testsupport::compareImages(p.toPicture(), photo, 0, "tpixels-tiny"));
}

struct LineCase {
    int x0, y0, x1, y1, width;
    int left, top, right, bottom; // expected box of set pixels (inclusive)
    int count;                    // expected number of set pixels
};

class ThickLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ThickLine, SetsTheExpectedPixels)
{
    const LineCase c = GetParam();
    TBinaryMask m;
    m.setSize(20, 20, TBinaryMask::kInside);
    m.drawThickLine(c.x0, c.y0, c.x1, c.y1, c.width);
    int count = 0, l = 99, t = 99, r = -1, b = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (m.pixel(x, y) == TBinaryMask::kOutline) {
                ++count;
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(t, c.top);
    EXPECT_EQ(r, c.right);
    EXPECT_EQ(b, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Widths, ThickLine,
                         ::testing::Values(
                             // vertical, width 4: columns x−1 … x+2, rows y0−1 … y1+2
                             LineCase{5, 2, 5, 8, 4, 4, 1, 7, 10, 40},
                             // width 0 draws one pixel wide, like width 1
                             LineCase{2, 5, 8, 5, 0, 2, 5, 8, 5, 7}, LineCase{2, 5, 8, 5, 1, 2, 5, 8, 5, 7},
                             // width 2: rows y … y+1 (c = 0, f = 1)
                             LineCase{2, 5, 8, 5, 2, 2, 5, 9, 6, 16},
                             // 45 degrees, width 1: one pixel per row
                             LineCase{3, 3, 9, 9, 1, 3, 3, 9, 9, 7},
                             // running off the mask is clipped, not a fault
                             LineCase{-5, -5, 30, 10, 3, 5, 0, 19, 6, 39}));

// --- labelling ------------------------------------------------------------

TEST(Labelling, SeparatesCellsAndLabelsTheCornerPixel)
{
    TBinaryMask m;
    m.setSize(9, 4, TBinaryMask::kInside);
    m.drawThickLine(4, 0, 4, 3, 1); // a wall down the middle
    TIndexMask l;
    l.setSize(9, 4, 0);
    EXPECT_EQ(labelRegions(m, l), 3);
    EXPECT_EQ(l.value(0, 0), 1); // (0, 0) is part of the first region
    EXPECT_EQ(l.value(3, 3), 1);
    EXPECT_EQ(l.value(4, 2), 0);
    EXPECT_EQ(l.value(5, 0), 2);
    EXPECT_EQ(l.value(8, 3), 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(m.pixel(x, y), TBinaryMask::kOutline); // consumed
}

TEST(Labelling, CornerColumnCutOffByAnOutlineIsItsOwnRegion)
{
    // (0, 0) is a seed itself: with (1, 0) an outline no fill could reach column 0.
    TBinaryMask m;
    m.setSize(5, 3, TBinaryMask::kInside);
    m.drawThickLine(1, 0, 1, 2, 1);
    TIndexMask l;
    l.setSize(5, 3, 0);
    EXPECT_EQ(labelRegions(m, l), 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(l.value(0, y), 1) << y;
        EXPECT_EQ(l.value(1, y), 0) << y;
        EXPECT_EQ(l.value(4, y), 2) << y;
    }
}

TEST(Labelling, LargeCellPastTheListCapacityIsStillOneRegion)
{
    // The fill front of a 60 × 60 open area reaches 60 points; with room for 4 the
    // lists must grow instead of dropping the rest of the cell.
    TBinaryMask m;
    m.setSize(60, 60, TBinaryMask::kInside);
    TIndexMask l;
    l.setSize(60, 60, 0);
    EXPECT_EQ(labelRegions(m, l, 4), 2);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(l.value(x, y), 1) << x << "," << y;
}

TEST(Labelling, EveryInsidePixelGetsALabelOnAnIrregularMask)
{
    TBinaryMask m;
    m.setSize(41, 37, TBinaryMask::kInside);
    unsigned seed = 12345;
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 41; ++x) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 3 == 0)
                m.setPixel(x, y, TBinaryMask::kOutline);
        }
    const TBinaryMask before = m;
    TIndexMask l;
    l.setSize(41, 37, 0);
    const int end = labelRegions(m, l);
    std::set<int> used;
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 41; ++x) {
            if (before.pixel(x, y) == TBinaryMask::kOutline) {
                EXPECT_EQ(l.value(x, y), 0);
            } else {
                EXPECT_GE(l.value(x, y), 1);
                EXPECT_LT(l.value(x, y), end);
                used.insert(l.value(x, y));
            }
        }
    EXPECT_EQ(int(used.size()), end - 1);
}

TEST(HideOutlines, TakesThePreviousPixelAndLeadingOnesTakeTheFirstRegion)
{
    TIndexMask l;
    l.setSize(3, 2, 0);
    l.setValue(2, 0, 5);
    l.setValue(1, 1, 7);
    hideOutlines(l);
    EXPECT_EQ(l.value(0, 0), 5);
    EXPECT_EQ(l.value(1, 0), 5);
    EXPECT_EQ(l.value(0, 1), 5); // carried across the row end
    EXPECT_EQ(l.value(2, 1), 7);
}

// --- the whole effect -----------------------------------------------------

TEST(MakeMosaicTest, CellTakesTheIntegerAverageOfItsPixels)
{
    const QImage photo = testsupport::samplePhoto(40, 40, 5);
    // N = 4 → A = 400, q = 20: the outlines lie on rows and columns 0, 20 and 40
    const QImage out = mosaic(photo, 4, 0, false, 1, MosaicShape::Square);
    int sr = 0, sg = 0, sb = 0;
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x < 20; ++x) {
            sr += qRed(photo.pixel(x, y));
            sg += qGreen(photo.pixel(x, y));
            sb += qBlue(photo.pixel(x, y));
        }
    const QRgb expected = qRgb(sr / 361, sg / 361, sb / 361);
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x < 20; ++x)
            ASSERT_EQ(out.pixel(x, y), expected) << x << "," << y;
    EXPECT_TRUE(isBlack(out, 20, 10));
    EXPECT_TRUE(isBlack(out, 10, 0));
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
}

struct OutlineCase {
    int width;
    int firstBlack; // first black column of the outline at x = 40 (row 10), −1 for none
    int lastBlack;
};

class OutlineWidth : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineWidth, OutlinesAreThatManyPixelsWide)
{
    const OutlineCase c = GetParam();
    const QImage photo = testsupport::filled(100, 60, qRgb(200, 150, 100));
    // N = 15 → A = 400, q = 20
    const QImage out = mosaic(photo, 15, 0, false, c.width, MosaicShape::Square);
    int black = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            black += isBlack(out, x, y);
    if (c.firstBlack < 0) {
        EXPECT_EQ(black, 0);
        EXPECT_EQ(out.pixel(40, 10), qRgb(200, 150, 100));
        return;
    }
    for (int x = 30; x < 50; ++x)
        EXPECT_EQ(isBlack(out, x, 10), x >= c.firstBlack && x <= c.lastBlack) << "column " << x;
    for (int y = 30; y < 50; ++y) // the horizontal outline at y = 40 has the same width
        EXPECT_EQ(isBlack(out, 10, y), y >= c.firstBlack && y <= c.lastBlack) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Widths, OutlineWidth,
                         ::testing::Values(OutlineCase{0, -1, -1}, OutlineCase{1, 40, 40}, OutlineCase{4, 39, 42}));

TEST(MakeMosaicTest, NoOutlinesLeavesNoBlackEvenAlongTheTop)
{
    for (const MosaicForm &form : kMosaicForms) {
        const QImage photo = testsupport::filled(90, 70, qRgb(30, 60, 90));
        const QImage out = mosaic(photo, 20, form.angle, true, 0, form.shape);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), qRgb(30, 60, 90)) << form.name << " " << x << "," << y;
    }
}

TEST(MakeMosaicTest, DiamondOutlinesRunAtFortyFiveDegrees)
{
    const QImage photo = testsupport::filled(60, 60, qRgb(250, 250, 250));
    // q = 20 turned about (10, 10): the edge from (10, −4) to (24, 10) runs along x = y + 14
    const QImage out = mosaic(photo, 9, 45, false, 1, MosaicShape::Square);
    for (int y = 0; y <= 10; ++y) {
        EXPECT_TRUE(isBlack(out, y + 14, y)) << y;
        EXPECT_FALSE(isBlack(out, y + 17, y)) << y;
    }
    EXPECT_FALSE(isBlack(out, 10, 10)); // the diamond's centre
}

TEST(MakeMosaicTest, HexagonLatticeFromItsSideAndHeight)
{
    // 100 × 100 with N = 38: A ≈ 263, t = 10, u = 5, v = round(8.66) = 9; e1 = (15, −9),
    // e2 = (0, 18), base (−5, −9). The cell (i, j) = (0, 1) has its top edge on row 9
    // from x = 0 to 10, then runs down to (15, 18) and back to (10, 27).
    const QImage photo = testsupport::filled(100, 100, qRgb(250, 250, 250));
    QImage out = photo;
    const MosaicGeometry g = MakeMosaic(out, 38, 0, false, 1, MosaicShape::Hexagon);
    ASSERT_EQ(g.side, 10);
    for (int x = 0; x <= 10; ++x)
        EXPECT_TRUE(isBlack(out, x, 9)) << x;
    const QPoint outline[] = {{12, 13}, {15, 18}, {13, 22}, {10, 27}, {15, 0}, {25, 0}, {30, 9}};
    for (const QPoint p : outline)
        EXPECT_TRUE(isBlack(out, p.x(), p.y())) << p.x() << "," << p.y();
    const QPoint inside[] = {{5, 18}, {11, 9}, {5, 8}, {20, 9}, {13, 18}};
    for (const QPoint p : inside)
        EXPECT_FALSE(isBlack(out, p.x(), p.y())) << p.x() << "," << p.y();
}

TEST(MakeMosaicTest, SmoothingAveragesThePlainMosaicAndRepeatsTheLastRow)
{
    for (const MosaicForm &form : kMosaicForms) {
        const QImage photo = testsupport::samplePhoto(61, 43, 7);
        const QImage plain = mosaic(photo, 12, form.angle, false, 2, form.shape);
        const QImage smooth = mosaic(photo, 12, form.angle, true, 2, form.shape);
        ASSERT_EQ(smooth.size(), photo.size());
        const int w = photo.width(), h = photo.height();
        for (int y = 0; y < h - 1; ++y)
            for (int x = 0; x < w - 2; ++x) {
                const QRgb a = plain.pixel(x, y), b = plain.pixel(x + 1, y), c = plain.pixel(x, y + 1),
                           d = plain.pixel(x + 1, y + 1);
                const QRgb e = qRgb((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4,
                                    (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4,
                                    (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4);
                ASSERT_EQ(smooth.pixel(x, y), e) << form.name << " " << x << "," << y;
            }
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(smooth.pixel(x, h - 1), smooth.pixel(x, h - 2)) << form.name << " " << x;
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(smooth.pixel(w - 1, y), smooth.pixel(w - 3, y));
            EXPECT_EQ(smooth.pixel(w - 2, y), smooth.pixel(w - 3, y));
        }
    }
}

// Smoothing paints at scale 1 and reduces from there; painting the same colours in
// 2 × 2 blocks first (the plain mosaic loaded at scale 2) must give the very same picture.
class SmoothingAtScaleOne : public ::testing::TestWithParam<QSize> {};

TEST_P(SmoothingAtScaleOne, EqualsReducingTheMosaicPaintedInBlocks)
{
    const QSize size = GetParam();
    const QImage photo = testsupport::samplePhoto(size.width(), size.height(), 13);
    const int cells = std::max(1, size.width() * size.height() / 150);
    for (const MosaicForm &form : kMosaicForms) {
        for (int outline : {0, 1, 3}) {
            const QImage plain = mosaic(photo, cells, form.angle, false, outline, form.shape);
            TPixels blocks;
            blocks.load(plain, 2);
            const QImage expected = blocks.toPicture();
            const QImage smooth = mosaic(photo, cells, form.angle, true, outline, form.shape);
            ASSERT_TRUE(testsupport::compareImages(smooth, expected, 0, "mosaic-smoothing-scale"))
                << form.name << " outline " << outline;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmoothingAtScaleOne,
                         ::testing::Values(QSize(1, 1), QSize(2, 7), QSize(3, 2), QSize(5, 1), QSize(61, 43),
                                           QSize(128, 37)));

TEST(MakeMosaicTest, TinyPhotoWithNoCellsBecomesOneCell)
{
    const QImage photo = testsupport::samplePhoto(12, 9, 2);
    ASSERT_EQ(mosaicCellCount(12, 9, 25), 0);
    for (const MosaicForm &form : kMosaicForms) {
        for (bool smoothing : {false, true}) {
            QImage img = photo;
            const MosaicGeometry g = MakeMosaic(img, 0, form.angle, smoothing, 0, form.shape);
            EXPECT_EQ(g.cells, 1);
            EXPECT_EQ(img.size(), photo.size());
        }
    }
    // a 10 × 10 photo has no cells either; its single cell covers it, flat without outlines
    ASSERT_EQ(mosaicCellCount(10, 10, 25), 0);
    QImage img = testsupport::samplePhoto(10, 10, 2);
    MakeMosaic(img, 0, 0, false, 0, MosaicShape::Square);
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    EXPECT_EQ(colours.size(), 1u);
}

TEST(MakeMosaicTest, OnePixelAndNullPicturesAreLeftSound)
{
    QImage one = testsupport::filled(1, 1, qRgb(9, 8, 7));
    MakeMosaic(one, 0, 0, true, 1, MosaicShape::Hexagon);
    EXPECT_EQ(one.size(), QSize(1, 1));
    QImage none;
    MakeMosaic(none, 5, 0, true, 1, MosaicShape::Hexagon);
    EXPECT_TRUE(none.isNull());
}

TEST(MakeMosaicTest, RendersForALook)
{
    const QString dir = testsupport::scratchDir("mosaic");
    const QImage photo = testsupport::samplePhoto(600, 400, 11);
    for (const MosaicForm &form : kMosaicForms) {
        QImage img = photo;
        MakeMosaic(img, mosaicCellCount(600, 400, 25), form.angle, true, 1, form.shape);
        EXPECT_TRUE(img.save(dir + QStringLiteral("/mosaic-%1.png").arg(QLatin1String(form.name))));
    }
    photo.save(dir + QStringLiteral("/photo.png"));
}

#include "platform/raster/Selection.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;
using testsupport::filled;

namespace {

TEST(Selection, RectangleInvertAndClear)
{
    Selection s = Selection::rectangle(QSize(10, 8), QRect(QPoint(2, 2), QSize(6, 4)));
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.value(2, 2), 255);
    EXPECT_EQ(s.value(7, 5), 255);
    EXPECT_EQ(s.value(8, 5), 0);
    EXPECT_EQ(s.value(1, 2), 0);
    s.invert();
    EXPECT_EQ(s.value(2, 2), 0);
    EXPECT_EQ(s.value(0, 0), 255);
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.value(5, 5), 255) << "no selection means the whole picture";
    // A rectangle reaching outside is clipped.
    EXPECT_EQ(Selection::rectangle(QSize(4, 4), QRect(-5, -5, 7, 7)).value(1, 1), 255);
}

TEST(Selection, FeatherIsMonotoneAcrossTheEdge)
{
    const int w = 120, h = 60;
    Selection s = Selection::rectangle(QSize(w, h), QRect(QPoint(30, 15), QSize(60, 30)));
    s.invert(); // the band
    s.feather(12);
    // Along the middle row, from the left edge to the centre: non-increasing.
    for (int x = 1; x <= w / 2; ++x)
        ASSERT_LE(s.value(x, h / 2), s.value(x - 1, h / 2)) << x;
    // Along the middle column from the top to the centre likewise.
    for (int y = 1; y <= h / 2; ++y)
        ASSERT_LE(s.value(w / 2, y), s.value(w / 2, y - 1)) << y;
    EXPECT_EQ(s.value(0, 0), 255);
    EXPECT_EQ(s.value(w / 2, h / 2), 0);
    // The edge itself is softened to roughly half, within about the radius.
    EXPECT_GT(s.value(30, h / 2), 60);
    EXPECT_LT(s.value(30, h / 2), 200);
    EXPECT_EQ(s.value(30 - 8, h / 2), 255);
    EXPECT_EQ(s.value(30 + 8, h / 2), 0);

    Selection hard = Selection::rectangle(QSize(w, h), QRect(30, 15, 60, 30));
    const QImage before = hard.mask();
    hard.feather(0);
    EXPECT_EQ(hard.mask(), before);
}

TEST(Selection, LimitBlendsByTheMaskValue)
{
    const QImage original = filled(4, 1, qRgb(0, 100, 200));
    const QImage result = filled(4, 1, qRgb(255, 0, 100));
    QImage mask(4, 1, QImage::Format_Grayscale8);
    mask.scanLine(0)[0] = 0;
    mask.scanLine(0)[1] = 255;
    mask.scanLine(0)[2] = 128;
    mask.scanLine(0)[3] = 51;
    QImage out = result;
    ASSERT_TRUE(limitToSelection(out, original, Selection::fromMask(mask)));
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 100, 200));
    EXPECT_EQ(out.pixel(1, 0), qRgb(255, 0, 100));
    EXPECT_EQ(out.pixel(2, 0), qRgb(128, 50, 150)); // 255·128/255, 100·127/255 = 49.8, (100·128 + 200·127)/255
    EXPECT_EQ(out.pixel(3, 0), qRgb(51, 80, 180));

    // Size or format mismatch: refused, result untouched.
    QImage other = filled(3, 1, qRgb(1, 1, 1));
    EXPECT_FALSE(limitToSelection(other, original, Selection::fromMask(mask)));
    EXPECT_EQ(other, filled(3, 1, qRgb(1, 1, 1)));
}

TEST(Selection, WithinSelectionActsOnTheBandOnlyAndOnAllWithoutSelection)
{
    const QImage photo = filled(10, 10, qRgb(10, 10, 10));
    auto brighten = [](const QImage &img) { return filled(img.width(), img.height(), qRgb(250, 250, 250)); };
    Selection band = Selection::rectangle(photo.size(), QRect(2, 2, 6, 6));
    band.invert();
    const QImage out = withinSelection(photo, band, brighten);
    EXPECT_EQ(out.pixel(0, 0), qRgb(250, 250, 250));
    EXPECT_EQ(out.pixel(1, 5), qRgb(250, 250, 250));
    EXPECT_EQ(out.pixel(2, 2), qRgb(10, 10, 10));
    EXPECT_EQ(out.pixel(7, 7), qRgb(10, 10, 10));
    EXPECT_EQ(withinSelection(photo, Selection(), brighten), brighten(photo));

    QImage inPlace = photo;
    withinSelectionInPlace(inPlace, band, [](QImage &img) { img.fill(QColor(250, 250, 250)); });
    EXPECT_EQ(inPlace, out);
}

} // namespace

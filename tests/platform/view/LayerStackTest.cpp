#include "platform/view/LayerStack.h"
#include "platform/view/RectSelection.h"

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using platform::LayerStack;
using testsupport::filled;

namespace {

QImage argb(int w, int h, QRgb c)
{
    return filled(w, h, c, QImage::Format_ARGB32);
}

// A stack with a black 8 × 8 background.
struct LayerStackFixture : ::testing::Test {
    LayerStack stack;
    void SetUp() override { stack.setPicture(0, filled(8, 8, qRgb(0, 0, 0))); }
    int addOpaque(QRgb c, QPoint pos, QSize size)
    {
        const int i = stack.addLayer();
        stack.setPicture(i, filled(size.width(), size.height(), c));
        stack.layer(i).position = pos;
        return i;
    }
};

} // namespace

TEST_F(LayerStackFixture, FlattenOfTheBackgroundAloneIsTheBackground)
{
    const QImage photo = testsupport::samplePhoto(8, 8);
    stack.setPicture(0, photo);
    const QImage flat = stack.flatten();
    EXPECT_EQ(flat.format(), QImage::Format_RGB888);
    EXPECT_TRUE(testsupport::compareImages(flat, photo, 0, "flatten-background"));
}

TEST_F(LayerStackFixture, OpaqueLayerCoversItsRectangleOnly)
{
    addOpaque(qRgb(255, 0, 0), QPoint(2, 3), QSize(4, 2));
    const QImage flat = stack.flatten();
    ASSERT_EQ(flat.size(), QSize(8, 8));
    EXPECT_EQ(flat.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(flat.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(flat.pixel(6, 4), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(2, 5), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(1, 3), qRgb(0, 0, 0));
}

TEST_F(LayerStackFixture, OpacityBlendsAndHiddenLayersAreSkipped)
{
    const int half = addOpaque(qRgb(255, 255, 255), QPoint(0, 0), QSize(8, 8));
    stack.layer(half).opacity = 128;
    const int hidden = addOpaque(qRgb(0, 255, 0), QPoint(0, 0), QSize(8, 8));
    stack.layer(hidden).visible = false;
    const int none = addOpaque(qRgb(0, 0, 255), QPoint(0, 0), QSize(8, 8));
    stack.layer(none).opacity = 0;
    const QColor c = stack.flatten().pixelColor(4, 4);
    EXPECT_NEAR(c.red(), 128, 1);
    EXPECT_NEAR(c.green(), 128, 1);
    EXPECT_NEAR(c.blue(), 128, 1);
}

TEST_F(LayerStackFixture, AlphaChannelOfALayerLetsTheBackgroundThrough)
{
    QImage card = argb(8, 8, qRgba(255, 0, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            card.setPixel(x, y, qRgba(255, 0, 0, 0));
    const int i = stack.addLayer();
    stack.setPicture(i, card);
    stack.layer(i).opacity = 200;
    const QImage flat = stack.flatten();
    EXPECT_EQ(flat.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_NEAR(qRed(flat.pixel(6, 6)), 200, 1);
}

TEST_F(LayerStackFixture, LayerIsStretchedToItsDisplaySizeAndCutAtTheBackground)
{
    // 2 × 2 picture shown 6 × 6 from (-2, 4): only (0..3, 4..7) lands on the background.
    const int i = addOpaque(qRgb(255, 255, 0), QPoint(-2, 4), QSize(2, 2));
    stack.layer(i).size = QSize(6, 6);
    stack.layer(i).clipped = true;
    const QImage flat = stack.flatten();
    EXPECT_EQ(flat.size(), QSize(8, 8));
    EXPECT_EQ(flat.pixel(0, 7), qRgb(255, 255, 0));
    EXPECT_EQ(flat.pixel(3, 4), qRgb(255, 255, 0));
    EXPECT_EQ(flat.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(0, 3), qRgb(0, 0, 0));
}

TEST_F(LayerStackFixture, TransparentBackgroundShowsTheMatte)
{
    stack.setPicture(0, argb(4, 4, qRgba(0, 0, 0, 0)));
    EXPECT_EQ(stack.flatten(Qt::white).pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(LayerStackFixture, MergeAllLeavesOneRgbLayerAndReportsProgressToTheEnd)
{
    addOpaque(qRgb(10, 20, 30), QPoint(1, 1), QSize(2, 2));
    addOpaque(qRgb(40, 50, 60), QPoint(5, 5), QSize(2, 2));
    int last = -1;
    bool monotonic = true;
    stack.mergeAll(Qt::white, [&](int p) {
        monotonic = monotonic && p >= last;
        last = p;
    });
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.current(), 0);
    EXPECT_EQ(stack.picture().format(), QImage::Format_RGB888);
    EXPECT_EQ(stack.picture().pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(stack.picture().pixel(6, 6), qRgb(40, 50, 60));
    EXPECT_EQ(stack.background().size, QSize(8, 8));
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(monotonic);
}

TEST_F(LayerStackFixture, AddRemoveAndCurrentLayer)
{
    const int a = addOpaque(qRgb(1, 1, 1), {}, QSize(2, 2));
    const int b = addOpaque(qRgb(2, 2, 2), {}, QSize(2, 2));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(stack.current(), 2);  // a new layer becomes current
    stack.removeLayer(1);
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.current(), 1);  // follows its layer down
    EXPECT_EQ(stack.layer(1).picture.pixel(0, 0), qRgb(2, 2, 2));
    stack.removeLayer(0);  // the background stays
    EXPECT_EQ(stack.count(), 2);
    stack.setCurrent(7);
    EXPECT_EQ(stack.current(), 1);
    stack.removeAllButBackground();
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.current(), 0);
    EXPECT_EQ(stack.picture().size(), QSize(8, 8));
}

TEST_F(LayerStackFixture, FillChangesOnlyTheCurrentLayer)
{
    const int i = addOpaque(qRgb(1, 2, 3), {}, QSize(2, 2));
    stack.fillCurrent(QColor(9, 8, 7, 0));
    EXPECT_EQ(stack.layer(i).picture.pixel(1, 1), qRgb(9, 8, 7));
    EXPECT_EQ(stack.picture().pixel(1, 1), qRgb(0, 0, 0));
}

TEST_F(LayerStackFixture, BoundingRectAndHitTesting)
{
    const int out = addOpaque(qRgb(1, 1, 1), QPoint(6, -3), QSize(5, 5));
    EXPECT_EQ(stack.boundingRect(), QRect(0, -3, 11, 11));
    stack.layer(out).clipped = true;
    EXPECT_EQ(stack.boundingRect(), QRect(0, 0, 8, 8));

    EXPECT_EQ(stack.layerAt(QPoint(7, 0)), out);
    EXPECT_EQ(stack.layerAt(QPoint(1, 1)), 0);
    stack.layer(out).selectable = false;
    EXPECT_EQ(stack.layerAt(QPoint(7, 0)), 0);
    stack.layer(0).selectable = false;
    EXPECT_EQ(stack.layerAt(QPoint(7, 0)), -1);
}

TEST_F(LayerStackFixture, ShrunkLayerIsAveragedNotAliased)
{
    // One-pixel stripes shrunk about thirteen times must merge into grey, not into stripes.
    QImage stripes(400, 400, QImage::Format_RGB888);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    stack.setPicture(0, filled(60, 60, qRgb(0, 0, 255)));
    const int i = stack.addLayer();
    stack.setPicture(i, stripes);
    stack.layer(i).position = QPoint(10, 10);
    stack.layer(i).size = QSize(30, 30);
    const QImage flat = stack.flatten();
    for (int x = 11; x < 39; x += 3)
        EXPECT_NEAR(qRed(flat.pixel(x, 30)), 128, 24) << "x=" << x;
    EXPECT_EQ(flat.pixel(5, 5), qRgb(0, 0, 255));
}

TEST(LayerStackSelection, PictureShrinkingUnderTheRectangleRemovesIt)
{
    platform::RectSelection s;
    s.setBounds(QSize(100, 100));
    s.select(80, 80, 100, 100);
    s.setBounds(QSize(50, 50));
    EXPECT_FALSE(s.isActive());
}

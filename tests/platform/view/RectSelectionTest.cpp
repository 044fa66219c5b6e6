#include "platform/view/RectSelection.h"

#include "platform/Arith.h"

#include <gtest/gtest.h>

using platform::RectSelection;
using H = RectSelection::Handle;

namespace {

RectSelection selectionOn(QSize picture, QRect r, double ratio = 0)
{
    RectSelection s;
    s.setBounds(picture);
    s.select(r);
    s.setAspectRatio(ratio);
    return s;
}

bool inside(const QRect &r, QSize bounds)
{
    return QRect(QPoint(0, 0), bounds).contains(r);
}

} // namespace

TEST(RectSelection, SelectUsesExclusiveRightAndBottomAndClipsToThePicture)
{
    RectSelection s;
    s.setBounds(QSize(1000, 600));
    s.select(50, 50, 950, 550);
    EXPECT_EQ(s.rect(), QRect(50, 50, 900, 500));
    s.select(-20, 500, 1200, 700);
    EXPECT_EQ(s.rect(), QRect(0, 500, 1000, 100));
    s.select(10, 10, 10, 40); // empty: nothing selected
    EXPECT_FALSE(s.isActive());
}

TEST(RectSelection, SettingARatioDoesNotReshapeTheRectangle)
{
    RectSelection s = selectionOn(QSize(1000, 600), QRect(50, 50, 900, 500));
    s.setAspectRatio(0.618);
    EXPECT_EQ(s.rect(), QRect(50, 50, 900, 500));
}

struct RatioDrag {
    const char *name;
    platform::Proportion ratio;
    H handle;
    QPoint delta;
};

class RatioDragTest : public ::testing::TestWithParam<RatioDrag> {};

// A real ratio rounds the height; whole parts stay exact (3:2 gives 3k × 2k, never 3549 × 2367).
TEST_P(RatioDragTest, ResizesKeepTheRatioAndStayInside)
{
    const RatioDrag c = GetParam();
    const QSize pic(1000, 600);
    RectSelection s = selectionOn(pic, QRect(100, 100, 300, 200));
    s.setAspectRatio(c.ratio);
    s.beginDrag(c.handle);
    s.dragTo(c.delta);
    s.endDrag();
    const QRect r = s.rect();
    EXPECT_TRUE(inside(r, pic)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_GE(r.width(), 1);
    if (c.ratio.hasParts()) {
        EXPECT_EQ(r.width() % c.ratio.across, 0) << r.width() << "x" << r.height();
        EXPECT_EQ(r.width() / c.ratio.across * c.ratio.down, r.height()) << r.width() << "x" << r.height();
    } else {
        EXPECT_EQ(r.height(), platform::roundi(r.width() * c.ratio.perWidth)) << r.width() << "x" << r.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Handles, RatioDragTest,
                         ::testing::Values(RatioDrag{"GoldenCorner", {0, 0, 0.618}, H::BottomRight, {37, 5}},
                                           RatioDrag{"PortraitGoldenCorner", {0, 0, 1.618}, H::BottomRight, {37, 5}},
                                           RatioDrag{"TopLeftCorner", {0, 0, 0.69}, H::TopLeft, {-40, -90}},
                                           RatioDrag{"RightEdge", {0, 0, 0.75}, H::Right, {120, 0}},
                                           RatioDrag{"BottomEdge", {0, 0, 0.5625}, H::Bottom, {0, 77}},
                                           RatioDrag{"LeftEdgeShrinks", {0, 0, 1.0}, H::Left, {150, 0}},
                                           RatioDrag{"CornerFarOutside", {0, 0, 0.667}, H::BottomRight, {5000, 5000}},
                                           RatioDrag{"TallRatioHitsBottom", {0, 0, 1.78}, H::BottomRight, {900, 0}},
                                           RatioDrag{"TopRightPastTheTop", {0, 0, 1.4}, H::TopRight, {200, -500}},
                                           RatioDrag{"PrintCorner", {3, 2}, H::BottomRight, {-51, 17}},
                                           RatioDrag{"PrintPortraitTop", {2, 3}, H::Top, {0, -33}},
                                           RatioDrag{"NineByThirteenLeft", {13, 9}, H::Left, {-77, 0}},
                                           RatioDrag{"WideCornerFarOutside", {16, 9}, H::TopLeft, {-9000, -9000}},
                                           RatioDrag{"ScreenShrinksToOnePart", {4, 3}, H::Right, {-5000, 0}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RectSelection, PartsDragKeepsTheOppositeSideAndTheNearestSize)
{
    RectSelection s = selectionOn(QSize(6000, 4000), QRect(1200, 700, 3600, 2400));
    s.setAspectRatio(platform::Proportion{3, 2});
    s.beginDrag(H::Right);
    s.dragTo(QPoint(-51, 0));
    EXPECT_EQ(s.rect(), QRect(1200, 700, 3549, 2366));
    EXPECT_DOUBLE_EQ(s.aspectRatio(), 2.0 / 3.0);
}

TEST(RectSelection, CornerDragKeepsTheOppositeCornerFixed)
{
    RectSelection s = selectionOn(QSize(1000, 600), QRect(100, 100, 300, 200), 0.618);
    s.beginDrag(H::TopLeft);
    s.dragTo(QPoint(-50, 0));
    const QRect r = s.rect();
    EXPECT_EQ(r.left() + r.width(), 400);
    EXPECT_EQ(r.top() + r.height(), 300);
    EXPECT_EQ(r.width(), 350);
    EXPECT_EQ(r.height(), platform::roundi(350 * 0.618));
}

TEST(RectSelection, RatioLimitedByRoomKeepsTheRatio)
{
    // From (0, 500) there are only 100 rows below: the width must shrink to keep 0.5.
    RectSelection s = selectionOn(QSize(1000, 600), QRect(0, 500, 10, 5), 0.5);
    s.beginDrag(H::BottomRight);
    s.dragTo(QPoint(900, 0));
    EXPECT_EQ(s.rect(), QRect(0, 500, 200, 100));
}

TEST(RectSelection, WithNoRoomForTheRatioTheRectangleStillStaysInside)
{
    // One row left under the top edge, a ratio that wants two rows per column.
    RectSelection s = selectionOn(QSize(1000, 600), QRect(0, 599, 10, 1), 1.78);
    s.beginDrag(H::BottomRight);
    s.dragTo(QPoint(100, 0));
    EXPECT_TRUE(inside(s.rect(), QSize(1000, 600))) << s.rect().y() << " " << s.rect().height();
    EXPECT_EQ(s.rect(), QRect(0, 599, 1, 1));
}

TEST(RectSelection, FreeResizeAndMoveStayInsideThePicture)
{
    RectSelection s = selectionOn(QSize(200, 100), QRect(50, 20, 40, 30));
    s.beginDrag(H::Right);
    s.dragTo(QPoint(500, 17));
    EXPECT_EQ(s.rect(), QRect(50, 20, 150, 30)); // only the right edge moved, up to the picture's edge
    s.endDrag();

    s.beginDrag(H::Left);
    s.dragTo(QPoint(400, 0)); // past the right edge: stays one pixel wide, no flip
    EXPECT_EQ(s.rect(), QRect(199, 20, 1, 30));
    s.endDrag();

    s.select(50, 20, 90, 50);
    s.beginDrag(H::Inside);
    s.dragTo(QPoint(-300, 300));
    EXPECT_EQ(s.rect(), QRect(0, 70, 40, 30));
}

TEST(RectSelection, LockedMovesAndResizesDoNothing)
{
    RectSelection s = selectionOn(QSize(200, 100), QRect(50, 20, 40, 30));
    s.movable = false;
    s.beginDrag(H::Inside);
    s.dragTo(QPoint(10, 10));
    EXPECT_EQ(s.rect(), QRect(50, 20, 40, 30));
    s.resizable = false;
    EXPECT_EQ(s.hitTest(QPointF(50, 35), 3), H::Inside); // edges no longer grab
    s.beginDrag(H::Left);
    s.dragTo(QPoint(-10, 0));
    EXPECT_EQ(s.rect(), QRect(50, 20, 40, 30));
}

TEST(RectSelection, HitTestFindsCornersEdgesAndInside)
{
    const RectSelection s = selectionOn(QSize(200, 100), QRect(50, 20, 40, 30));
    EXPECT_EQ(s.hitTest(QPointF(51, 21), 3), H::TopLeft);
    EXPECT_EQ(s.hitTest(QPointF(90, 50), 3), H::BottomRight);
    EXPECT_EQ(s.hitTest(QPointF(70, 18), 3), H::Top);
    EXPECT_EQ(s.hitTest(QPointF(88, 35), 3), H::Right);
    EXPECT_EQ(s.hitTest(QPointF(70, 35), 3), H::Inside);
    EXPECT_EQ(s.hitTest(QPointF(10, 10), 3), H::None);
    EXPECT_EQ(RectSelection().hitTest(QPointF(70, 35), 3), H::None);
}

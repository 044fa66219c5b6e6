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
    double ratio;
    H handle;
    QPoint delta;
};

class RatioDragTest : public ::testing::TestWithParam<RatioDrag> {};

TEST_P(RatioDragTest, HeightFollowsWidthTimesRatioAndStaysInside)
{
    const RatioDrag c = GetParam();
    const QSize pic(1000, 600);
    RectSelection s = selectionOn(pic, QRect(100, 100, 300, 200), c.ratio);
    s.beginDrag(c.handle);
    s.dragTo(c.delta);
    s.endDrag();
    const QRect r = s.rect();
    EXPECT_TRUE(inside(r, pic)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(r.height(), platform::roundi(r.width() * c.ratio)) << r.width() << "x" << r.height();
    EXPECT_GE(r.width(), 1);
}

INSTANTIATE_TEST_SUITE_P(Handles, RatioDragTest,
                         ::testing::Values(RatioDrag{"GoldenCorner", 0.618, H::BottomRight, {37, 5}},
                                           RatioDrag{"PortraitGoldenCorner", 1.618, H::BottomRight, {37, 5}},
                                           RatioDrag{"TopLeftCorner", 0.69, H::TopLeft, {-40, -90}},
                                           RatioDrag{"RightEdge", 0.75, H::Right, {120, 0}},
                                           RatioDrag{"BottomEdge", 0.5625, H::Bottom, {0, 77}},
                                           RatioDrag{"LeftEdgeShrinks", 1.0, H::Left, {150, 0}},
                                           RatioDrag{"CornerFarOutside", 0.667, H::BottomRight, {5000, 5000}},
                                           RatioDrag{"TallRatioHitsBottom", 1.78, H::BottomRight, {900, 0}},
                                           RatioDrag{"TopRightPastTheTop", 1.4, H::TopRight, {200, -500}}),
                         [](const auto &info) { return std::string(info.param.name); });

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

// The frame drag rule and the photo view's layer drag, apart from any widget.
#include "platform/view/FrameDrag.h"

#include <gtest/gtest.h>

using namespace platform;

// The proposal in r is corrected in place. With Ctrl, the dragged edge sets the half size about
// the centre of old, here (50, 25), and the opposite edge mirrors it: left at -10 is 60 from the
// centre, so right becomes 110.
TEST(ConstrainResize, CtrlResizesSymmetricallyAboutTheCentre)
{
    const RealRect old{0, 0, 100, 50};
    RealRect r{-10, 0, 100, 50}; // left handle 10 pixels further left
    ConstrainResize(old, r, DragState::Left, CtrlKey | LeftButton);
    EXPECT_EQ(r, (RealRect{-10, 0, 110, 50}));

    // Bottom at 45 is 20 below the centre, so top moves to 5; the horizontal edges are not touched
    // by this handle.
    r = {0, 0, 100, 45};
    ConstrainResize(old, r, DragState::Bottom, CtrlKey | LeftButton);
    EXPECT_EQ(r, (RealRect{0, 5, 100, 45}));

    r = {49, 0, 100, 50}; // half width would be 1: at least 2
    // Ctrl counts without the LeftButton bit as well.
    ConstrainResize(old, r, DragState::Left, CtrlKey);
    EXPECT_EQ(r, (RealRect{48, 0, 52, 50}));

    r = {0, 0, 120, 60};
    // A corner mirrors both axes: half width 70 gives -20 to 120, half height 35 gives -10 to 60.
    ConstrainResize(old, r, DragState::BottomRight, CtrlKey);
    EXPECT_EQ(r, (RealRect{-20, -10, 120, 60}));
}

TEST(ConstrainResize, MovesAndEmptyShiftStatesKeepTheProposal)
{
    const RealRect old{0, 0, 100, 50};
    RealRect r{10, 10, 110, 60};
    // Mirroring about the old centre would undo the shift, so Ctrl must have no effect on a move.
    ConstrainResize(old, r, DragState::Move, CtrlKey | LeftButton, 2.0);
    EXPECT_EQ(r, (RealRect{10, 10, 110, 60}));
    r = {-10, 0, 100, 50};
    // 110 × 50 is not 2:1, yet it stays: with no key or button bit set the given proportion is
    // ignored too.
    ConstrainResize(old, r, DragState::Left, 0, 2.0);
    EXPECT_EQ(r, (RealRect{-10, 0, 100, 50}));
}

TEST(ConstrainResize, ProportionLock)
{
    const RealRect old{0, 0, 100, 50};
    RealRect r{0, 0, 131, 50};
    ConstrainResize(old, r, DragState::Right, LeftButton, 2.0);
    EXPECT_EQ(r, (RealRect{0, 0, 131, 66})); // 65.5 rounds to even
    r = {0, 0, 100, 70};
    // The lock works from the dragged side: height 70 gives width 140, added at the right while
    // the left edge stays.
    ConstrainResize(old, r, DragState::Bottom, LeftButton, 2.0);
    EXPECT_EQ(r, (RealRect{0, 0, 140, 70}));
    r = {-10, 0, 100, 50}; // Ctrl first, then the lock
    // Ctrl widens to -10..110, and the lock then makes 120 / 2 = 60 high, added at the bottom. In
    // the other order the height would come from 110 and be 55.
    ConstrainResize(old, r, DragState::Left, CtrlKey | LeftButton, 2.0);
    EXPECT_EQ(r, (RealRect{-10, 0, 110, 60}));
}

TEST(DraggedRect, MoveShiftsAllEdgesAHandleOnlyItsOwn)
{
    const RealRect s{10, 20, 50, 40};
    // Only the offset is applied here, with no minimum size or proportion; each edge the handle
    // does not own ignores its part of the offset.
    EXPECT_EQ(draggedRect(s, DragState::Move, 5, -3), (RealRect{15, 17, 55, 37}));
    EXPECT_EQ(draggedRect(s, DragState::Left, 5, -3), (RealRect{15, 20, 50, 40}));
    EXPECT_EQ(draggedRect(s, DragState::Top, 5, -3), (RealRect{10, 17, 50, 40}));
    EXPECT_EQ(draggedRect(s, DragState::BottomRight, 5, -3), (RealRect{10, 20, 55, 37}));
    EXPECT_EQ(draggedRect(s, DragState::TopLeft, 5, -3), (RealRect{15, 17, 50, 40}));
    EXPECT_EQ(draggedRect(s, DragState::None, 5, -3), s);
}

TEST(DraggedRect, MinimumSizeHoldsTheEdgeTheDragDoesNotMove)
{
    RealRect r{40, 20, 30, 10}; // left dragged past the right edge, top past the bottom
    // The dragged edges give way: left becomes 30 - 1 = 29 and top 10 - 2 = 8, while right and
    // bottom keep their places.
    keepMinimumSize(r, DragState::TopLeft, 1, 2);
    EXPECT_EQ(r, (RealRect{29, 8, 30, 10}));
    r = {10, 10, 10.5, 10};
    keepMinimumSize(r, DragState::BottomRight, 1, 1);
    EXPECT_EQ(r, (RealRect{10, 10, 11, 11}));
}

TEST(DraggedLayerRect, CornersMoveWhileTheOppositeCornerStays)
{
    // Covers the pixels 100..139 by 100..119, which is why shrinking from the top left ends at the
    // pixel (139, 119).
    const QRect s(100, 100, 40, 20);
    struct Case {
        DragState handle;
        QPoint delta;
        bool keep;
        QRect expected;
    };
    // With proportions kept, {20, 0} makes the width 60 / 40 = 1.5 times as large, so the height
    // becomes 30. From the top left the edges at 140 and 120 stay, which puts the corner at (80,
    // 90). A move is not limited to positive positions.
    const Case cases[] = {
        {DragState::Move, {-250, 7}, false, QRect(-150, 107, 40, 20)},
        {DragState::BottomRight, {10, 5}, false, QRect(100, 100, 50, 25)},
        {DragState::TopLeft, {10, 5}, false, QRect(110, 105, 30, 15)},
        {DragState::TopRight, {10, 5}, false, QRect(100, 105, 50, 15)},
        {DragState::BottomLeft, {10, 5}, false, QRect(110, 100, 30, 25)},
        {DragState::BottomRight, {-100, -100}, false, QRect(100, 100, 1, 1)}, // never below 1 × 1
        {DragState::TopLeft, {100, 100}, false, QRect(139, 119, 1, 1)},
        // Keeping proportions: the side that grew relatively more leads.
        {DragState::BottomRight, {20, 0}, true, QRect(100, 100, 60, 30)},
        {DragState::BottomRight, {0, 20}, true, QRect(100, 100, 80, 40)},
        {DragState::TopLeft, {-20, 0}, true, QRect(80, 90, 60, 30)},
        {DragState::BottomRight, {1, 0}, true, QRect(100, 100, 41, 20)}, // 20.5 rounds to even
        {DragState::Left, {10, 5}, false, s},                            // not a corner: no change
    };
    for (const Case &c : cases)
        EXPECT_EQ(draggedLayerRect(s, c.handle, c.delta, c.keep), c.expected)
            << int(c.handle) << " " << c.delta.x() << "," << c.delta.y() << " keep " << c.keep;
}

TEST(CornerAt, FindsTheCornerWithinTheTolerance)
{
    const QRectF r(10, 10, 100, 50);
    EXPECT_EQ(cornerAt(r, {10, 10}, 6), DragState::TopLeft);
    // 6 off on both axes still counts, though the straight distance is about 8.5: the tolerance
    // applies to each axis separately and includes its limit.
    EXPECT_EQ(cornerAt(r, {116, 4}, 6), DragState::TopRight);
    EXPECT_EQ(cornerAt(r, {4, 66}, 6), DragState::BottomLeft);
    EXPECT_EQ(cornerAt(r, {110, 60}, 6), DragState::BottomRight);
    EXPECT_EQ(cornerAt(r, {117, 60}, 6), DragState::None);
    EXPECT_EQ(cornerAt(r, {60, 10}, 6), DragState::None); // an edge is not a corner
    // A tiny rectangle: the first corner in the order wins.
    EXPECT_EQ(cornerAt(QRectF(0, 0, 2, 2), {1, 1}, 6), DragState::TopLeft);
}

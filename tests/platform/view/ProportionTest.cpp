/*
 * Checks how a ratio, a wanted width and the available room become a size. Whole parts give exact
 * multiples, a real ratio gives a rounded height, and too little room or a one-part minimum
 * overrides the wanted width.
 */
#include "platform/view/Proportion.h"

#include <gtest/gtest.h>

using platform::Proportion;

TEST(Proportion, SizesKeepWholePartsAndFallBackToRoundingWithoutRoom)
{
    struct Case {
        const char *name;
        Proportion ratio;
        int width;
        QSize room;
        QSize expected;
    };
    // With parts, 3550 / 3 is nearest to 1183, hence 3549 × 2366. With 0.618, 600 rows allow 970
    // columns, and 970 × 0.618 = 599.46 rounds to 599.
    const Case cases[] = {
        {"nearest multiple of three", {3, 2}, 3549, {6000, 4000}, {3549, 2366}},
        {"rounds to the nearer part", {3, 2}, 3550, {6000, 4000}, {3549, 2366}},
        {"limited by the room", {3, 2}, 9000, {6000, 4000}, {6000, 4000}},
        {"limited by the height", {16, 9}, 100, {1000, 45}, {80, 45}},
        {"never below one part", {3, 2}, -20, {6000, 4000}, {3, 2}},
        {"no room for one part rounds", {16, 9}, 10, {10, 5}, {8, 4}}, // 4.5 to even
        {"real ratio rounds", {0, 0, 0.618}, 500, {1000, 600}, {500, 309}},
        {"real ratio limited by the height", {0, 0, 0.618}, 1000, {1000, 600}, {970, 599}},
        {"a row too few keeps inside", {0, 0, 1.78}, 100, {1000, 1}, {1, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::sizeInRatio(c.ratio, c.width, c.room), c.expected) << c.name;
}

TEST(Proportion, FreeOnlyWithNeitherPartsNorARealRatio)
{
    EXPECT_TRUE(Proportion{}.isFree());
    EXPECT_FALSE((Proportion{3, 2}.isFree()));
    EXPECT_FALSE((Proportion{0, 0, 0.618}.isFree()));
    EXPECT_DOUBLE_EQ((Proportion{3, 2}.heightPerWidth()), 2.0 / 3.0);
    // Height decides here: 4000 rows hold 1333 whole parts of three, so one row stays unused.
    EXPECT_EQ(platform::largestInRatio({4, 3}, QSize(6000, 4000)), QSize(5332, 3999));
}

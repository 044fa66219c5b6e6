/*
 * Checks window placement as plain rectangle arithmetic: the screens are passed in as a list,
 * primary first, so no real display is needed.
 */
#include "shell/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

const QRect kLeft(0, 0, 1920, 1040);     // primary
const QRect kRight(1920, 0, 1280, 1000); // second screen to its right

struct Placement {
    const char *name;
    QRect wanted;
    QList<QRect> screens;
    QRect expected;
};

} // namespace

TEST(WindowPlacement, KeepsTheWindowUsableOnTheScreensThereAre)
{
    // A window that hangs over is moved before it is shrunk: 1920 - 994 = 926 and 1040 - 771 =
    // 269. The one at x = 1800 has 120 of its 1000 columns on the left screen and 880 on the
    // right, so it goes to the right one.
    const Placement cases[] = {
        {"fits as saved", {100, 80, 994, 771}, {kLeft}, {100, 80, 994, 771}},
        {"larger than any screen", {0, 0, 2147483647, 2147483647}, {kLeft}, kLeft},
        {"huge at a huge place", {2147483000, 2147483000, 2147483647, 2147483647}, {kLeft}, kLeft},
        {"hangs off the bottom right", {1500, 900, 994, 771}, {kLeft}, {926, 269, 994, 771}},
        {"negative place", {-500, -300, 994, 771}, {kLeft}, {0, 0, 994, 771}},
        {"on the second screen", {2000, 100, 800, 600}, {kLeft, kRight}, {2000, 100, 800, 600}},
        {"mostly on the second screen, too tall", {1800, 0, 1000, 3000}, {kLeft, kRight}, {1920, 0, 1000, 1000}},
        {"screen gone: centred on the primary", {5000, 5000, 994, 771}, {kLeft}, {463, 134, 994, 771}},
        {"no size at all", {10, 10, 0, 0}, {kLeft}, {10, 10, 1, 1}},
    };
    for (const Placement &c : cases)
        EXPECT_EQ(placeWindow(c.wanted, c.screens), c.expected) << c.name;
}

TEST(WindowPlacement, DesignedSizeShrinksToASmallScreen)
{
    EXPECT_EQ(centredWindow({994, 771}, {QRect(0, 0, 800, 600)}), QRect(0, 0, 800, 600));
    // (1920 - 994) / 2 = 463, and (1040 - 771) / 2 = 134.5, cut to 134.
    EXPECT_EQ(centredWindow({994, 771}, {kLeft}), QRect(463, 134, 994, 771));
    // With no screens there is nothing to fit to, so the rectangle comes back unchanged.
    EXPECT_EQ(placeWindow({1, 2, 3, 4}, {}), QRect(1, 2, 3, 4));
}

// The tables built from the mode rows keep the window's order, captions and
// object names.
#include "shell/Modes.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(Modes, TableMatchesPagesAndChooser)
{
    // A mode's id is also its place in the table, which is what makes modes()[size_t(mode)] a
    // valid lookup elsewhere.
    for (int i = 0; i < kModeCount; ++i)
        EXPECT_EQ(modes()[size_t(i)].id, i);
    EXPECT_EQ(modes()[5].pageName, QStringLiteral("sTabSheet4"));
    // Every chooser entry that leads to a mode names that mode's caption
    // ("Шаблоны рамок" is mode 4, not the menu's "Рамки для фотографий").
    for (const ChooserEntry &e : chooserEntries()) {
        // The other entries carry mode -1, and size_t(-1) would index far outside the table.
        if (e.action == ChooserAction::Mode) {
            EXPECT_EQ(e.caption, modes()[size_t(e.mode)].caption);
        }
    }
}

// The second argument is the mode the window is in. Entries that are not modes keep it: row 1
// gives Enhance and row 11 gives Text, both with ModeMasks. Rows outside 0 to 11, here -1 and 12,
// also give it back, so nothing switches. The other rows tested lead to different modes, so
// staying and switching cannot be confused.
TEST(Modes, ChooserOutcomes)
{
    struct Case {
        int index;
        ChooserAction action;
        int mode;
    };
    const Case cases[] = {
        {0, ChooserAction::Mode, ModeEdit},   {1, ChooserAction::Enhance, ModeMasks},
        {3, ChooserAction::Mode, ModeFrames}, {5, ChooserAction::Mode, ModeCards},
        {9, ChooserAction::Mode, ModeAccent}, {11, ChooserAction::Text, ModeMasks},
        {-1, ChooserAction::Mode, ModeMasks}, {12, ChooserAction::Mode, ModeMasks},
    };
    for (const Case &c : cases) {
        const ChooserOutcome o = chooserOutcome(c.index, ModeMasks);
        EXPECT_EQ(o.action, c.action) << c.index;
        EXPECT_EQ(o.mode, c.mode) << c.index;
    }
}

// The position in this list is the index chooserOutcome takes, so moving an entry changes what a
// row does. A mode of -1 marks a function without a page of its own.
TEST(Modes, ChooserListsItsFunctionsInOrder)
{
    const struct {
        const char *caption;
        ChooserAction action;
        int mode;
    } expected[] = {
        {"Редактирование", ChooserAction::Mode, ModeEdit},
        {"Автом. улучшение", ChooserAction::Enhance, -1},
        {"Эффекты", ChooserAction::Mode, ModeEffects},
        {"Шаблоны рамок", ChooserAction::Mode, ModeFrames},
        {"Генератор рамок", ChooserAction::Mode, ModeFrameGenerator},
        {"Шаблоны открыток", ChooserAction::Mode, ModeCards},
        {"Границы", ChooserAction::Mode, ModeBorders},
        {"Шаблоны коллажей", ChooserAction::Mode, ModeCollages},
        {"Маски", ChooserAction::Mode, ModeMasks},
        {"Акцентирование", ChooserAction::Mode, ModeAccent},
        {"Украшения", ChooserAction::Mode, ModeClips},
        {"Надписи", ChooserAction::Text, -1},
    };
    // Stops the test on a different count, since the loop would otherwise read past the shorter
    // table.
    ASSERT_EQ(std::size(expected), size_t(kChooserCount));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ChooserEntry &e = chooserEntries()[i];
        EXPECT_EQ(e.caption, QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(e.action, expected[i].action) << i;
        EXPECT_EQ(e.mode, expected[i].mode) << i;
    }
}

// The menu has its own order, separate from the chooser's, and its object names do not run in
// sequence: N61 stands between N57 and N58. Both are pinned as they are.
TEST(Modes, DecorMenuCommandsKeepTheirOrderAndNames)
{
    const struct {
        const char *objectName;
        const char *caption;
        int mode;
    } expected[] = {
        {"N57", "Шаблоны открыток", ModeCards},
        {"N61", "Шаблоны коллажей", ModeCollages},
        {"N58", "Рамки для фотографий", ModeFrames},
        {"N59", "Генератор рамок", ModeFrameGenerator},
        {"N60", "Акцентирование", ModeAccent},
        {"N62", "Маски", ModeMasks},
        {"N63", "Границы", ModeBorders},
        {"N64", "Украшения", ModeClips},
    };
    const std::vector<ModeCommandEntry> &menu = modeCommandEntries();
    ASSERT_EQ(menu.size(), std::size(expected));
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].objectName, QString::fromUtf8(expected[i].objectName)) << i;
        EXPECT_EQ(menu[i].caption, QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(menu[i].mode, expected[i].mode) << i;
    }
}

// The array is indexed by mode id, so a new mode needs its page name added at the matching place.
// The hint must not be empty because switchModeDocument returns it for display.
TEST(Modes, EveryModeHasItsPageNameAndHint)
{
    const char *pageNames[] = {"OpenTab",    "EditTab",    "EffectsTab", "Cards", "FramesTab", "sTabSheet4",
                               "sTabSheet5", "sTabSheet2", "Masks",      "Bord",  "Clips"};
    ASSERT_EQ(std::size(pageNames), size_t(kModeCount));
    for (int i = 0; i < kModeCount; ++i) {
        EXPECT_EQ(modes()[size_t(i)].pageName, QString::fromUtf8(pageNames[i])) << i;
        EXPECT_FALSE(modes()[size_t(i)].hint.isEmpty()) << i;
    }
}

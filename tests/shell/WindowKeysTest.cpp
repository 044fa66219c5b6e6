// A key a page claims reaches it from any control but a text field; other keys
// stay with the focused control.
#include "shell/WindowKeys.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(WindowKeys, ClaimedKeysReachThePageOutsideTextFields)
{
    const QList<int> clips{Qt::Key_Delete};
    struct Case {
        int key;
        KeyFocus focus;
        QList<int> pageKeys;
        bool toPage;
    };
    const Case cases[] = {
        {Qt::Key_Delete, KeyFocus::OtherControl, clips, true},
        {Qt::Key_Delete, KeyFocus::TextField, clips, false}, // Delete edits the text there
        {Qt::Key_Backspace, KeyFocus::OtherControl, clips, false},
        {Qt::Key_Delete, KeyFocus::OtherControl, {}, false}, // a page that claims nothing
        {Qt::Key_Escape, KeyFocus::OtherControl, {Qt::Key_Delete, Qt::Key_Escape}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keyGoesToPage(c.key, c.focus, c.pageKeys), c.toPage);
    }
}

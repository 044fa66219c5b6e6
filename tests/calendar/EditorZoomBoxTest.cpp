// The calendar editor's zoom box, headless: keys typed one by one over the
// selected box, the zoom after them, the text while typing and after leaving.
#include "calendar/EditorZoomBox.h"
#include "platform/view/LayeredCanvas.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Types `keys` as a user does: the first replaces the selected text, the others
// go in at the caret, which moves only when the box rewrites its text.
void typeKeys(EditorZoomBox &box, const QString &keys)
{
    QString text;
    int caret = 0;
    for (QChar key : keys) {
        text.insert(caret++, key);
        box.type(text);
        if (box.text() != text) {
            text = box.text();
            caret = box.caret();
        }
    }
}

} // namespace

TEST(EditorZoomBox, ZoomFollowsTheTextAndTheBoxShowsTheZoomOnLeaving)
{
    struct Case {
        const char *keys;
        double scale;
        const char *whileTyping;
        const char *afterLeaving;
    };
    const Case cases[] = {
        {"150", 1.5, "150%", "150%"},   // "1" shows "1%", the caret before the "%"
        {"abc", 0.41, "abc", "41%"},    // never a zoom
        {"0", 0.41, "0", "41%"},        // below 1 %
        {"2500", 2.5, "2500%", "250%"}, // the last key goes past 2000 %: the zoom of "250" stays
        {" 75 ", 0.75, "75%", "75%"},   // blanks do not count
        {"12.5", 0.12, "12.5%", "12%"}, // no fractions: the zoom stops at the last whole number
        {"%", 0.41, "%", "41%"},        // nothing to read yet
    };
    for (const Case &k : cases) {
        platform::LayeredCanvas canvas;
        canvas.SetScale(0.41);
        EditorZoomBox box(canvas);
        typeKeys(box, QString::fromLatin1(k.keys));
        EXPECT_DOUBLE_EQ(canvas.Scale(), k.scale) << k.keys;
        EXPECT_EQ(box.text(), QString::fromLatin1(k.whileTyping)) << k.keys;
        box.leave();
        EXPECT_EQ(box.text(), QString::fromLatin1(k.afterLeaving)) << k.keys;
        EXPECT_DOUBLE_EQ(canvas.Scale(), k.scale) << k.keys; // leaving never zooms
    }
}

TEST(EditorZoomBox, EmptiedBoxStaysEmptyUntilLeft)
{
    platform::LayeredCanvas canvas;
    canvas.SetScale(0.41);
    EditorZoomBox box(canvas);
    box.type(QString());
    EXPECT_EQ(box.text(), QString());
    EXPECT_DOUBLE_EQ(canvas.Scale(), 0.41);
    box.leave();
    EXPECT_EQ(box.text(), QStringLiteral("41%"));
}

TEST(EditorZoomBox, ZoomChangedElsewhereReplacesAHalfTypedText)
{
    platform::LayeredCanvas canvas;
    EditorZoomBox box(canvas);
    box.type(QStringLiteral("ab"));
    canvas.ZoomTo100();
    box.showZoom();
    EXPECT_EQ(box.text(), QStringLiteral("100%"));
    EXPECT_EQ(box.caret(), 3);
}

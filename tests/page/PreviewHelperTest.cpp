// The preview helper's undo rules over the fake page environment: a preview that is
// its page's step, applying layers with nothing to merge, and a layer preview that
// keeps the history.
#include "page/PreviewHelper.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kCardStep = QStringLiteral("Отменить оформление фотографии");
const QString kFrameStep = QStringLiteral("Отменить наложение рамки");

page::PreviewHelper::Operation inverted()
{
    return [](const QImage &source, const page::PageEnvironment::Progress &) {
        QImage out = source.copy();
        out.invertPixels();
        return out;
    };
}

page::PreviewHelper::Operation mirrored()
{
    return [](const QImage &source, const page::PageEnvironment::Progress &) { return source.mirrored(true, false); };
}

page::PreviewHelper::Operation failing()
{
    return [](const QImage &, const page::PageEnvironment::Progress &) { return QImage(); };
}

// What the user does, in order.
enum class Act { ApplyCard, PreviewA, PreviewB, PreviewFails, ApplyA, MenuUndo, Redo };

class PreviewHelperTest : public ::testing::Test {
protected:
    void SetUp() override { env.open(photo); }

    void run(const std::vector<Act> &acts)
    {
        for (const Act a : acts) {
            switch (a) {
            case Act::ApplyCard:
                helper.immediate(kCardStep, [](const QImage &s, const page::PageEnvironment::Progress &) {
                    return s.scaled(s.size() / 2);
                });
                break;
            case Act::PreviewA:
                EXPECT_TRUE(helper.previewStep(kFrameStep, inverted()));
                break;
            case Act::PreviewB:
                EXPECT_TRUE(helper.previewStep(kFrameStep, mirrored()));
                break;
            case Act::PreviewFails:
                EXPECT_FALSE(helper.previewStep(kFrameStep, failing()));
                break;
            case Act::ApplyA:
                EXPECT_TRUE(helper.apply(kFrameStep, inverted()));
                break;
            case Act::MenuUndo:
                env.undo();
                break;
            case Act::Redo:
                env.doc.redo();
                break;
            }
        }
    }

    testsupport::FakePageEnvironment env;
    page::PreviewHelper helper{env};
    const QImage photo = testsupport::samplePhoto(40, 30, 3);
};

} // namespace

// After each sequence the undo entry names the last step, and undo returns to the
// picture that was committed before it, never further.
TEST_F(PreviewHelperTest, UndoAfterAPreviewReturnsToTheCommittedPicture)
{
    env.doc.setUndoBudget(0); // UndoMemoryMB=0: the one-step history this test pins
    const QImage card = photo.scaled(photo.size() / 2);
    QImage cardInverted = card.copy();
    cardInverted.invertPixels();
    QImage inverted = photo.copy();
    inverted.invertPixels();
    const struct {
        const char *sequence;
        std::vector<Act> acts;
        QString caption;
        QImage afterUndo;
    } cases[] = {
        {"card, frame preview", {Act::ApplyCard, Act::PreviewA}, kFrameStep, card},
        {"card, two frame previews", {Act::ApplyCard, Act::PreviewA, Act::PreviewB}, kFrameStep, card},
        {"card, preview, apply", {Act::ApplyCard, Act::PreviewA, Act::ApplyA}, kFrameStep, card},
        {"card, failed preview", {Act::ApplyCard, Act::PreviewFails}, kCardStep, photo},
        {"card, preview, failed preview", {Act::ApplyCard, Act::PreviewA, Act::PreviewFails}, kFrameStep, card},
        {"apply, preview", {Act::ApplyCard, Act::ApplyA, Act::PreviewB}, kFrameStep, cardInverted},
        // The redo makes the preview committed; the next preview is a step of its own.
        {"preview, undo, redo, preview",
         {Act::PreviewA, Act::MenuUndo, Act::Redo, Act::PreviewB},
         kFrameStep,
         inverted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sequence);
        env.open(photo);
        run(c.acts);
        EXPECT_TRUE(env.undoEnabled());
        EXPECT_EQ(env.undoCaption(), c.caption);
        EXPECT_FALSE(env.doc.redoEnabled());
        const QImage committed = env.committedPicture();
        env.undo();
        EXPECT_EQ(env.displayedPicture(), c.afterUndo);
        EXPECT_EQ(env.committedPicture(), c.afterUndo);
        if (c.caption == kFrameStep && c.acts.back() != Act::ApplyA)
            EXPECT_EQ(c.afterUndo, committed) << "undo during a preview gives the committed picture";
        EXPECT_FALSE(env.undoEnabled()) << "one step, however many previews";
    }
}

// With a history of many steps the previews still make one step: undo goes from
// the preview to the card, then to the photo, never through a pile of previews.
TEST_F(PreviewHelperTest, PreviewsStayOneStepInAHistoryOfMany)
{
    QImage card;
    const struct {
        const char *sequence;
        std::vector<Act> acts;
    } cases[] = {
        {"three previews", {Act::ApplyCard, Act::PreviewA, Act::PreviewB, Act::PreviewA}},
        {"previews, apply", {Act::ApplyCard, Act::PreviewA, Act::PreviewB, Act::ApplyA}},
        {"preview, failed preview", {Act::ApplyCard, Act::PreviewA, Act::PreviewFails, Act::PreviewB}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sequence);
        env.open(photo);
        run({c.acts.front()});
        card = env.committedPicture();
        run(std::vector<Act>(c.acts.begin() + 1, c.acts.end()));
        EXPECT_EQ(env.doc.undoCaptions(), (QStringList{kFrameStep, kCardStep}));
        env.undo();
        EXPECT_EQ(env.displayedPicture(), card);
        EXPECT_EQ(env.undoCaption(), kCardStep);
        env.undo();
        EXPECT_EQ(env.displayedPicture(), photo);
        EXPECT_FALSE(env.undoEnabled());
    }
}

// The page's "Отмена" is the menu's undo: the same picture, the same entries after it.
TEST_F(PreviewHelperTest, PageCancelIsTheMenuUndo)
{
    const std::vector<Act> sequences[] = {
        {Act::ApplyCard, Act::PreviewA},
        {Act::ApplyCard, Act::PreviewA, Act::PreviewB},
        {Act::ApplyCard, Act::ApplyA},
        {Act::PreviewA, Act::MenuUndo},
    };
    for (const auto &acts : sequences) {
        env.open(photo);
        run(acts);
        env.undo();
        const QImage byMenu = env.displayedPicture();
        const bool undoByMenu = env.undoEnabled();
        const QString redoByMenu = env.doc.redoCaption();

        env.open(photo);
        run(acts);
        helper.undoStep();
        EXPECT_EQ(env.displayedPicture(), byMenu);
        EXPECT_EQ(env.committedPicture(), byMenu);
        EXPECT_EQ(env.undoEnabled(), undoByMenu);
        EXPECT_EQ(env.doc.redoCaption(), redoByMenu);
        EXPECT_FALSE(helper.previewShown());
    }
    // A preview undone can be redone as the page's step.
    env.open(photo);
    run({Act::PreviewA});
    helper.undoStep();
    EXPECT_EQ(env.doc.redoCaption(), QStringLiteral("Повторить наложение рамки"));
}

// A preview that is not a step (the effects and edit pages) leaves the entries alone.
TEST_F(PreviewHelperTest, PlainPreviewBeginsNoStep)
{
    run({Act::ApplyCard});
    ASSERT_TRUE(helper.preview(inverted()));
    EXPECT_EQ(env.undoCaption(), kCardStep);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);
}

// "Применить" of a layer preview with nothing to merge still begins the step from
// CommittedPicture; the picture stays.
TEST_F(PreviewHelperTest, ApplyLayersWithNothingToMergeBeginsTheStep)
{
    run({Act::ApplyCard});
    const QImage card = env.committedPicture();
    helper.beginLayers();
    helper.showLayers();
    EXPECT_FALSE(env.undoEnabled()) << "a card preview disables the history";
    EXPECT_FALSE(helper.applyLayers(QStringLiteral("Отменить добавление украшений")));
    EXPECT_EQ(env.displayedPicture(), card);
    EXPECT_TRUE(env.undoEnabled());
    EXPECT_EQ(env.undoCaption(), QStringLiteral("Отменить добавление украшений"));
    env.undo();
    EXPECT_EQ(env.displayedPicture(), card);
}

// A layer preview that keeps the history (the collage) leaves undo, redo and their
// captions as they were, through building, showing and cancelling.
TEST_F(PreviewHelperTest, LayerPreviewKeepingTheHistory)
{
    env.doc.setUndoBudget(0); // UndoMemoryMB=0: the one-step history this test pins
    run({Act::ApplyCard, Act::ApplyA, Act::MenuUndo});
    ASSERT_TRUE(env.doc.redoEnabled());
    ASSERT_FALSE(env.undoEnabled());
    const QString redo = env.doc.redoCaption();
    platform::LayeredCanvas &stack = helper.beginLayers(false, page::PreviewHelper::History::Keep);
    stack.setPicture(stack.addLayer(), testsupport::solid(10, 10, 0xff00ff00));
    helper.showLayers();
    EXPECT_TRUE(env.doc.redoEnabled());
    EXPECT_EQ(env.doc.redoCaption(), redo);
    helper.cancelLayers();
    EXPECT_TRUE(env.doc.redoEnabled());

    // The next card preview disables it again.
    helper.beginLayers();
    EXPECT_FALSE(env.doc.redoEnabled());
}

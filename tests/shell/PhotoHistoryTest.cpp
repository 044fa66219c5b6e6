// The document's history of many steps: walking it, jumping in it, its memory budget.
#include "editing/EditingTexts.h"
#include "shell/PhotoDocument.h"
#include "shell/ShellTexts.h"
#include "tests/support/TestImages.h"

#include <functional>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// Inverts a copy, because invertPixels works in place and the history may still hold the picture
// passed in. QImage shares pixels until one side is written, so the copy detaches here and the
// input stays as it was.
QImage inverted(const QImage &in)
{
    QImage out = in;
    out.invertPixels();
    return out;
}

// One row of the table below: the two arguments of one applyImmediate call.
struct Step {
    QString caption;
    std::function<QImage(const QImage &)> operation;
};

// The operations only have to give pictures that can be told apart, so they need not match their
// captions: the sharpen row just swaps red and blue. The last row halves 12 x 8 to 6 x 4, so undo
// has to bring back a size as well as pixels. Tests use a row's index for both caption and
// picture, so the order matters.
const Step kFiveSteps[] = {
    {editing::texts::kUndoMirror, [](const QImage &in) { return in.mirrored(true, false); }},
    {editing::texts::kUndoFlip, [](const QImage &in) { return in.mirrored(false, true); }},
    {editing::texts::kUndoMonochrome, inverted},
    {editing::texts::kUndoSharpen, [](const QImage &in) { return in.rgbSwapped(); }},
    {editing::texts::kUndoResize, [](const QImage &in) { return in.scaled(in.size() / 2); }},
};

class HistoryTest : public ::testing::Test {
protected:
    // Runs after all members are built, so photo is ready although it is declared after doc.
    void SetUp() override { doc.openPicture(photo, QStringLiteral("/photos/a.jpg")); }
    // Applies the five steps; pictures[i] is the picture after i steps.
    void applyFive()
    {
        // Index 0 is the opened photo, so step i leads from pictures[i] to pictures[i + 1], and
        // six pictures stand here after the loop.
        pictures = {photo};
        for (const Step &s : kFiveSteps) {
            doc.applyImmediate(s.caption, s.operation);
            pictures.push_back(doc.displayedPicture());
        }
    }
    // Declared before doc, which is given a reference to it: members are built in this order and
    // destroyed in reverse.
    MemoryPhotoView view;
    PhotoDocument doc{view};
    const QImage photo = testsupport::samplePhoto(12, 8);
    std::vector<QImage> pictures;
};

} // namespace

TEST_F(HistoryTest, FiveStepsUndoneOneByOneAndRedone)
{
    applyFive();
    EXPECT_EQ(doc.undoCaptions(), (QStringList{kFiveSteps[4].caption, kFiveSteps[3].caption, kFiveSteps[2].caption,
                                               kFiveSteps[1].caption, kFiveSteps[0].caption}))
        << "newest first";
    // Undoing step i must show the picture from before it. The first turn, i = 4, takes back the
    // resize and expects pictures[4].
    for (int i = 4; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(doc.undoEnabled());
        EXPECT_EQ(doc.undoCaption(), kFiveSteps[i].caption);
        doc.undo();
        EXPECT_EQ(doc.displayedPicture(), pictures[size_t(i)]);
        // The committed picture has to move with the displayed one; otherwise the next step would
        // start from a picture the user no longer sees.
        EXPECT_EQ(doc.CommittedPicture(), pictures[size_t(i)]);
        EXPECT_EQ(doc.redoCaption(), PhotoDocument::redoCaptionFor(kFiveSteps[i].caption));
    }
    EXPECT_FALSE(doc.undoEnabled()) << "back at the opened photo";
    EXPECT_EQ(doc.displayedPicture(), photo);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(doc.redoEnabled());
        EXPECT_EQ(doc.redoCaption(), PhotoDocument::redoCaptionFor(kFiveSteps[i].caption));
        doc.redo();
        // Redo lands after step i, hence the + 1 that the undo loop does not have.
        EXPECT_EQ(doc.displayedPicture(), pictures[size_t(i) + 1]);
        EXPECT_EQ(doc.undoCaption(), kFiveSteps[i].caption);
    }
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_EQ(doc.redoCaption(), texts::kRedo);
}

TEST_F(HistoryTest, JumpsBackSeveralStepsAndANewStepDropsTheRedoSide)
{
    applyFive();
    // From pictures[5] three steps back is pictures[2]: step 1 is then the next to undo and step 2
    // the next to redo.
    doc.undoSteps(3);
    EXPECT_EQ(doc.displayedPicture(), pictures[2]);
    EXPECT_EQ(doc.CommittedPicture(), pictures[2]);
    EXPECT_EQ(doc.undoCaption(), kFiveSteps[1].caption);
    EXPECT_EQ(doc.redoCaption(), PhotoDocument::redoCaptionFor(kFiveSteps[2].caption));
    // A single redo after the jump moves by one step only, so the jump must leave its three steps
    // separate on the redo side.
    doc.redo();
    EXPECT_EQ(doc.displayedPicture(), pictures[3]);

    doc.undoSteps(10); // more than there are: back to the photo
    EXPECT_EQ(doc.displayedPicture(), photo);
    EXPECT_FALSE(doc.undoEnabled());
    EXPECT_EQ(doc.undoCaption(), kFiveSteps[0].caption) << "the last one undone, as with one step";

    // Brings back step 0 and leaves four steps to redo. The new step must drop those four, so just
    // two captions remain.
    doc.redo();
    doc.applyImmediate(texts::kUndoRevert, inverted);
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_EQ(doc.undoCaptions(), (QStringList{texts::kUndoRevert, kFiveSteps[0].caption}));
}

TEST_F(HistoryTest, LayerPreviewHidesTheHistoryUntilTheNextStep)
{
    applyFive();
    // Leaves four steps to undo and one to redo, so both checks after disableHistory test a side
    // that really has something to hide.
    doc.undo();
    doc.disableHistory();
    EXPECT_FALSE(doc.undoEnabled());
    EXPECT_FALSE(doc.redoEnabled());
    doc.undo(); // ignored
    doc.undoSteps(2);
    EXPECT_EQ(doc.displayedPicture(), pictures[4]);
    // Beginning a step brings the history back. The count of five shows that the ignored undo
    // calls lost none of the four hidden steps.
    doc.beginStepFromCommitted(editing::texts::kUndoEffects);
    EXPECT_EQ(doc.undoCaptions().size(), 5) << "four earlier steps and the new one";
    EXPECT_FALSE(doc.redoEnabled());
}

TEST_F(HistoryTest, AStepThatChangedNothingGivesWayToTheNext)
{
    applyFive();
    // Begun, then dropped (a preview cancelled, nothing merged): the picture is as before.
    doc.beginStepFromCommitted(editing::texts::kUndoEffects);
    // Puts the picture back as it was before the effects step, which therefore changed nothing.
    // The crop step takes its place: 5 + 1 = 6 captions, not 7.
    doc.RestoreCommittedPicture();
    doc.beginStepFromCommitted(editing::texts::kUndoCrop);
    EXPECT_EQ(doc.undoCaptions().size(), 6);
    EXPECT_EQ(doc.undoCaption(), editing::texts::kUndoCrop);
    doc.undo();
    EXPECT_EQ(doc.undoCaption(), kFiveSteps[4].caption) << "no undo that shows the same picture";
}

TEST_F(HistoryTest, RevertIsAStepAndOpeningDropsTheWholeHistory)
{
    applyFive();
    // Goes on top of the five steps instead of clearing them, so the first undo returns to
    // pictures[5] and the second goes on to pictures[4].
    doc.revertTo(photo);
    EXPECT_EQ(doc.undoCaption(), texts::kUndoRevert);
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), pictures[5]);
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), pictures[4]);

    // At this point four steps can be undone and two redone, so opening has to empty both sides.
    doc.openPicture(testsupport::samplePhoto(6, 4, 2), QStringLiteral("/photos/b.jpg"));
    EXPECT_FALSE(doc.undoEnabled());
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_TRUE(doc.undoCaptions().isEmpty());
    EXPECT_EQ(doc.memoryBytes(), doc.displayedPicture().sizeInBytes()) << "nothing of the old photo is held";
}

TEST_F(HistoryTest, BudgetOfNoBytesKeepsOneStep)
{
    applyFive();
    // Puts four steps on the undo side and one on the redo side before the budget shrinks; the
    // step kept is the one nearest the current picture.
    doc.undo();
    doc.setUndoBudget(0);
    EXPECT_FALSE(doc.undoEnabled()) << "the oldest go first: the undo side, then the farthest redo";
    EXPECT_EQ(doc.redoCaption(), PhotoDocument::redoCaptionFor(kFiveSteps[4].caption));
    doc.redo();
    EXPECT_EQ(doc.displayedPicture(), pictures[5]);
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), pictures[4]);
    EXPECT_FALSE(doc.undoEnabled());
}

// A 24-MP photo and ten steps: the oldest steps go so that the document stays within
// the photo plus its budget, and the newest steps stay undoable.
TEST(HistoryBudget, TwentyFourMegapixelsAndTenSteps)
{
    MemoryPhotoView view;
    PhotoDocument doc{view};
    QImage photo(6000, 4000, QImage::Format_RGB888);
    photo.fill(qRgb(90, 120, 150));
    // 6000 x 3 bytes a row, times 4000 rows, is 72,000,000 bytes. The budget is 314,572,800 bytes,
    // which holds four such pictures.
    const qint64 photoBytes = photo.sizeInBytes();
    constexpr qint64 kBudget = qint64(300) << 20;
    doc.setUndoBudget(kBudget);
    doc.openPicture(photo, QStringLiteral("/photos/big.jpg"));
    // Holding these copies keeps their pixel buffers alive, so an equal address below cannot come
    // from reused memory.
    std::vector<QImage> after;
    for (int i = 0; i < 10; ++i) {
        doc.applyImmediate(editing::texts::kUndoMonochrome, inverted);
        after.push_back(doc.displayedPicture());
        EXPECT_LE(doc.memoryBytes(), photoBytes + kBudget) << "after step " << i + 1;
    }
    const int kept = int(doc.undoCaptions().size());
    EXPECT_EQ(kept, int(kBudget / photoBytes)) << "as many steps as the budget holds";
    doc.undoSteps(kept);
    // With four steps kept, undo goes from after[9] to after[5]. Comparing addresses, not pixels,
    // proves that the history holds the same buffer.
    EXPECT_EQ(doc.displayedPicture().constBits(), after[size_t(9 - kept)].constBits()) << "pixels shared, not copied";
    EXPECT_FALSE(doc.undoEnabled());
    EXPECT_LE(doc.memoryBytes(), photoBytes + kBudget) << "the redo side counts too";
}

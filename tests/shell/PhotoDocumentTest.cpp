#include "shell/PhotoDocument.h"
#include "calendar/CalendarTexts.h"
#include "decoration/DecorationTexts.h"
#include "decoration/PageRules.h"
#include "editing/EditingTexts.h"
#include "shell/Modes.h"
#include "shell/ShellTexts.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"
#include "text/TextTexts.h"

#include <functional>
#include <gtest/gtest.h>

using namespace shell;

namespace {

QImage mirrored(const QImage &img)
{
    return img.mirrored(true, false);
}
QImage flippedV(const QImage &img)
{
    return img.mirrored(false, true);
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        photo = testsupport::samplePhoto(8, 6);
        doc.openPicture(photo, QStringLiteral("/photos/a.jpg"));
    }
    MemoryPhotoView view;
    PhotoDocument doc{view};
    QImage photo;
};

} // namespace

TEST_F(DocumentTest, OpenLeavesNothingToUndoOrSave)
{
    EXPECT_FALSE(doc.undoEnabled());
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_FALSE(doc.PictureModified());
    EXPECT_EQ(doc.CommittedPicture(), photo);
    EXPECT_EQ(doc.fileName(), QStringLiteral("/photos/a.jpg"));
}

TEST_F(DocumentTest, SnapshotsSharePixelsAndSurviveAnEditInPlace)
{
    // Open holds one picture: the committed one is the displayed one.
    EXPECT_EQ(doc.CommittedPicture().constBits(), doc.displayedPicture().constBits());
    // An operation that paints on its input in place must not reach the snapshots.
    doc.applyImmediate(editing::texts::kUndoMirror, [](const QImage &in) {
        QImage out = in;
        out.setPixel(0, 0, qRgb(1, 2, 3));
        return out;
    });
    EXPECT_EQ(doc.UndoPicture(), photo);
    EXPECT_EQ(doc.displayedPicture().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(doc.CommittedPicture(), doc.displayedPicture());
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), photo);
    EXPECT_EQ(doc.RedoPicture().pixel(0, 0), qRgb(1, 2, 3));
    // A preview painted into the view's picture leaves the committed one alone.
    QImage shown = doc.displayedPicture();
    shown.fill(Qt::red);
    doc.showPreview(shown);
    doc.RestoreCommittedPicture();
    EXPECT_EQ(doc.displayedPicture(), photo);
}

TEST_F(DocumentTest, MirrorUndoRedoCaptionsAndPictures)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    EXPECT_TRUE(doc.undoEnabled());
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_EQ(doc.undoCaption(), QStringLiteral("Отменить зеркальное отражение"));
    EXPECT_EQ(doc.displayedPicture(), mirrored(photo));
    EXPECT_EQ(doc.CommittedPicture(), mirrored(photo));

    doc.undo();
    EXPECT_FALSE(doc.undoEnabled());
    EXPECT_TRUE(doc.redoEnabled());
    EXPECT_EQ(doc.redoCaption(), QStringLiteral("Повторить зеркальное отражение"));
    EXPECT_EQ(doc.displayedPicture(), photo);
    EXPECT_EQ(doc.CommittedPicture(), photo);

    doc.redo();
    EXPECT_TRUE(doc.undoEnabled());
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_EQ(doc.undoCaption(), QStringLiteral("Отменить зеркальное отражение"));
    EXPECT_EQ(doc.displayedPicture(), mirrored(photo));
    EXPECT_EQ(doc.CommittedPicture(), mirrored(photo));
}

TEST_F(DocumentTest, DisabledRedoNamesNoAction)
{
    EXPECT_EQ(doc.redoCaption(), texts::kRedo);
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    doc.undo();
    EXPECT_EQ(doc.redoCaption(), QStringLiteral("Повторить зеркальное отражение"));
    doc.redo();
    EXPECT_EQ(doc.redoCaption(), texts::kRedo);
    doc.undo();
    doc.applyImmediate(editing::texts::kUndoFlip, flippedV); // a new step drops the redo
    EXPECT_EQ(doc.redoCaption(), texts::kRedo);
    doc.undo();
    EXPECT_EQ(doc.redoCaption(), QStringLiteral("Повторить вертикальное отражение"));
}

TEST_F(DocumentTest, OnlyOneLevelOfHistory)
{
    doc.setUndoBudget(0); // UndoMemoryMB=0: the one-step history this test pins
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    doc.applyImmediate(editing::texts::kUndoFlip, flippedV);
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), mirrored(photo));
    EXPECT_FALSE(doc.undoEnabled());
    doc.undo(); // disabled: nothing happens
    EXPECT_EQ(doc.displayedPicture(), mirrored(photo));
    EXPECT_EQ(doc.redoCaption(), QStringLiteral("Повторить вертикальное отражение"));
}

TEST_F(DocumentTest, NewStepAfterUndoDisablesRedo)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    doc.undo();
    doc.RestoreCommittedPicture();
    doc.beginStep(editing::texts::kUndoEffects);
    doc.changePicture(flippedV(doc.displayedPicture()));
    doc.CommitPicture();
    EXPECT_FALSE(doc.redoEnabled());
    EXPECT_EQ(doc.UndoPicture(), photo);
    doc.redo(); // disabled
    EXPECT_EQ(doc.displayedPicture(), flippedV(photo));
}

TEST_F(DocumentTest, UndoWithPreviewOnScreenRedoesThePreview)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    const QImage preview = testsupport::filled(8, 6, qRgb(10, 20, 30));
    view.setPicture(preview); // a page's preview, not committed
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), photo);
    doc.redo();
    EXPECT_EQ(doc.displayedPicture(), preview);
    EXPECT_EQ(doc.CommittedPicture(), preview);
}

TEST_F(DocumentTest, UndoDropsPreviewLayers)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    view.addLayer(testsupport::filled(2, 2, qRgb(255, 0, 0)));
    doc.undo();
    EXPECT_EQ(view.layerCount(), 1);
    EXPECT_EQ(doc.displayedPicture(), photo);
}

TEST_F(DocumentTest, CloseQuestionFollowsSaveAndEdit)
{
    EXPECT_FALSE(doc.needsSaveQuestion());
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    EXPECT_TRUE(doc.needsSaveQuestion());
    doc.saved();
    EXPECT_FALSE(doc.needsSaveQuestion()); // closing after saving asks nothing
    doc.applyImmediate(editing::texts::kUndoFlip, flippedV);
    EXPECT_TRUE(doc.needsSaveQuestion()); // edited after saving
    doc.undo();
    EXPECT_TRUE(doc.needsSaveQuestion());
}

TEST_F(DocumentTest, SaveAsRenamesTheDocumentButNotTheOpenedFile)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    EXPECT_EQ(doc.documentName(), QStringLiteral("/photos/a.jpg"));
    doc.savedAs(QStringLiteral("/out/b.png"));
    EXPECT_FALSE(doc.needsSaveQuestion());
    EXPECT_EQ(doc.documentName(), QStringLiteral("/out/b.png"));
    EXPECT_EQ(doc.fileName(), QStringLiteral("/photos/a.jpg")) << "revert still reloads the opened photo";
    doc.openPicture(photo, QStringLiteral("/photos/c.jpg"));
    EXPECT_EQ(doc.documentName(), QStringLiteral("/photos/c.jpg"));
}

TEST_F(DocumentTest, OpenQuestionCoversPreviewsAndLayers)
{
    const struct {
        const char *what;
        std::function<void(PhotoDocument &, MemoryPhotoView &)> make;
        bool asks;
    } cases[] = {
        {"freshly opened", [](PhotoDocument &, MemoryPhotoView &) {}, false},
        {"applied and committed",
         [](PhotoDocument &d, MemoryPhotoView &) { d.applyImmediate(editing::texts::kUndoMirror, mirrored); }, true},
        {"pixel preview", [](PhotoDocument &d, MemoryPhotoView &) { d.showPreview(mirrored(d.displayedPicture())); },
         true},
        {"preview equal to the photo",
         [](PhotoDocument &d, MemoryPhotoView &) { d.showPreview(d.displayedPicture().copy()); }, false},
        {"preview reset",
         [](PhotoDocument &d, MemoryPhotoView &) {
             d.showPreview(mirrored(d.displayedPicture()));
             d.RestoreCommittedPicture();
         },
         false},
        {"layers over the photo",
         [](PhotoDocument &, MemoryPhotoView &v) { v.addLayer(testsupport::filled(2, 2, qRgb(255, 0, 0))); }, true},
        {"layers cancelled",
         [](PhotoDocument &d, MemoryPhotoView &v) {
             v.addLayer(testsupport::filled(2, 2, qRgb(255, 0, 0)));
             d.removePreviews();
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPhotoView v;
        PhotoDocument d(v);
        d.openPicture(photo, QStringLiteral("/photos/a.jpg"));
        c.make(d, v);
        EXPECT_EQ(d.needsOpenQuestion(), c.asks);
    }
}

TEST_F(DocumentTest, RevertIsAnUndoableStep)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    doc.revertTo(photo);
    EXPECT_EQ(doc.undoCaption(), texts::kUndoRevert);
    EXPECT_EQ(doc.displayedPicture(), photo);
    EXPECT_EQ(doc.CommittedPicture(), photo);
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), mirrored(photo));
}

TEST_F(DocumentTest, LayerApplySnapshotsTheCommittedPicture)
{
    view.addLayer(testsupport::filled(4, 4, qRgb(0, 255, 0)));
    doc.disableHistory();
    EXPECT_FALSE(doc.undoEnabled());
    view.setPicture(testsupport::filled(8, 6, qRgb(1, 2, 3))); // merged result
    view.removePreviews();
    doc.beginStepFromCommitted(decoration::texts::kUndoDecoration);
    doc.CommitPicture();
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), photo);
}

TEST_F(DocumentTest, WorkspaceResultIsOneStepIn24Bits)
{
    QImage flat = testsupport::filled(8, 6, qRgb(200, 100, 50), QImage::Format_ARGB32);
    doc.takeWorkspaceResult(flat, text::texts::kUndoText);
    EXPECT_EQ(doc.displayedPicture().format(), QImage::Format_RGB888);
    EXPECT_EQ(doc.undoCaption(), text::texts::kUndoText);
    doc.undo();
    EXPECT_EQ(doc.displayedPicture(), photo);
}

TEST(CaptionRule, SwapsTheLeadingWordOnly)
{
    EXPECT_EQ(PhotoDocument::redoCaptionFor(QStringLiteral("Отменить монохромный эффект")),
              QStringLiteral("Повторить монохромный эффект"));
    EXPECT_EQ(PhotoDocument::undoCaptionFor(QStringLiteral("Повторить создание календаря")),
              QStringLiteral("Отменить создание календаря"));
    EXPECT_EQ(PhotoDocument::undoCaptionFor(PhotoDocument::redoCaptionFor(calendar::texts::kUndoCalendar)),
              calendar::texts::kUndoCalendar);
}

// --- mode switch --------------------------------------------------------------

TEST_F(DocumentTest, ModeSwitchDropsPreviewAndKeepsHistory)
{
    doc.applyImmediate(editing::texts::kUndoMirror, mirrored);
    view.setPicture(testsupport::filled(8, 6, qRgb(9, 9, 9))); // effects preview
    view.hasSelection = true;
    const QString hint = switchModeDocument(doc, ModeEdit);
    EXPECT_EQ(hint, QStringLiteral("Редактирование фотографии"));
    EXPECT_EQ(doc.displayedPicture(), mirrored(photo));
    EXPECT_TRUE(doc.undoEnabled());
    EXPECT_EQ(doc.undoCaption(), editing::texts::kUndoMirror);
    EXPECT_FALSE(view.hasSelection);
}

TEST(ModeSwitch, LeavingTemplatePageCommitsAnAppliedTemplateOnly)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(8, 6));
    shell::PhotoDocument &doc = env.doc;
    const auto leaveCardsPage = [&] {
        decoration::commitAppliedTemplate(env); // the card page's leave()
        switchModeDocument(doc, ModeEdit);
    };
    // Applied: the template was merged, one layer left.
    const QImage card = testsupport::filled(8, 6, qRgb(50, 60, 70));
    env.view.setPicture(card);
    doc.setTemplatePreviewActive(true);
    leaveCardsPage();
    EXPECT_EQ(doc.CommittedPicture(), card);
    EXPECT_FALSE(doc.TemplatePreviewActive());

    // Still previewing: three layers, discarded.
    env.stack.setPicture(env.stack.addLayer(), testsupport::filled(8, 6, qRgb(1, 1, 1)));
    env.stack.setPicture(env.stack.addLayer(), testsupport::filled(8, 6, qRgb(2, 2, 2)));
    env.view.mouseModeNone = false;
    leaveCardsPage();
    EXPECT_EQ(env.view.layerCount(), 1);
    EXPECT_TRUE(env.view.mouseModeNone);
    EXPECT_EQ(doc.displayedPicture(), card);
}

TEST(ModeSwitch, OpenModeHintNeedsAPhoto)
{
    MemoryPhotoView view;
    PhotoDocument doc{view};
    EXPECT_TRUE(switchModeDocument(doc, ModeOpen).isNull());
    doc.openPicture(testsupport::filled(6, 2, qRgb(0, 0, 0)), {});
    EXPECT_EQ(switchModeDocument(doc, ModeOpen), modes()[0].hint);
}

TEST(Modes, DeleteKeyOnlyRemovesDecorations)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(8, 6));
    EXPECT_FALSE(decoration::removeCurrentDecoration(env)); // only the photo
    env.stack.setPicture(env.stack.addLayer(), testsupport::filled(4, 4, qRgb(255, 0, 0)));
    EXPECT_TRUE(decoration::removeCurrentDecoration(env));
    EXPECT_EQ(env.stack.count(), 1);
}

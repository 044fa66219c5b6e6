// The mask, accentuation, border and decoration pages with their real widgets over
// the fake page environment and the shipped catalogue: buttons pressed by object
// name, the same operation as the command line, and the messages of bad input.
#include "decoration/Accent.h"
#include "decoration/Borders.h"
#include "decoration/DecorationTexts.h"
#include "decoration/FrameGenerator.h"
#include "decoration/ui/AccentPage.h"
#include "decoration/ui/BorderPage.h"
#include "decoration/ui/CardsPage.h"
#include "decoration/ui/ClipsPage.h"
#include "decoration/ui/FrameGeneratorPage.h"
#include "decoration/ui/MaskPage.h"
#include "decoration/ui/TexturesCat.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/FindChild.h"
#include "tests/support/TestImages.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace decoration;

namespace {

using testsupport::child;

// Points the catalogue at a folder of the test's own for the lifetime of the object.
class CatalogueAt {
public:
    explicit CatalogueAt(const QString &dir) { platform::setPathOverrides(dir, dir, dir); }
    ~CatalogueAt() { platform::setPathOverrides({}, {}, {}); }
};

void writeBroken(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\nbroken");
}

class ShapePagesTest : public ::testing::Test {
protected:
    void SetUp() override { env.open(photo); }
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::samplePhoto(400, 300, 6);
};

} // namespace

TEST_F(ShapePagesTest, MaskPageCutsThePhotoWithTheFirstMask)
{
    MaskPage page(env);
    page.windowShown();
    ASSERT_GT(page.MVM->count(), 0) << "the shipped masks";
    EXPECT_EQ(page.MVM->selectedIndex(), 0);
    child<QComboBox>(page, "MaskProc")->setCurrentIndex(1);
    child<QPushButton>(page, "sButton15")->click();
    EXPECT_NE(env.displayedPicture(), photo);
    EXPECT_EQ(env.displayedPicture().size(), photo.size());
    EXPECT_EQ(env.committedPicture(), photo);

    child<QPushButton>(page, "sButton18")->click();
    EXPECT_EQ(env.undoCaption(), texts::kUndoMask);
    EXPECT_EQ(env.committedPicture(), env.displayedPicture());
    EXPECT_NE(env.committedPicture(), photo);
    child<QPushButton>(page, "sButton35")->click();
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_TRUE(env.messages.isEmpty());
}

TEST_F(ShapePagesTest, MaskPageWithoutAReadableMaskSaysSoAndChangesNothing)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("mask-page-empty"));
    CatalogueAt at(dir);
    {
        MaskPage page(env);
        page.windowShown();
        child<QPushButton>(page, "sButton15")->click();
        ASSERT_EQ(env.messages, QStringList{texts::kNoMasks});
        EXPECT_EQ(env.displayedPicture(), photo);
    }
    writeBroken(dir + QStringLiteral("/Masks/bad.png"));
    env.messages.clear();
    MaskPage page(env);
    page.windowShown();
    ASSERT_EQ(page.MVM->count(), 1);
    child<QPushButton>(page, "sButton18")->click();
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(env.messages[0].startsWith(QStringLiteral("Маску не удалось прочитать.")))
        << env.messages[0].toStdString();
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_EQ(env.committedPicture(), photo);
    EXPECT_FALSE(env.undoEnabled());
}

TEST_F(ShapePagesTest, AccentPageShowsWhatTheOperationComputes)
{
    AccentPage page(env);
    EXPECT_TRUE(child<QRadioButton>(page, "AcCont")->isChecked()) << "the default mode";
    EXPECT_EQ(child<QSlider>(page, "AccWidth")->value(), 25);
    child<QComboBox>(page, "AcKind")->setCurrentIndex(10);
    child<QRadioButton>(page, "sRadioButton2")->setChecked(true);
    child<QSlider>(page, "AccWidth")->setValue(40);
    child<QPushButton>(page, "sButton14")->click();

    AccentParams p;
    p.kind = 10;
    p.width = 40;
    p.mode = AccentMode::Standard;
    EXPECT_EQ(env.displayedPicture(), accentuate(photo, p).picture);
    child<QPushButton>(page, "sButton34")->click();
    EXPECT_EQ(env.displayedPicture(), photo) << "cancel drops the preview";
    child<QPushButton>(page, "sButton16")->click();
    EXPECT_EQ(env.undoCaption(), texts::kUndoAccent);
    EXPECT_EQ(env.committedPicture(), accentuate(photo, p).picture);
}

TEST_F(ShapePagesTest, BorderPageSolidAndTexture)
{
    BorderPage page(env);
    auto *loadTe = child<QPushButton>(page, "LoadTe");
    EXPECT_FALSE(loadTe->isEnabled());
    const int fits = env.fits;
    child<QPushButton>(page, "sButton20")->click();
    ASSERT_EQ(env.displayedPicture().size(), QSize(460, 360));
    EXPECT_GT(env.fits, fits) << "the larger picture is fitted into the window";
    EXPECT_EQ(env.displayedPicture().pixel(5, 5), qRgb(155, 201, 247));
    EXPECT_EQ(env.displayedPicture().copy(30, 30, 400, 300), photo);

    child<QRadioButton>(page, "BRTexture")->setChecked(true);
    EXPECT_TRUE(loadTe->isEnabled());
    page.windowShown();
    TTexturesCat *cat = page.texturesCat();
    ASSERT_GT(cat->Grid->count(), 2) << "the shipped textures";
    cat->Grid->setSelectedIndex(2);
    cat->OK->click(); // OK previews at once
    const QImage texture = loadTexture(cat->Grid->selectedFileName()).convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(texture.isNull());
    EXPECT_EQ(env.displayedPicture().pixel(5, 5), texture.pixel(5, 5));
    EXPECT_EQ(env.displayedPicture().copy(30, 30, 400, 300), photo);
    EXPECT_EQ(env.committedPicture(), photo);

    child<QRadioButton>(page, "BRSolid")->setChecked(true);
    EXPECT_FALSE(loadTe->isEnabled());
}

TEST_F(ShapePagesTest, BorderPageTextureWithoutATextureSaysSo)
{
    CatalogueAt at(testsupport::scratchDir(QStringLiteral("border-page-empty")));
    BorderPage page(env);
    child<QRadioButton>(page, "BRTexture")->setChecked(true);
    child<QPushButton>(page, "sButton21")->click();
    EXPECT_EQ(env.messages, QStringList{texts::kNoTexture});
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_FALSE(env.undoEnabled());
}

TEST_F(ShapePagesTest, ClipsPageAddsTransparencyDeleteAndApply)
{
    ClipsPage page(env);
    page.windowShown();
    auto *groups = child<QComboBox>(page, "MaskGroups");
    ASSERT_GT(groups->count(), 0);
    EXPECT_EQ(groups->currentIndex(), 0);
    ASSERT_GT(page.MVC->count(), 1);

    auto *add = child<QPushButton>(page, "sButton22");
    add->click();
    page.MVC->setSelectedIndex(1);
    add->click();
    add->click();
    platform::LayeredCanvas &stack = env.layers();
    ASSERT_EQ(stack.count(), 4);
    EXPECT_EQ(stack.current(), 3);
    EXPECT_EQ(stack.layer(1).position(), QPoint(0, 0));
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::MoveResizeLayers);
    EXPECT_EQ(env.hints.last(), texts::kClipAdded);
    EXPECT_EQ(env.committedPicture(), photo);

    child<QSlider>(page, "ClipTR")->setValue(128);
    EXPECT_EQ(stack.layer(3).opacity, 127);
    EXPECT_EQ(stack.layer(2).opacity, 255);
    EXPECT_EQ(stack.layer(1).opacity, 255);

    EXPECT_TRUE(page.viewKeyPressed(Qt::Key_Delete));
    EXPECT_EQ(stack.count(), 3);

    const QImage expected = stack.flatten();
    child<QPushButton>(page, "sButton23")->click();
    EXPECT_EQ(env.committedPicture(), expected) << "applied and committed at once";
    EXPECT_EQ(env.undoCaption(), texts::kUndoClips);
    EXPECT_EQ(env.hints.last(), texts::kAppliedHint);
    EXPECT_TRUE(env.templatePreviewActive());
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST_F(ShapePagesTest, ClipsPageApplyWithoutADecorationAndAnUnreadableOne)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("clips-page-bad"));
    writeBroken(dir + QStringLiteral("/Decor/Разное/bad.png"));
    CatalogueAt at(dir);
    ClipsPage page(env);
    page.windowShown();
    child<QPushButton>(page, "sButton23")->click();
    EXPECT_EQ(env.messages, QStringList{texts::kNoClip});
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_TRUE(env.undoEnabled()) << "nothing applied, the step begun all the same";
    EXPECT_EQ(env.undoCaption(), texts::kUndoClips);

    // After a real step, "Применить" with nothing added takes the undo, which returns to
    // CommittedPicture.
    env.beginUndoableStep(QStringLiteral("Отменить зеркальное отражение"));
    env.changePicture(photo.mirrored(true, false));
    env.commitPicture();
    env.messages.clear();
    child<QPushButton>(page, "sButton23")->click();
    EXPECT_EQ(env.messages, QStringList{texts::kNoClip});
    EXPECT_EQ(env.undoCaption(), texts::kUndoClips);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo.mirrored(true, false));

    env.messages.clear();
    child<QPushButton>(page, "sButton22")->click();
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(env.messages[0].startsWith(QStringLiteral("Украшение не удалось прочитать.")));
    EXPECT_EQ(env.layers().count(), 1) << "nothing added";
}

namespace {

// The four pages whose "Просмотр" is the page's undoable step.
const struct {
    const char *page;
    std::function<page::ModePage *(page::PageEnvironment &)> make;
} kStepPreviewPages[] = {
    {"mask", [](page::PageEnvironment &e) { return new MaskPage(e); }},
    {"accent", [](page::PageEnvironment &e) { return new AccentPage(e); }},
    {"border", [](page::PageEnvironment &e) { return new BorderPage(e); }},
    {"frame generator", [](page::PageEnvironment &e) { return new FrameGeneratorPage(e); }},
};

} // namespace

// Apply a card, go to the page, preview (twice): the undo entry names the page's step,
// and the menu's undo and the page's "Отмена" both give the card back.
TEST_F(ShapePagesTest, UndoDuringAPreviewGivesTheAppliedCard)
{
    env.doc.setUndoBudget(0); // UndoMemoryMB=0: the one-step history this test pins
    const QString captions[] = {texts::kUndoMask, texts::kUndoAccent, texts::kUndoBorders, frametexts::kUndoCaption};
    int i = 0;
    for (const auto &c : kStepPreviewPages) {
        SCOPED_TRACE(c.page);
        env.open(photo);
        QImage card;
        {
            CardsPage cards(env);
            cards.windowShown();
            ASSERT_GT(cards.activeGrid()->count(), 0) << "the shipped cards";
            cards.activeGrid()->setSelectedIndex(0);
            cards.runPreview();
            cards.runApply();
            ASSERT_EQ(env.undoCaption(), texts::kUndoDecoration) << env.messages.join(QLatin1Char('\n')).toStdString();
            cards.leave();
            env.restoreCommittedPicture();
            card = env.committedPicture();
        }
        ASSERT_NE(card, photo);
        std::unique_ptr<page::ModePage> p(c.make(env));
        EXPECT_EQ(p->stepCaption(), captions[i++]);
        p->windowShown();
        p->enter();
        const std::function<void()> cancels[] = {[&] { env.undo(); }, [&] { p->runCancel(); }};
        for (const auto &cancel : cancels) {
            p->runPreview();
            EXPECT_TRUE(env.undoEnabled());
            EXPECT_EQ(env.undoCaption(), p->stepCaption());
            EXPECT_NE(env.displayedPicture(), card);
            p->runPreview(); // a new preview replaces the first within its step
            EXPECT_EQ(env.committedPicture(), card);
            cancel();
            EXPECT_EQ(env.displayedPicture(), card);
            EXPECT_EQ(env.committedPicture(), card);
            EXPECT_FALSE(env.undoEnabled()) << "the card's step went with the first preview";
        }
        EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join(QLatin1Char('\n')).toStdString();
        env.messages.clear();
    }
}

// A preview dropped by the mode switch leaves its step: "Отмена" then returns to the
// picture committed before the preview, the one applied on the page.
TEST_F(ShapePagesTest, CancelAfterTheSwitchDroppedThePreviewReturnsToTheApplied)
{
    env.doc.setUndoBudget(0); // UndoMemoryMB=0: the one-step history this test pins
    for (const auto &c : kStepPreviewPages) {
        SCOPED_TRACE(c.page);
        env.open(photo);
        std::unique_ptr<page::ModePage> p(c.make(env));
        p->windowShown();
        p->runApply();
        const QImage applied = env.committedPicture();
        ASSERT_NE(applied, photo) << env.messages.join(QLatin1Char('\n')).toStdString();
        p->runPreview();
        // The switch: leave(), then CommittedPicture is shown again; later the page is entered anew.
        p->leave();
        env.restoreCommittedPicture();
        p->enter();
        p->runCancel();
        EXPECT_EQ(env.displayedPicture(), applied);
        EXPECT_FALSE(env.undoEnabled());
    }
}

// The card, frame-template, collage and frame-generator pages over the fake page
// environment and a small catalogue of their own: the grids as tabled, the preview
// layers, apply and cancel, and the rule of leaving.
#include "decoration/DecorationTexts.h"
#include "decoration/FrameGenerator.h"
#include "decoration/ui/CardsPage.h"
#include "decoration/ui/CatalogueGrids.h"
#include "decoration/ui/CollagePage.h"
#include "decoration/ui/FrameGeneratorPage.h"
#include "decoration/ui/FramesPage.h"
#include "page/ui/RowTabs.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/FindChild.h"
#include "tests/support/TestImages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace decoration;
using testsupport::filled;

namespace {

void savePng(const QImage &img, const QString &path)
{
    ASSERT_TRUE(testsupport::writeExactPicture(img, path)) << path.toStdString();
}

// A template of one colour with a window (mask red 0) in `window`.
void makeTemplate(const QString &file, QSize size, QRgb color, QRect window, QString maskFile = {})
{
    savePng(filled(size.width(), size.height(), color), file);
    QImage mask = filled(size.width(), size.height(), qRgb(255, 255, 255));
    {
        QPainter p(&mask);
        p.fillRect(window, Qt::black);
    }
    savePng(mask, maskFile.isEmpty() ? file + QStringLiteral(".jpeg") : maskFile);
}

// A catalogue of its own beside "the executable" for one test.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::scratchDir(QStringLiteral("template-pages"));
        const QString cards = root + QStringLiteral("/Cards/");
        makeTemplate(cards + QStringLiteral("Дни рождения/a.jpg"), {600, 800}, qRgb(0, 128, 0), {60, 80, 480, 640});
        makeTemplate(cards + QStringLiteral("Универсальные/red.jpg"), {600, 800}, qRgb(200, 0, 0), {60, 80, 480, 640});
        makeTemplate(cards + QStringLiteral("Универсальные/blue.jpg"), {400, 300}, qRgb(0, 0, 200), {40, 30, 320, 240});
        QDir().mkpath(cards + QStringLiteral("xy")); // too short for a group
        makeTemplate(root + QStringLiteral("/TempFrames/Классические/wide.jpg"), {1000, 700}, qRgb(120, 90, 30),
                     {100, 100, 800, 500});
        makeTemplate(root + QStringLiteral("/TempFrames/Детские/kid1.jpg"), {500, 400}, qRgb(250, 150, 200),
                     {50, 50, 400, 300});
        makeTemplate(root + QStringLiteral("/TempFrames/Детские/kid2.jpg"), {500, 400}, qRgb(250, 150, 200),
                     {50, 50, 400, 300});
        makeTemplate(root + QStringLiteral("/Custom/k.jpg"), {640, 480}, qRgb(230, 210, 170), {100, 50, 400, 300},
                     root + QStringLiteral("/Custom/InMask/k.jpg"));
        QFile ini(root + QStringLiteral("/Custom/k.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Frame]\r\nx0=100\r\ny0=50\r\nx1=400\r\ny1=300\r\n");
        ini.close();
        QImage tile = filled(20, 20, qRgb(0, 0, 255));
        for (int x = 0; x < 20; ++x)
            tile.setPixel(x, 0, qRgb(255, 0, 0));
        savePng(tile, root + QStringLiteral("/SFrames/t.bmp"));
        platform::setPathOverrides(root, root, root);
    }
    void TearDown() override { platform::setPathOverrides({}, {}, {}); }

    QString root;
    testsupport::FakePageEnvironment env;
};

using testsupport::child;

} // namespace

TEST(CatalogueGrids, LooksAsTabled)
{
    const struct {
        CatalogueGrid grid;
        QSize cell;
        int h, v;
    } cases[] = {
        {CatalogueGrid::CardGroup, {130, 125}, 4, 4}, {CatalogueGrid::MV1, {130, 110}, 15, 4},
        {CatalogueGrid::BFrames, {50, 52}, 6, 4},     {CatalogueGrid::MV, {130, 120}, 15, 4},
        {CatalogueGrid::MVM, {90, 90}, 7, 9},         {CatalogueGrid::MVC, {90, 90}, 7, 9},
        {CatalogueGrid::Textures, {70, 70}, 4, 4},
    };
    for (const auto &c : cases) {
        std::unique_ptr<platform::ThumbnailGrid> g(makeCatalogueGrid(c.grid, nullptr));
        EXPECT_EQ(g->cellSize(), c.cell) << int(c.grid);
        EXPECT_EQ(g->horizontalBorder(), c.h) << int(c.grid);
        EXPECT_EQ(g->verticalBorder(), c.v) << int(c.grid);
        EXPECT_EQ(g->backgroundColor(), QColor(Qt::white));
        EXPECT_EQ(g->selectionColor(), QColor(Qt::red));
        EXPECT_EQ(g->objectName(), catalogueGridLook(c.grid).objectName);
    }
    EXPECT_EQ(catalogueGridLook(CatalogueGrid::MV1).objectName, QStringLiteral("MV1"));
    std::unique_ptr<platform::ThumbnailGrid> mv1(makeCatalogueGrid(CatalogueGrid::MV1, nullptr));
    EXPECT_EQ(mv1->selectionWidth(), 3);
}

TEST(CatalogueGrids, FillListsReadablePicturesAndSelectsTheFirst)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("grid-fill"));
    QFile txt(dir + QStringLiteral("/readme.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("not a picture");
    txt.close();
    savePng(filled(8, 8, 0xff00ff00), dir + QStringLiteral("/Star.PNG"));
    platform::ThumbnailGrid grid;
    EXPECT_EQ(FillThumbnailGrid(grid, {dir}, {QStringLiteral("*.*")}), 1);
    EXPECT_EQ(grid.selectedIndex(), 0);
    EXPECT_EQ(FillThumbnailGrid(grid, {dir + QStringLiteral("/missing")}, {QStringLiteral("*.*")}), 0);
    EXPECT_EQ(grid.selectedIndex(), -1);
}

TEST_F(PagesTest, CardPageHasATabPerGroupAndOpensOnUniversal)
{
    CardsPage page(env);
    page.windowShown();
    page::RowTabs *tabs = child<page::RowTabs>(page, "TabCards");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Дни рождения"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Универсальные"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    platform::ThumbnailGrid *im1 = child<platform::ThumbnailGrid>(page, "Im1");
    ASSERT_TRUE(im1);
    EXPECT_EQ(im1, page.activeGrid());
    EXPECT_EQ(im1->count(), 2); // the masks are no cards
    EXPECT_EQ(im1->selectedIndex(), 0);
    EXPECT_EQ(im1->cellSize(), QSize(130, 125));
    EXPECT_EQ(QFileInfo(page.selectedTemplate()).fileName(), QStringLiteral("blue.jpg"));
    EXPECT_TRUE(child<QWidget>(page, "CardsPanel"));
    EXPECT_FALSE(page.findChild<QComboBox *>()) << "the groups are tabs, not a list";

    // A click on a header opens its group's grid, and the chosen card is from it.
    QList<QToolButton *> headers = tabs->findChildren<QToolButton *>();
    ASSERT_EQ(headers.size(), 2);
    EXPECT_TRUE(headers[1]->isChecked());
    headers[0]->click();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(page.activeGrid(), child<platform::ThumbnailGrid>(page, "Im0"));
    EXPECT_EQ(QFileInfo(page.selectedTemplate()).fileName(), QStringLiteral("a.jpg"));

    // A re-read keeps the group shown and lists a group added meanwhile.
    QDir().mkpath(root + QStringLiteral("/Cards/Свадьба"));
    page.rereadCatalogue();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Свадьба"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Универсальные"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(page.activeGrid(), child<platform::ThumbnailGrid>(page, "Im0"));
    EXPECT_EQ(page.activeGrid()->count(), 1);
    EXPECT_EQ(tabs->findChildren<QToolButton *>().size(), 3);
}

TEST_F(PagesTest, CardPreviewApplyAndLeaving)
{
    const QImage photo = testsupport::samplePhoto(150, 100, 3); // rp = 1.5
    env.open(photo);
    CardsPage page(env);
    page.windowShown();
    platform::ThumbnailGrid *grid = page.activeGrid();
    grid->setSelectedIndex(1); // red.jpg, 600 × 800

    child<QPushButton>(page, "SeCard")->click();
    ASSERT_EQ(env.stack.count(), 3) << env.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(env.stack.background().picture.size(), QSize(600, 800));
    EXPECT_EQ(env.stack.layer(kPhotoLayer).rect(), QRect(30, 220, 540, 360));
    EXPECT_EQ(env.stack.layer(kTemplateLayer).opacity, 200);
    EXPECT_EQ(env.stack.current(), kPhotoLayer);
    EXPECT_EQ(env.hints.last(), texts::kCardHint);
    EXPECT_TRUE(env.templatePreviewActive());
    EXPECT_FALSE(env.undoEnabled());
    EXPECT_TRUE(env.keepProportions);
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::MoveResizeLayers);
    EXPECT_EQ(env.committedPicture(), photo);

    // A second card replaces the first; the photo is placed afresh.
    env.stack.layer(kPhotoLayer).setPosition(QPoint(5, 5));
    grid->setSelectedIndex(0); // blue.jpg, 400 × 300
    emit grid->doubleClicked(0);
    ASSERT_EQ(env.stack.count(), 3);
    EXPECT_EQ(env.stack.background().picture.size(), QSize(400, 300));
    EXPECT_EQ(env.stack.layer(kPhotoLayer).rect(), QRect(20, 30, 360, 240));
    EXPECT_EQ(env.committedPicture(), photo);

    child<QPushButton>(page, "sButton1")->click();
    EXPECT_EQ(env.stack.count(), 1);
    EXPECT_EQ(env.displayedPicture().size(), QSize(400, 300));
    EXPECT_EQ(env.displayedPicture().pixel(5, 5), qRgb(0, 0, 200)); // the card, opaque
    EXPECT_EQ(env.undoCaption(), texts::kUndoDecoration);
    EXPECT_EQ(env.hints.last(), texts::kAppliedHint);
    EXPECT_EQ(env.committedPicture(), photo) << "committed only when leaving";

    page.leave();
    EXPECT_EQ(env.committedPicture().size(), QSize(400, 300));
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST_F(PagesTest, ApplyWithoutPreviewAndCancel)
{
    const QImage photo = testsupport::samplePhoto(150, 100, 4);
    env.open(photo);
    CardsPage page(env);
    page.runApply();
    EXPECT_EQ(env.messages, QStringList{texts::kChooseTemplate});
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_TRUE(env.undoEnabled()) << "nothing applied, the step begun all the same";
    EXPECT_EQ(env.undoCaption(), texts::kUndoDecoration);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);

    page.runPreview();
    ASSERT_EQ(env.stack.count(), 3);
    child<QPushButton>(page, "sButton2")->click();
    EXPECT_EQ(env.stack.count(), 1);
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::None);

    // Leaving with a preview open keeps the photo: the switch drops the layers.
    page.runPreview();
    page.leave();
    EXPECT_EQ(env.committedPicture(), photo);
}

TEST_F(PagesTest, CardWithoutMaskIsRefusedNamingTheMask)
{
    QFile::remove(root + QStringLiteral("/Cards/Универсальные/blue.jpg.jpeg"));
    const QImage photo = testsupport::samplePhoto(150, 100, 4);
    env.open(photo);
    CardsPage page(env);
    page.runPreview();
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(env.messages[0].contains(QStringLiteral("blue.jpg.jpeg"))) << env.messages[0].toStdString();
    EXPECT_EQ(env.stack.count(), 1);
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST_F(PagesTest, FramesKindRefillsTheGridAndPortFrameTurnsTheFrame)
{
    const QImage photo = testsupport::samplePhoto(60, 90, 2);
    env.open(photo);
    FramesPage page(env);
    page.windowShown();
    QComboBox *kind = child<QComboBox>(page, "FramesKind");
    ASSERT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->currentText(), QStringLiteral("Детские"));
    EXPECT_EQ(page.MV1->count(), 2);

    // A frame added to the shown group appears when the group is chosen again.
    makeTemplate(root + QStringLiteral("/TempFrames/Детские/kid3.jpg"), {500, 400}, qRgb(250, 150, 200),
                 {50, 50, 400, 300});
    emit kind->activated(0);
    EXPECT_EQ(page.MV1->count(), 3);

    page.MV1->setSelectedIndex(1);
    kind->setCurrentIndex(1);
    EXPECT_EQ(page.MV1->count(), 1);
    EXPECT_EQ(page.MV1->selectedIndex(), 0);
    EXPECT_EQ(QFileInfo(page.selectedTemplate()).fileName(), QStringLiteral("wide.jpg"));

    child<QCheckBox>(page, "PortFrame")->setChecked(true);
    child<QPushButton>(page, "sButton10")->click();
    ASSERT_EQ(env.stack.count(), 3);
    EXPECT_EQ(env.stack.background().picture.size(), QSize(700, 1000));
    EXPECT_EQ(env.stack.layer(kPhotoLayer).rect(), QRect(50, 50, 600, 900));
    EXPECT_EQ(env.hints.last(), texts::kFrameTemplateHint);
    child<QPushButton>(page, "sButton11")->click();
    EXPECT_EQ(env.displayedPicture().size(), QSize(700, 1000));
    child<QPushButton>(page, "sButton13")->click();
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST_F(PagesTest, CollagePreviewLeavesTheCommittedPictureFlagAndHistoryAlone)
{
    const QImage photo = testsupport::samplePhoto(160, 90, 6);
    env.open(photo);
    const QString earlier = QStringLiteral("Отменить поворот");
    env.beginUndoableStep(earlier);
    env.commitPicture();
    CollagePage page(env);
    child<QPushButton>(page, "sButton17")->click();
    ASSERT_EQ(env.stack.count(), 3) << env.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(env.undoEnabled());
    EXPECT_EQ(env.undoCaption(), earlier);
    EXPECT_EQ(env.stack.layer(kPhotoLayer).rect(), QRect(34, 50, 533, 300));
    EXPECT_EQ(env.stack.background().picture.size(), QSize(640, 480));
    EXPECT_FALSE(env.templatePreviewActive());
    EXPECT_EQ(env.committedPicture(), photo);
    EXPECT_EQ(env.hints.last(), texts::kCollageHint);
    child<QPushButton>(page, "sButton28")->click();
    EXPECT_EQ(env.displayedPicture().size(), QSize(640, 480));
    EXPECT_EQ(env.undoCaption(), texts::kUndoDecoration);
    page.leave();
    EXPECT_EQ(env.committedPicture().size(), QSize(640, 480));
}

TEST_F(PagesTest, FrameGeneratorControlsAndSteps)
{
    env.settings[QStringLiteral("SaveProp")] = QStringLiteral("No");
    const QImage photo = testsupport::samplePhoto(100, 60, 7);
    env.open(photo);
    FrameGeneratorPage page(env);
    page.windowShown();
    QSlider *width = child<QSlider>(page, "FWid");
    EXPECT_EQ(width->minimum(), 1);
    EXPECT_EQ(width->maximum(), 25);
    EXPECT_EQ(width->value(), 7);
    QCheckBox *keep = child<QCheckBox>(page, "SaveProp");
    QCheckBox *shadow = child<QCheckBox>(page, "AdShad");
    EXPECT_FALSE(keep->isChecked());
    EXPECT_TRUE(shadow->isEnabled());
    keep->click();
    EXPECT_FALSE(shadow->isEnabled());
    shadow->setChecked(true);
    EXPECT_FALSE(page.frameSettings().innerShadow) << "no effect while SaveProp is on";
    keep->click();
    EXPECT_EQ(page.BFrames->count(), 1);
    EXPECT_EQ(page.BFrames->cellSize(), QSize(50, 52));

    emit page.BFrames->doubleClicked(0);
    EXPECT_EQ(env.hints.value(env.hints.size() - 2), frametexts::kGeneratingHint);
    EXPECT_EQ(env.hints.last(), frametexts::kChooseHint);
    EXPECT_EQ(env.displayedPicture().size(), QSize(114, 74));        // t = 7
    EXPECT_EQ(env.displayedPicture().pixel(50, 0), qRgb(255, 0, 0)); // the tile's top row outside
    EXPECT_EQ(env.committedPicture(), photo);

    child<QPushButton>(page, "sButton33")->click(); // drops the preview
    EXPECT_EQ(env.displayedPicture(), photo);
    child<QPushButton>(page, "sButton9")->click();
    EXPECT_EQ(env.committedPicture().size(), QSize(114, 74));
    EXPECT_EQ(env.undoCaption(), frametexts::kUndoCaption);
    child<QPushButton>(page, "sButton33")->click(); // undoes the applied frame
    EXPECT_EQ(env.displayedPicture(), photo);

    page.saveSettings();
    EXPECT_EQ(env.settings[QStringLiteral("SaveProp")], QStringLiteral("No"));

    // No tile: a message, nothing changes.
    page.BFrames->clear();
    env.messages.clear();
    page.runPreview();
    EXPECT_EQ(env.messages, QStringList{frametexts::kNoTile});
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST(EmptyCatalogue, PagesWithoutTheirFoldersShowEmptyGridsAndSayWhatIsMissing)
{
    const QString root = testsupport::scratchDir(QStringLiteral("template-pages-empty"));
    platform::setPathOverrides(root, root, root);
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::samplePhoto(40, 30, 1);
    env.open(photo);
    {
        CardsPage cards(env);
        FramesPage frames(env);
        CollagePage collages(env);
        for (TemplatePage *p : std::initializer_list<TemplatePage *>{&cards, &frames, &collages}) {
            p->windowShown();
            env.messages.clear();
            p->runPreview();
            EXPECT_EQ(env.messages, QStringList{texts::kChooseTemplate});
            EXPECT_EQ(env.stack.count(), 1);
            EXPECT_EQ(env.displayedPicture(), photo);
        }
        EXPECT_EQ(cards.TabCards->count(), 0);
        EXPECT_EQ(frames.FramesKind->count(), 0);
        EXPECT_EQ(frames.FramesKind->currentIndex(), -1);
        EXPECT_EQ(frames.MV1->count(), 0);
    }
    // Frames without groups: the grid lists those lying in "TempFrames" itself.
    makeTemplate(root + QStringLiteral("/TempFrames/loose.jpg"), {100, 70}, qRgb(90, 60, 20), {10, 10, 80, 50});
    FramesPage frames(env);
    frames.windowShown();
    EXPECT_EQ(frames.FramesKind->count(), 0);
    EXPECT_EQ(frames.MV1->count(), 1);
    frames.runPreview();
    EXPECT_EQ(env.stack.count(), 3);
    platform::setPathOverrides({}, {}, {});
}

// The Edit and Effects pages with their real widgets over the fake page
// environment: controls by object name, previews, apply, reset and tabs.
#include "editing/ui/EditPage.h"
#include "editing/Controls.h"
#include "editing/EditingTexts.h"
#include "editing/Effects.h"
#include "editing/ui/EffectsPage.h"
#include "page/ui/RowTabs.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/raster/Color.h"
#include "platform/widgets/LayeredImageView.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace editing;

namespace {

struct EditFixture : ::testing::Test {
    testsupport::FakePageEnvironment env;
    QImage photo = testsupport::samplePhoto(1000, 600, 9);
    std::unique_ptr<EditPage> page;

    void SetUp() override
    {
        env.open(photo);
        page = std::make_unique<EditPage>(env);
        page->enter();
    }
};

void releaseMouseOver(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

} // namespace

TEST_F(EditFixture, EverySliderHasItsRangeAndStartsAtZero)
{
    for (const ControlRange &r : {controls::EBrid, controls::ECont, controls::ESat, controls::EHue, controls::ELight,
                                  controls::ERed, controls::EGreen, controls::EBlue, controls::ALV}) {
        auto *s = page->findChild<QSlider *>(QString::fromUtf8(r.name));
        ASSERT_TRUE(s) << r.name;
        EXPECT_EQ(s->minimum(), r.min) << r.name;
        EXPECT_EQ(s->maximum(), r.max) << r.name;
        EXPECT_EQ(s->value(), 0) << r.name;
    }
    ASSERT_EQ(page->EditPanel->count(), 5);
    EXPECT_EQ(page->EditPanel->tabText(4), texts::kTabCrop);
    EXPECT_EQ(page->Props->count(), 8);
    EXPECT_EQ(page->Props->currentText(), QStringLiteral("Свободные"));
    EXPECT_FALSE(page->AsPort->isChecked());
    EXPECT_EQ(page->sBitBtn1->text(), QStringLiteral(" 90 влево  "));
    EXPECT_EQ(page->sBitBtn2->text(), QStringLiteral("90  вправо"));
}

TEST_F(EditFixture, ColourSlidersLineUpBetweenTheirCaptions)
{
    // The captions at the ends differ in length ("Голубой", "Пурпурный", "Жёлтый").
    page->resize(320, 600);
    page->EditPanel->setCurrentIndex(int(EditTab::Colors));
    page->show();
    QApplication::processEvents();
    const QRect red = page->ERed->geometry();
    for (QSlider *s : {page->EGreen, page->EBlue}) {
        EXPECT_EQ(s->geometry().left(), red.left()) << s->objectName().toStdString();
        EXPECT_EQ(s->geometry().width(), red.width()) << s->objectName().toStdString();
    }
    EXPECT_GT(red.width(), 80);
}

TEST_F(EditFixture, MouseReleaseOverASliderPreviewsAndKeysDoNot)
{
    page->EBrid->setValue(50);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(page->EBrid, &key);
    QApplication::processEvents();
    EXPECT_EQ(env.displayedPicture(), photo) << "keyboard moves do not preview";

    releaseMouseOver(page->EBrid);
    const QImage expected = platform::raster::brightnessContrastSaturation(photo, {page->EBrid->value(), 0, 0});
    EXPECT_EQ(env.displayedPicture(), expected);
    EXPECT_EQ(env.committedPicture(), photo);
    EXPECT_FALSE(env.undoEnabled());
}

TEST_F(EditFixture, ChangingTheTabDiscardsThePreviewAndResetsTheSliders)
{
    page->EBrid->setValue(50);
    page->preview();
    ASSERT_NE(env.displayedPicture(), photo);
    page->EditPanel->setCurrentIndex(1);
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_EQ(page->EBrid->value(), 0);
    page->runApply();
    EXPECT_EQ(env.committedPicture(), photo) << "only the active tab is ever applied";
}

TEST_F(EditFixture, ApplyWithEverySliderAtZeroStillRecordsAStep)
{
    page->sButton29->click();
    EXPECT_TRUE(env.undoEnabled());
    EXPECT_EQ(env.undoCaption(), texts::kUndoEdit);
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST_F(EditFixture, QuarterTurnLeftThenApply)
{
    page->EditPanel->setCurrentIndex(3);
    page->sBitBtn1->click();
    EXPECT_EQ(page->ALV->value(), -90);
    EXPECT_EQ(page->Angle->text(), QStringLiteral("-90"));
    EXPECT_EQ(env.displayedPicture().size(), QSize(600, 1000)) << "the quarter turn previews";
    page->sButton29->click();
    const QImage turned = env.committedPicture();
    ASSERT_EQ(turned.size(), QSize(600, 1000));
    EXPECT_EQ(turned.pixel(0, 999), photo.pixel(0, 0));
    EXPECT_EQ(page->ALV->value(), 0);
    EXPECT_EQ(env.undoCaption(), texts::kUndoEdit);
}

TEST_F(EditFixture, AngleFieldAndSliderFollowEachOther)
{
    page->EditPanel->setCurrentIndex(3);
    page->ALV->setValue(33);
    EXPECT_EQ(page->Angle->text(), QStringLiteral("33"));
    page->Angle->setText(QStringLiteral("-45"));
    emit page->Angle->textEdited(page->Angle->text());
    EXPECT_EQ(page->ALV->value(), -45);
    page->Angle->setText(QStringLiteral("abc"));
    emit page->Angle->textEdited(page->Angle->text());
    EXPECT_EQ(page->ALV->value(), 0);
    EXPECT_EQ(page->Angle->text(), QStringLiteral("abc")) << "the typed text is not rewritten";
    page->Angle->setText(QStringLiteral("500"));
    emit page->Angle->textEdited(page->Angle->text());
    EXPECT_EQ(page->ALV->value(), 180);
    EXPECT_EQ(page->Angle->text(), QStringLiteral("500"));
    emit page->Angle->editingFinished();
    EXPECT_EQ(page->Angle->text(), QStringLiteral("180")) << "leaving the box shows the bound the slider holds";
    EXPECT_EQ(page->ALV->value(), 180);
    page->Angle->setText(QStringLiteral("-99999999999999"));
    emit page->Angle->textEdited(page->Angle->text());
    EXPECT_EQ(page->ALV->value(), -180) << "more digits than an integer holds still mean the far end";
    emit page->Angle->editingFinished();
    EXPECT_EQ(page->Angle->text(), QStringLiteral("-180"));
}

TEST_F(EditFixture, CropTabSelectsTheInsetAndCropsAsOneStep)
{
    page->EditPanel->setCurrentIndex(4);
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::Select);
    EXPECT_EQ(page->cropSelection(), QRect(QPoint(50, 50), QPoint(949, 549)));
    EXPECT_EQ(page->stepCaption(), texts::kUndoCrop);
    page->Props->setCurrentIndex(4); // 10 x 15 reshapes it at once: the largest 3:2, centred on the inset
    EXPECT_EQ(page->cropSelection(), QRect(50, 0, 900, 600));

    page->sButton29->click();
    EXPECT_EQ(env.committedPicture(), photo.copy(50, 0, 900, 600));
    EXPECT_EQ(env.undoCaption(), texts::kUndoCrop);
    EXPECT_TRUE(page->cropSelection().isEmpty());
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::None);

    // Again with no selection: a step all the same, the picture unchanged.
    const QImage cropped = env.committedPicture();
    page->sButton29->click();
    EXPECT_EQ(env.undoCaption(), texts::kUndoCrop);
    EXPECT_EQ(env.committedPicture(), cropped);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), cropped);
}

TEST_F(EditFixture, UndoAfterACropGivesTheWholePhotoBack)
{
    page->EditPanel->setCurrentIndex(4);
    page->runApply();
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST_F(EditFixture, EnteringTheModeShowsTheFirstTabWithSlidersAtZero)
{
    page->EditPanel->setCurrentIndex(2);
    page->ERed->setValue(20);
    page->preview();
    page->enter();
    EXPECT_EQ(page->EditPanel->currentIndex(), 0);
    EXPECT_EQ(page->ERed->value(), 0);
    EXPECT_EQ(env.displayedPicture(), photo);
}

// --- Effects page ------------------------------------------------------------------------

namespace {

struct EffectsFixture : ::testing::Test {
    testsupport::FakePageEnvironment env;
    QImage photo = testsupport::samplePhoto(320, 200, 11);
    std::unique_ptr<EffectsPage> page;

    void SetUp() override
    {
        env.open(photo);
        page = std::make_unique<EffectsPage>(env);
        page->enter();
    }
};

} // namespace

TEST_F(EffectsFixture, ControlsHaveTheirRangesAndStartValues)
{
    for (const ControlRange &r : {controls::SepSat, controls::CHue, controls::Liq, controls::CSat, controls::WAmp,
                                  controls::WLen, controls::WPhase, controls::AkvaSize, controls::AquaSharp,
                                  controls::AquaSat, controls::ColCount, controls::MosEl, controls::MosCont}) {
        auto *s = page->findChild<QSlider *>(QString::fromUtf8(r.name));
        ASSERT_TRUE(s) << r.name;
        EXPECT_EQ(s->minimum(), r.min) << r.name;
        EXPECT_EQ(s->maximum(), r.max) << r.name;
        EXPECT_EQ(s->value(), r.start) << r.name;
    }
    EXPECT_EQ(page->Effecty->count(), kEffectTabCount);
    EXPECT_EQ(page->Effecty->currentIndex(), 0);
    EXPECT_TRUE(page->sRadioButton1->isChecked());
    EXPECT_TRUE(page->MosSe->isChecked());
    EXPECT_TRUE(page->MosAA->isChecked());
    EXPECT_FALSE(page->MosAA->isVisibleTo(page.get()));
    EXPECT_FALSE(page->Carap->isChecked());
    EXPECT_FALSE(page->Toner->isChecked());
    EXPECT_EQ(page->params().TonColor, qRgb(192, 192, 192));
    EXPECT_TRUE(page->sButton8->font().bold());
}

TEST_F(EffectsFixture, EachPreviewStartsAgainFromCommittedPicture)
{
    page->Effecty->setCurrentIndex(1);
    page->CHue->setValue(10);
    page->sButton6->click();
    page->CHue->setValue(250);
    page->sButton6->click();
    EXPECT_EQ(env.displayedPicture(), platform::raster::colorize(photo, {250, 50, 1.0}));
    EXPECT_EQ(env.committedPicture(), photo);
    page->sButton7->click();
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_FALSE(env.undoEnabled());
}

TEST_F(EffectsFixture, TwoEffectsCombineAndOneUndoRemovesTheSecond)
{
    page->Effecty->setCurrentIndex(int(EffectTab::Colorize));
    page->sButton8->click();
    const QImage colorized = env.committedPicture();
    EXPECT_EQ(colorized, platform::raster::colorize(photo, {180, 50, 1.0}));
    page->Effecty->setCurrentIndex(int(EffectTab::Waves));
    page->sButton8->click();
    EffectParams waves;
    waves.tab = EffectTab::Waves;
    EXPECT_EQ(env.committedPicture(), applyEffect(colorized, waves));
    EXPECT_EQ(env.undoCaption(), texts::kUndoEffects);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), colorized);
}

TEST_F(EffectsFixture, PageReadsItsControlsIntoTheParameters)
{
    page->Litos->setChecked(true);
    page->MosR->setChecked(true);
    page->Toner->setChecked(true);
    page->setTonColor(qRgb(10, 20, 30));
    page->Effecty->setCurrentIndex(5);
    const EffectParams p = page->params();
    EXPECT_EQ(p.tab, EffectTab::Mosaic);
    EXPECT_EQ(p.lithography, Lithography::Litho);
    EXPECT_EQ(p.MosShape, 2);
    EXPECT_TRUE(p.Toner);
    EXPECT_EQ(p.TonColor, qRgb(10, 20, 30));
    page->OldNews->setChecked(true);
    EXPECT_FALSE(page->Litos->isChecked()) << "litho and newspaper exclude each other";
}

// --- with a real view ---------------------------------------------------------------------

namespace {

// The fake environment with a real photo view, for the crop tab's selection.
class ViewEnvironment : public testsupport::FakePageEnvironment {
public:
    platform::LayeredImageView imaga;
    platform::LayeredImageView *imageView() override { return &imaga; }
    // The window's view shows what an undo brings back.
    void undo() override
    {
        FakePageEnvironment::undo();
        imaga.setPicture(displayedPicture());
    }
};

// The Edit page over that view, on its crop tab.
struct EditPageView : ::testing::Test {
    ViewEnvironment env;
    const QImage photo = testsupport::samplePhoto(1000, 600, 2);
    std::unique_ptr<EditPage> cropPage;

    EditPage &openCropTab()
    {
        env.open(photo);
        env.imaga.setPicture(photo);
        cropPage = std::make_unique<EditPage>(env);
        cropPage->enter();
        cropPage->EditPanel->setCurrentIndex(4);
        return *cropPage;
    }
};

} // namespace

TEST_F(EditPageView, CropTabPutsItsSelectionAndPresetOnTheView)
{
    EditPage &page = openCropTab();
    ASSERT_TRUE(env.imaga.hasSelection());
    EXPECT_EQ(env.imaga.selection(), QRect(QPoint(50, 50), QPoint(949, 549)));
    EXPECT_EQ(env.imaga.selectionAspectRatio(), 0.0);

    page.Props->setCurrentIndex(2);
    EXPECT_EQ(env.imaga.selectionAspectRatio(), 0.618);
    EXPECT_EQ(env.imaga.selection(), QRect(15, 0, 970, 599));
    page.AsPort->setChecked(true);
    EXPECT_EQ(env.imaga.selectionAspectRatio(), 1.618);
    EXPECT_EQ(env.imaga.selection(), QRect(315, 0, 370, 599)) << "turned round about the same centre";

    // The user's own rectangle is what is cropped.
    env.imaga.selectRect(100, 100, 300, 250);
    page.sButton29->click();
    EXPECT_EQ(env.committedPicture(), photo.copy(100, 100, 200, 150));
    EXPECT_FALSE(env.imaga.hasSelection());

    page.EditPanel->setCurrentIndex(0);
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::None);
}

TEST_F(EditPageView, APrintProportionStaysExactAndComesBackAfterAnUndo)
{
    EditPage &page = openCropTab();
    page.Props->setCurrentIndex(4);
    ASSERT_EQ(env.imaga.selection(), QRect(50, 0, 900, 600));

    // A handle drag keeps whole parts of 3:2.
    platform::RectSelection &model = env.imaga.selectionModel();
    model.beginDrag(platform::RectSelection::Handle::Right);
    model.dragTo(QPoint(-101, 0));
    model.endDrag();
    const QRect dragged = env.imaga.selection();
    EXPECT_EQ(dragged, QRect(50, 0, 798, 532));

    page.sButton29->click();
    EXPECT_EQ(env.committedPicture(), photo.copy(dragged));
    EXPECT_FALSE(env.imaga.hasSelection());

    env.undo();
    EXPECT_EQ(page.EditPanel->currentIndex(), 4);
    EXPECT_EQ(env.mouseMode, page::PageEnvironment::MouseMode::Select);
    ASSERT_TRUE(env.imaga.hasSelection());
    EXPECT_EQ(env.imaga.selection(), dragged) << "the rectangle the photo was cropped to";

    // Outside the crop tab an undo leaves the view without a selection.
    page.EditPanel->setCurrentIndex(0);
    page.sButton29->click();
    env.undo();
    EXPECT_FALSE(env.imaga.hasSelection());
}

TEST(EffectsPageFiles, ScratchesComeFromTheProgramFolderAndAreSkippedWhenMissing)
{
    const QString root = testsupport::scratchDir(QStringLiteral("effects_m12"));
    const QImage photo = testsupport::filled(80, 60, qRgb(40, 60, 200));
    const QImage sepia = platform::raster::colorize(photo, {40, 50, 1.1});
    platform::setPathOverrides(root + QStringLiteral("/"), root + QStringLiteral("/"), root + QStringLiteral("/"));
    QFile::remove(root + QStringLiteral("/M12.png"));
    {
        testsupport::FakePageEnvironment env;
        env.open(photo);
        EffectsPage page(env);
        page.Carap->setChecked(true);
        page.runPreview();
        EXPECT_EQ(env.displayedPicture(), sepia) << "no scratch picture: no scratches, no failure";
        EXPECT_TRUE(env.messages.isEmpty());
    }
    ASSERT_EQ(platform::writePicture(testsupport::filled(8, 6, qRgb(0, 0, 0)), root + QStringLiteral("/M12.png")),
              QString());
    {
        testsupport::FakePageEnvironment env;
        env.open(photo);
        EffectsPage page(env);
        page.Carap->setChecked(true);
        page.runPreview();
        EXPECT_EQ(env.displayedPicture().pixel(40, 30), qRgb(255, 255, 255)) << "dark scratches let the white through";
    }
    platform::setPathOverrides({}, {}, {});
}

// The resize, enhancement and JPEG windows with their real widgets over the
// fake page environment (they are driven directly; none is shown modally).
#include "editing/EditingTexts.h"
#include "editing/Enhance.h"
#include "editing/JPOP.h"
#include "editing/ui/TENH.h"
#include "editing/ui/TSiza.h"
#include "editing/ui/TVisualJPEG.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/widgets/LayeredImageView.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FakePageEnvironment.h"
#include "tests/support/TestImages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace editing;

// --- resize window -------------------------------------------------------------------------

TEST(TSizaTest, FieldsKeepTheProportionWithoutFeedback)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(1200, 800));
    TSiza w(env);
    w.FormActivate();
    EXPECT_EQ(w.DW->value(), 1200);
    EXPECT_EQ(w.DH->value(), 800);
    EXPECT_TRUE(w.Ratio->isChecked());
    EXPECT_EQ(w.ResFilter->count(), 7);
    EXPECT_EQ(w.ResFilter->currentIndex(), 0);
    EXPECT_FALSE(w.Processing->isVisibleTo(&w));

    w.DW->setValue(600);
    EXPECT_EQ(w.DH->value(), 400);
    w.DH->setValue(300);
    EXPECT_EQ(w.DW->value(), 450);

    w.Ratio->setChecked(false);
    w.DW->setValue(1000);
    EXPECT_EQ(w.DH->value(), 300);
}

TEST(TSizaTest, OkResizesAsOneStepAndCancelChangesNothing)
{
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::samplePhoto(1200, 800);
    env.open(photo);
    TSiza w(env);
    w.FormActivate();
    w.sButton2->click();
    EXPECT_FALSE(env.undoEnabled());

    w.FormActivate();
    w.Ratio->setChecked(false);
    w.DW->setValue(500);
    w.DH->setValue(100);
    w.ResFilter->setCurrentIndex(6);
    w.sButton1->click();
    EXPECT_EQ(env.committedPicture().size(), QSize(500, 100));
    EXPECT_EQ(env.undoCaption(), texts::kUndoResize);
    EXPECT_EQ(env.fits, 1);
    env.undo();
    EXPECT_EQ(env.displayedPicture(), photo);
}

TEST(TSizaTest, SizeBeyondWhatTheProgramOpensIsRefusedAndTheWindowStays)
{
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::samplePhoto(300, 200);
    env.open(photo);
    TSiza w(env);
    w.FormActivate();
    w.DW->setValue(30000); // the proportion gives 20000: 600 megapixels
    ASSERT_EQ(w.DH->value(), 20000);
    w.sButton1->click();
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_TRUE(env.messages[0].startsWith(QStringLiteral("Размер 30000 x 20000 точек слишком велик")))
        << env.messages[0].toStdString();
    EXPECT_FALSE(env.undoEnabled());
    EXPECT_EQ(env.displayedPicture(), photo);
    EXPECT_NE(w.result(), int(QDialog::Accepted));
    EXPECT_FALSE(w.Processing->isVisibleTo(&w));
}

// --- automatic enhancement ----------------------------------------------------------------------

TEST(TENHTest, ThumbnailsAreBuiltAnewFromTheCurrentPhoto)
{
    testsupport::FakePageEnvironment env;
    env.open(testsupport::samplePhoto(1500, 1000, 1));
    TENH w(env);
    w.FormActivate();
    ASSERT_EQ(w.MV1->count(), kEnhanceVariantCount);
    for (int i = 0; i < kEnhanceVariantCount; ++i)
        EXPECT_EQ(w.MV1->caption(i), QString::fromUtf8(kEnhanceCaptions[size_t(i)]));
    EXPECT_EQ(w.MV1->selectedIndex(), kEnhanceVariantCount - 1);
    EXPECT_EQ(w.windowTitle(), texts::kEnhanceTitle);
    EXPECT_EQ(w.MV1->entries().entry(0).picture.size(), QSize(200, 133));
    EXPECT_EQ(w.MV1->entries().entry(5).picture.size(), QSize(200, 133));

    env.open(testsupport::samplePhoto(1000, 1500, 2));
    w.FormActivate();
    ASSERT_EQ(w.MV1->count(), kEnhanceVariantCount);
    EXPECT_EQ(w.MV1->entries().entry(0).picture.size(), QSize(133, 200));
}

TEST(TENHTest, ChoosingAVariantAppliesItAtFullSizeAsOneStep)
{
    testsupport::FakePageEnvironment env;
    const QImage photo = testsupport::samplePhoto(300, 200, 3);
    env.open(photo);
    TENH w(env);
    w.FormActivate();
    w.MV1->setSelectedIndex(0);
    w.sButton1->click();
    EXPECT_EQ(env.undoCaption(), texts::kUndoEnhance);
    EXPECT_EQ(env.committedPicture(), photo);

    w.FormActivate();
    w.MV1->setSelectedIndex(3);
    w.applyDoubleClicked();
    EXPECT_EQ(env.committedPicture(), enhanceVariant(photo, 3));
    EXPECT_FALSE(w.Processing->isVisibleTo(&w));
}

// --- JPEG optimiser ---------------------------------------------------------------------------------

namespace {

class TestJpeg : public TVisualJPEG {
public:
    using TVisualJPEG::TVisualJPEG;
    QString answer;
    QString offered;

protected:
    QString askSaveFileName(const QString &proposedName) override
    {
        offered = proposedName;
        return answer;
    }
};

struct JpegFixture : ::testing::Test {
    QString root = testsupport::scratchDir(QStringLiteral("tvisualjpeg"));
    testsupport::FakePageEnvironment env;

    void SetUp() override
    {
        QDir().mkpath(root + QStringLiteral("/bin"));
        QDir().mkpath(root + QStringLiteral("/home"));
        platform::setPathOverrides(root + QStringLiteral("/bin/"), root + QStringLiteral("/bin/"),
                                   root + QStringLiteral("/home/"));
    }
    void TearDown() override { platform::setPathOverrides({}, {}, {}); }
};

} // namespace

TEST_F(JpegFixture, SizesUnderTheViewsAndTheScratchFile)
{
    env.open(testsupport::samplePhoto(1600, 1200, 4));
    TestJpeg w(env);
    EXPECT_EQ(w.Compress->value(), 80);
    EXPECT_EQ(w.Smooth->value(), 0);
    EXPECT_FALSE(w.Optimal->isChecked());
    w.FormActivate();
    EXPECT_EQ(w.Source->text(), QStringLiteral("Размер 5625 Kb"));
    EXPECT_EQ(w.Dest->text(), jpegSizeText(w.encoded().size(), 80));

    QFile scratch(root + QStringLiteral("/bin/temp.jpg"));
    ASSERT_TRUE(scratch.open(QIODevice::ReadOnly));
    EXPECT_EQ(scratch.readAll(), w.encoded());
    EXPECT_EQ(w.DS->picture(), platform::readPictureData(w.encoded()).image)
        << "the right view shows the encoded bytes decoded";

    const QString before = w.Dest->text();
    w.Compress->setValue(20);
    EXPECT_EQ(w.Dest->text(), before) << "nothing changes until Просмотр";
    w.sButton1->click();
    EXPECT_EQ(w.Dest->text(), jpegSizeText(w.encoded().size(), 20));
    EXPECT_NE(w.Dest->text(), before);
}

TEST_F(JpegFixture, SaveAppendsJpgAndLeavesTheDocumentAlone)
{
    env.open(testsupport::samplePhoto(200, 100, 5));
    env.doc.setPictureModified(true);
    TestJpeg w(env);
    w.FormActivate();
    w.answer = root + QStringLiteral("/out");
    w.sButton2->click();
    EXPECT_TRUE(w.offered.isEmpty()) << "a photo without a file has no name to offer";
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/out.jpg")));
    EXPECT_TRUE(env.doc.PictureModified());
    EXPECT_FALSE(env.undoEnabled());

    w.answer = root + QStringLiteral("/again.jpg");
    w.sButton2->click();
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/again.jpg")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/again.jpg.jpg")));

    w.setPhotoFileName(QStringLiteral("/photos/beach.png"));
    w.answer.clear();
    w.sButton2->click();
    EXPECT_EQ(w.offered, QStringLiteral("/photos/beach.jpg"));
}

TEST_F(JpegFixture, FitToSizeSetsTheHighestQualityWithinTheLimit)
{
    env.open(testsupport::samplePhoto(400, 300, 6));
    TestJpeg w(env);
    w.FormActivate();
    w.FitKb->setValue(20);
    w.FitButton->click();
    EXPECT_LE(w.encoded().size(), 20 * 1024);
    EXPECT_EQ(w.Dest->text(), jpegSizeText(w.encoded().size(), w.Compress->value()));
    EXPECT_TRUE(env.messages.isEmpty());

    w.FitKb->setValue(1);
    w.FitButton->click();
    ASSERT_EQ(env.messages.size(), 1);
    EXPECT_EQ(env.messages[0], texts::kFitImpossible.arg(1));
}

// The calendar editor's dialogs offscreen, driven through the editor's own
// commands: page frame and its cancel, the frame tile chooser, the button
// effect, the two font dialogs, the style chooser and the template designs.
#include "calendar/CalendarPresets.h"
#include "calendar/ui/AllFontos.h"
#include "calendar/ui/BrowseKind.h"
#include "calendar/ui/ButEf.h"
#include "calendar/ui/EditorDialogs.h"
#include "calendar/ui/FontSela.h"
#include "calendar/ui/Fram.h"
#include "calendar/ui/MainUnit.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "tests/support/FindChild.h"
#include "tests/support/TestImages.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

using testsupport::child;

// Runs `inside` once the next modal dialog is up, then lets the command finish.
void whileModal(const std::function<void()> &inside)
{
    QTimer::singleShot(0, inside);
}

struct Dialogs : ::testing::Test {
    TMainForm form{nullptr, QDate(2027, 1, 2)};
    QStringList messages;
    void SetUp() override
    {
        form.setMessageSink([this](const QString &m) { messages << m; });
        ASSERT_TRUE(form.StartBlankPage(1200, 900));
    }
};

TEST_F(Dialogs, EditorCommandsAreOnOnceTheDialogsAreIn)
{
    for (const char *name : {"N38", "N30", "N32"})
        EXPECT_TRUE(form.command(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>(form, "Button8")->isEnabled());
}

TEST_F(Dialogs, PageFramePreviewOkAndCancel)
{
    platform::LayeredCanvas &c = form.canvas();
    platform::BitmapLayer &layer = c.AddBitmapLayer();
    layer.picture = testsupport::solid(40, 40, 0xFF00FF00);
    layer.location = platform::RealRect::fromEdges(100, 100, 140, 140);

    TFrama &d = form.dialogs().frame();
    whileModal([&] {
        EXPECT_EQ(d.windowTitle(), kFrameDialogCaption);
        ASSERT_GT(d.view()->count(), 0);
        d.view()->setSelectedIndex(1); // a tile clicked previews
        EXPECT_EQ(c.Document().size(), QSize(1320, 1020));
        child<QPushButton>(d, "Button3")->click();
        EXPECT_EQ(c.Document().size(), QSize(1320, 1020)) << "a second preview does not stack";
        EXPECT_EQ(layer.location.left, 160);
        child<QPushButton>(d, "Button2")->click();
    });
    form.framePage();
    EXPECT_EQ(c.Document().size(), QSize(1200, 900));
    EXPECT_EQ(layer.location.left, 100);

    whileModal([&] {
        child<QSpinBox>(d, "Dal")->setValue(10);
        child<QPushButton>(d, "Button4")->click();
    });
    form.framePage();
    EXPECT_EQ(c.Document().size(), QSize(1440, 1140));
    EXPECT_EQ(layer.location.left, 220);
    EXPECT_EQ(form.statusText(2), QStringLiteral("1440x1140"));
    EXPECT_EQ(form.readControls().photo.framePercent, 10) << "one thickness for the page and the photo";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Dialogs, ChooserHandsBackTheTileAndNothingElse)
{
    TFrama &d = form.dialogs().frame();
    child<QWidget>(form, "DFrame")->setProperty("checked", true);
    QString picked;
    d.move(0, 0);
    whileModal([&] {
        EXPECT_EQ(d.windowTitle(), kFrameChooserCaption);
        EXPECT_FALSE(child<QPushButton>(d, "Button3")->isEnabled());
        EXPECT_NEAR(d.geometry().right(), form.geometry().right() - 20, 4) << "at the editor's right edge";
        d.view()->setSelectedIndex(2);
        picked = d.view()->fileName(2);
        child<QSpinBox>(d, "Dal")->setValue(7);
        child<QPushButton>(d, "Button4")->click();
    });
    form.chooseFrameTile();
    EXPECT_EQ(form.canvas().Document().size(), QSize(1200, 900)) << "choosing frames nothing";
    EXPECT_EQ(form.readControls().photo.frameTile, picked);
    EXPECT_EQ(form.readControls().photo.framePercent, 7);
    EXPECT_EQ(d.PhotoFrame(), picked);
}

TEST_F(Dialogs, ButtonEffectProposesTheDepthAndCancelRestores)
{
    TEButos &d = form.dialogs().button();
    whileModal([&] {
        EXPECT_EQ(child<QSpinBox>(d, "Glub")->value(), 4) << "round(4800 / 1200)";
        EXPECT_EQ(child<QPushButton>(d, "Button2")->text(), QStringLiteral("Отмена"));
        child<QPushButton>(d, "Button3")->click();
        EXPECT_LT(qRed(form.canvas().Document().pixel(600, 899)), 255);
        child<QPushButton>(d, "Button2")->click();
    });
    form.addButtonEffect();
    EXPECT_EQ(form.canvas().Document().pixel(600, 899), 0xFFFFFFFFu);
    whileModal([&] {
        child<QCheckBox>(d, "RCNT")->setChecked(true);
        child<QPushButton>(d, "Button1")->click();
    });
    form.addButtonEffect();
    EXPECT_LT(qRed(form.canvas().Document().pixel(600, 899)), 255);
    EXPECT_EQ(form.statusText(2), QStringLiteral("1200x900"));
}

TEST_F(Dialogs, GeneralFontsChangeEveryFaceAndKeepTheWeekendRed)
{
    TGenFonta &d = form.dialogs().generalFonts();
    auto *list = child<QListWidget>(d, "RealFont");
    ASSERT_GT(list->count(), 1);
    const QString face = list->item(list->count() - 1)->text();
    whileModal([&] {
        EXPECT_EQ(d.windowTitle(), kGeneralFontsCaption);
        EXPECT_TRUE(child<QCheckBox>(d, "MonthCur")->isChecked());
        list->setCurrentRow(list->count() - 1);
        child<QPushButton>(d, "Button1")->click();
    });
    form.editFonts();
    const EditorSettings s = form.readControls();
    for (const RoleFont *f : {&s.workDayFont, &s.weekendFont, &s.monthNameFont, &s.titleFont})
        EXPECT_EQ(f->face, face);
    EXPECT_EQ(s.weekendFont.color, 0xFFFF0000u);
    EXPECT_EQ(s.monthNameFont.style, fsBold | fsItalic);
}

TEST_F(Dialogs, RoleFontChooserCancelAndOk)
{
    TFontBrowser &d = form.dialogs().fontBrowser();
    whileModal([&] {
        EXPECT_EQ(d.windowTitle(), kFontBrowserCaption);
        child<QCheckBox>(d, "BoldIt")->setChecked(true);
        child<QPushButton>(d, "Button2")->click();
    });
    form.editRoleFont(RoleFontKind::Weekend);
    EXPECT_EQ(form.readControls().weekendFont.color, 0xFFFF0000u);
    EXPECT_EQ(form.readControls().weekendFont.style, 0);

    whileModal([&] {
        EXPECT_FALSE(child<QCheckBox>(d, "BoldIt")->isChecked()) << "the boxes show the font's style";
        child<QCheckBox>(d, "ItaIt")->setChecked(true);
        child<QPushButton>(d, "Button1")->click();
    });
    form.editRoleFont(RoleFontKind::Weekend);
    EXPECT_EQ(form.readControls().weekendFont.style, fsItalic);
    EXPECT_EQ(form.readControls().weekendFont.color, 0xFFFF0000u);
}

TEST_F(Dialogs, StyleChooserAppliesTheStyleAndPreviews)
{
    TKindBrowser &d = form.dialogs().kindBrowser();
    EXPECT_FALSE(d.button(4)->icon().isNull()) << "the style pictures come from the catalogue";
    whileModal([&] { child<QPushButton>(d, "BitBtn5")->click(); });
    form.chooseStyle();
    const EditorSettings s = form.readControls();
    EXPECT_EQ(s.photo.decoration, PhotoDecoration::Mask);
    EXPECT_EQ(s.photo.maskFile, platform::dataPath(QStringLiteral("Masks/19.jpg")));
    EXPECT_EQ(form.statusText(1), QStringLiteral("Вертикальный 3 ряда")) << "the preview ran";
}

TEST_F(Dialogs, TemplateStartAppliesTheDesign)
{
    TemplateChoice c;
    c.landscape = true;
    c.year = true;
    c.templateIndex = 4;
    form.startFromTemplate(c);
    form.finishTemplateStart();
    const EditorSettings s = form.readControls();
    EXPECT_EQ(s.yearLayout, 2);
    EXPECT_EQ(s.title, TitleMode::YearOnly);
    EXPECT_EQ(s.titleFont.style, fsBold | fsItalic);
    EXPECT_EQ(s.underlayOpacity, 80);
    EXPECT_EQ(form.statusText(3), kNoPhotoText);
    EXPECT_EQ(form.page().size(), QSize(1600, 1200));
}

} // namespace

// Where "Arial" is not installed the lists start with no face selected; the
// focus landing on a list must not pick its first face for the user.
TEST(CalendarFontDialogs, OpeningAndOkWithoutChoosingKeepTheFaces)
{
    const QStringList faces{QStringLiteral("Beta Sans"), QStringLiteral("Gamma Serif")};
    const auto focusListThenOk = [](QDialog &d) {
        QTimer::singleShot(0, &d, [&d] {
            d.activateWindow();
            d.findChild<QListWidget *>(QStringLiteral("RealFont"))->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            d.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
    };
    {
        TGenFonta d(nullptr, faces);
        EditorSettings s;
        focusListThenOk(d);
        ASSERT_TRUE(d.editFonts(s));
        for (const RoleFont *f : {&s.workDayFont, &s.weekendFont, &s.monthNameFont, &s.titleFont})
            EXPECT_EQ(f->face, QStringLiteral("Arial"));
    }
    {
        TFontBrowser d(nullptr, faces);
        RoleFont f;
        f.style = fsItalic;
        focusListThenOk(d);
        ASSERT_TRUE(d.editFont(f));
        EXPECT_EQ(f.face, QStringLiteral("Arial"));
        EXPECT_EQ(f.style, fsItalic);
    }
}

// The design styles and the forty templates: what each sets, what it leaves,
// and that the catalogue holds every file they name.
#include "calendar/CalendarPresets.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/files/AppPaths.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

const QString kRoot = QStringLiteral("/cat/");

// The editor's preview of `s` with a photo on a fresh canvas of `sheet`.
PreviewOutcome preview(EditorSettings s, QSize &sheet, platform::LayeredCanvas &canvas, TInfoOfGen &info)
{
    s.fitAfterPreview = false;
    canvas.SetDocument(testsupport::solid(sheet.width(), sheet.height(), 0xFFFFFFFF));
    GeneratorCalendar generator(&canvas);
    return runEditorPreview(s, sheet, canvas, generator, info, testsupport::samplePhoto(400, 300), {});
}

TEST(CalendarPresets, DesignStylesSetTheirRowsAndKeepTheLayout)
{
    struct Case {
        int k;
        bool underlay;
        BackgroundKind back;
        QRgb colour; // solid, or the second gradient colour
        TitleMode title;
        PhotoDecoration photo;
        QString file;
        int dal;
        QRgb titleColour;
        TFontStyles titleStyle;
    };
    const Case cases[] = {
        {0, true, BackgroundKind::Solid, 0xFFC0C0C0, TitleMode::Hidden, PhotoDecoration::Frame, "SFrames/15.bmp", 5,
         0xFF000000, 0},
        {1, true, BackgroundKind::Gradient, 0xFF0000FF, TitleMode::Custom, PhotoDecoration::Frame, "SFrames/02.bmp", 3,
         0xFFFFFFFF, 0},
        {2, true, BackgroundKind::Gradient, 0xFF008000, TitleMode::Custom, PhotoDecoration::Frame, "SFrames/08.bmp", 3,
         0xFFFFFFFF, fsBold},
        {4, false, BackgroundKind::Solid, 0xFFFFFFFF, TitleMode::Hidden, PhotoDecoration::Mask, "Masks/19.jpg", 5,
         0xFF000000, 0},
        {6, false, BackgroundKind::Solid, 0xFFA6CAF0, TitleMode::Hidden, PhotoDecoration::Frame, "SFrames/11.bmp", 3,
         0xFF000000, 0},
        {7, true, BackgroundKind::Solid, 0xFFC0DCC0, TitleMode::Hidden, PhotoDecoration::Frame, "SFrames/12.bmp", 4,
         0xFF000000, 0},
    };
    for (const Case &c : cases) {
        EditorSettings s;
        s.yearLayout = 6;
        s.spacing = 9;
        s.margin = 7;
        s.underlayOpacity = 90;
        s.weekendFont.color = 0xFF00FF00;
        s.titleFont.style = fsItalic;
        ApplyDesignStyle(s, c.k, kRoot);
        SCOPED_TRACE(c.k);
        EXPECT_EQ(s.yearLayout, 6);
        EXPECT_EQ(s.spacing, 3);
        EXPECT_EQ(s.margin, 1);
        EXPECT_EQ(s.underlay, c.underlay);
        EXPECT_EQ(s.underlayOpacity, 50);
        EXPECT_EQ(s.background.kind, c.back);
        EXPECT_EQ(c.back == BackgroundKind::Solid ? s.background.solid : s.background.color2, c.colour);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.photo.decoration, c.photo);
        EXPECT_EQ(c.photo == PhotoDecoration::Mask ? s.photo.maskFile : s.photo.frameTile, kRoot + c.file);
        EXPECT_EQ(s.photo.framePercent, c.dal);
        EXPECT_EQ(s.weekendFont.color, 0xFFFF0000u);
        EXPECT_EQ(s.titleFont.color, c.titleColour);
        EXPECT_EQ(s.titleFont.style, c.titleStyle);
    }
    EditorSettings six;
    ApplyDesignStyle(six, 6, kRoot);
    EXPECT_EQ(six.background.gradientType, 16);
    EXPECT_EQ(six.background.color2, 0xFFFF00FFu) << "the hidden gradient controls are set too";
    EditorSettings untouched, out;
    ApplyDesignStyle(out, 8, kRoot);
    EXPECT_EQ(out.photo.frameTile, untouched.photo.frameTile);
}

TEST(CalendarPresets, TemplateRowsAsTabled)
{
    struct Case {
        int g, t;
        int layout;
        bool underlay;
        int opacity;
        BackgroundKind back;
        QString backText; // colour #RRGGBB of a solid page, "type:#first:#second", or the file
        bool vertical;
        int spacing, margin;
        TitleMode title;
        int headK;
        PhotoDecoration photo;
        QString photoFile;
        QRgb titleColour;
        TFontStyles titleStyle;
    };
    using B = BackgroundKind;
    using P = PhotoDecoration;
    const Case cases[] = {
        {0, 0, 5, false, 50, B::Solid, "#C0C0C0", false, 3, 1, TitleMode::Hidden, 100, P::Frame, "SFrames/23.bmp",
         0xFF000000, 0},
        {1, 0, 0, false, 50, B::Solid, "#C0DCC0", false, 3, 1, TitleMode::Hidden, 100, P::Frame, "SFrames/23.bmp",
         0xFF000000, 0},
        {0, 2, 7, true, 33, B::Solid, "#A6CAF0", false, 3, 1, TitleMode::Hidden, 100, P::Frame, "SFrames/110.bmp",
         0xFF000000, 0},
        {0, 4, 2, true, 80, B::Gradient, "12:#FF0000:#0000FF", false, 3, 1, TitleMode::YearOnly, 100, P::Simple, "",
         0xFFFFFFFF, fsBold | fsItalic},
        {1, 4, 0, true, 80, B::Gradient, "12:#FF0000:#0000FF", false, 3, 1, TitleMode::YearOnly, 140, P::Frame,
         "SFrames/26.bmp", 0xFFFFFFFF, fsBold | fsItalic},
        {0, 5, 5, true, 80, B::File, "Backs/36.jpg", false, 3, 1, TitleMode::YearOnly, 150, P::Mask, "Masks/Mass.jpg",
         0xFF008000, fsBold},
        {1, 5, 1, true, 80, B::File, "Backs/36.jpg", false, 3, 1, TitleMode::YearOnly, 150, P::Mask, "Masks/45.jpg",
         0xFF008000, fsBold},
        {1, 6, 0, false, 33, B::File, "Backs/024.jpg", false, 3, 3, TitleMode::Hidden, 100, P::Frame, "SFrames/11.bmp",
         0xFF000000, 0},
        {0, 8, 4, false, 33, B::Gradient, "11:#000080:#A6CAF0", false, 3, 1, TitleMode::Hidden, 100, P::Frame,
         "SFrames/16.bmp", 0xFF000000, 0},
        {2, 3, 5, true, 50, B::Gradient, "21:#FFFF00:#A6CAF0", false, 3, 1, TitleMode::Hidden, 100, P::Simple, "",
         0xFF000000, 0},
        {2, 5, 6, true, 80, B::File, "Backs/36.jpg", false, 3, 1, TitleMode::YearOnly, 150, P::Frame, "SFrames/08.bmp",
         0xFFFFFFFF, fsBold},
        {2, 6, 6, false, 33, B::File, "Backs/25.jpg", true, 3, 3, TitleMode::Hidden, 100, P::Frame, "SFrames/11.bmp",
         0xFF000000, 0},
        {3, 7, 0, false, 33, B::Solid, "#FFFFFF", true, 6, 1, TitleMode::Hidden, 100, P::Mask, "Masks/19.jpg",
         0xFF000000, 0},
        {3, 8, 0, true, 50, B::Gradient, "11:#000080:#A6CAF0", false, 3, 1, TitleMode::YearOnly, 210, P::Frame,
         "SFrames/16.bmp", 0xFFFFFFFF, fsBold},
        {2, 9, 6, true, 50, B::Gradient, "12:#FF0000:#FFFF00", false, 3, 1, TitleMode::Hidden, 100, P::Frame,
         "SFrames/02.bmp", 0xFF000000, 0},
    };
    auto hex = [](QRgb c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.g << " template " << c.t);
        EditorSettings s;
        s.monthKind = c.g >= 2;
        s.underlayOpacity = 33;
        s.verticalWeekdays = true;
        s.titleFont.style = fsUnderline;
        TemplateChoice choice;
        choice.year = c.g < 2;
        choice.landscape = c.g % 2 == 0;
        choice.templateIndex = c.t;
        choice.boldItalicMonths = true;
        ApplyTemplatePreset(s, choice, kRoot);
        EXPECT_EQ(s.monthKind ? s.monthLayout : s.yearLayout, c.layout);
        EXPECT_EQ(s.underlay, c.underlay);
        EXPECT_EQ(s.underlayOpacity, c.opacity);
        EXPECT_EQ(s.background.kind, c.back);
        const BackgroundParams &b = s.background;
        const QString back = b.kind == B::Solid ? hex(b.solid)
                             : b.kind == B::Gradient
                                 ? QStringLiteral("%1:%2:%3").arg(b.gradientType).arg(hex(b.color1), hex(b.color2))
                                 : b.file;
        EXPECT_EQ(back, b.kind == B::File ? kRoot + c.backText : c.backText);
        EXPECT_EQ(s.verticalWeekdays, c.vertical);
        EXPECT_EQ(s.spacing, c.spacing);
        EXPECT_EQ(s.margin, c.margin);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.headK, c.headK);
        EXPECT_EQ(s.photo.decoration, c.photo);
        if (c.photo != P::Simple) {
            EXPECT_EQ(c.photo == P::Mask ? s.photo.maskFile : s.photo.frameTile, kRoot + c.photoFile);
        }
        EXPECT_EQ(s.titleFont.color, c.titleColour);
        EXPECT_EQ(s.titleFont.style, c.titleStyle) << "the title box unchecked leaves the row's style";
        EXPECT_EQ(s.monthNameFont.style, fsBold | fsItalic);
        EXPECT_EQ(s.workDayFont.color, 0xFF000000u);
        EXPECT_EQ(s.weekendFont.color, 0xFFFF0000u);
    }
}

TEST(CalendarPresets, EmphasisBoxesAndNoThumbnail)
{
    EditorSettings s = templateSettings(0, 4, kRoot, false, true);
    EXPECT_EQ(s.titleFont.style, fsBold) << "the title box makes the title bold";
    EXPECT_EQ(s.monthNameFont.style, 0);

    EditorSettings none;
    none.verticalWeekdays = true;
    none.yearLayout = 3;
    none.monthNameFont.style = fsUnderline;
    TemplateChoice c;
    c.templateIndex = -1;
    c.boldItalicMonths = true;
    ApplyTemplatePreset(none, c, kRoot);
    EXPECT_EQ(none.yearLayout, 3) << "no thumbnail, no row";
    EXPECT_FALSE(none.verticalWeekdays);
    EXPECT_EQ(none.monthNameFont.style, fsBold | fsItalic);

    // A row without an opacity keeps the previous preset's.
    EditorSettings chain = templateSettings(0, 4, kRoot); // 80
    TemplateChoice two;
    two.templateIndex = 2;
    ApplyTemplatePreset(chain, two, kRoot);
    EXPECT_TRUE(chain.underlay);
    EXPECT_EQ(chain.underlayOpacity, 80);

    EXPECT_EQ(templateGroup(true, true), 0);
    EXPECT_EQ(templateGroup(false, true), 1);
    EXPECT_EQ(templateGroup(true, false), 2);
    EXPECT_EQ(templateGroup(false, false), 3);
}

TEST(CalendarPresets, EveryNamedFileIsInTheShippedCatalogue)
{
    const QStringList files = presetFiles();
    for (const char *named : {"SFrames/15.bmp", "SFrames/110.bmp", "Masks/Waves.jpg", "Backs/024.jpg"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(named))) << named;
    for (const QString &f : files)
        EXPECT_TRUE(QFileInfo(platform::dataPath(f)).isFile()) << f.toStdString();
    for (int k = 0; k < kDesignStyleCount; ++k)
        EXPECT_TRUE(QFileInfo(platform::dataPath(stylePreviewFile(k))).isFile()) << k;
}

// Template (0, 4) lays out "Простой горизонтальный", which has no photo area.
TEST(CalendarPresets, TemplateWithoutPhotoAreaShowsNoPhoto)
{
    platform::LayeredCanvas canvas;
    TInfoOfGen info;
    QSize mk(1200, 1600);
    const PreviewOutcome out = preview(templateSettings(0, 4, platform::dataDir()), mk, canvas, info);
    ASSERT_TRUE(out.generated) << out.error.toStdString();
    EXPECT_EQ(mk, QSize(1600, 1200)) << "the landscape layout turns the upright sheet";
    EXPECT_FALSE(out.photo.inserted);
    EXPECT_EQ(out.photoStatus, kNoPhotoText);
    EXPECT_EQ(info.HeadInfo->Text, QStringLiteral("2009"));
    EXPECT_EQ(canvas.LayerCount(), 0);
}

} // namespace

namespace {

// Style 4 names "Masks/19.jpg"; a folder without it leaves the photo unmasked, with the notice.
TEST(CalendarPresets, MaskStyleWithoutItsFileInsertsThePlainPhoto)
{
    EditorSettings s;
    ApplyDesignStyle(s, 4, testsupport::scratchDir(QStringLiteral("no-masks")) + QLatin1Char('/'));
    platform::LayeredCanvas canvas;
    TInfoOfGen info;
    QSize mk(900, 1200);
    const PreviewOutcome out = preview(s, mk, canvas, info);
    ASSERT_TRUE(out.generated);
    EXPECT_TRUE(out.photo.inserted);
    EXPECT_EQ(out.messages, QStringList{kChooseMask});
}

} // namespace

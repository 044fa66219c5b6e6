// The editor's preview, headless: the page turn, the tight spacing of the
// two-row year layout, the shrinking free title, the year fallback, the
// background check and the photo status of every layout.
#include "calendar/EditorComposition.h"
#include "calendar/EditorSet.h"
#include "calendar/OfficialDays.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

struct Editor {
    platform::LayeredCanvas canvas;
    GeneratorCalendar generator{&canvas};
    TInfoOfGen info;
    EditorSettings settings;
    QSize mk;
    int steps = 0;

    explicit Editor(QSize page) : mk(page)
    {
        canvas.ResizeDocument(page.width(), page.height());
        canvas.FillDocument(0xFFFFFFFF);
    }
    PreviewOutcome preview(const QImage &photo = {})
    {
        return runEditorPreview(settings, mk, canvas, generator, info, photo, {}, [this] { ++steps; });
    }
};

} // namespace

TEST(EditorComposition, LayoutsTurnTheSheetToTheirOrientation)
{
    // year: 0, 1 upright; 2..7 landscape. month: 0..2 upright; 3..6 landscape.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(needsTurn(false, i, {2480, 3508}), i > 1) << i;
        EXPECT_EQ(needsTurn(false, i, {3508, 2480}), i <= 1) << i;
        EXPECT_EQ(needsTurn(false, i, {1000, 1000}), i <= 1) << i; // square counts as landscape
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(needsTurn(true, i, {1200, 1600}), i > 2) << i;
        EXPECT_EQ(needsTurn(true, i, {1600, 1200}), i <= 2) << i;
    }
    EXPECT_FALSE(needsTurn(false, -1, {100, 200}));

    Editor e({2480, 3508});    // "Лист A4 (210 x 297 мм)" starts upright
    e.settings.yearLayout = 5; // "Горизонтальный боковой"
    const PreviewOutcome out = e.preview();
    ASSERT_TRUE(out.generated) << out.error.toStdString();
    EXPECT_EQ(out.page, QSize(3508, 2480));
    EXPECT_EQ(e.canvas.Document().size(), QSize(3508, 2480));
    EXPECT_EQ(e.canvas.LayerCount(), 0); // flat
    EXPECT_EQ(out.layoutName, QStringLiteral("Горизонтальный боковой"));
    EXPECT_EQ(e.steps, 8);
}

TEST(EditorComposition, TwoRowYearLayoutIgnoresTheSpacingField)
{
    EditorSettings s;
    s.spacing = 7;
    TInfoOfGen info;
    s.yearLayout = 1;
    fillGeneratorInfo(s, {1200, 1600}, info);
    EXPECT_EQ(info.Presentation->RowSpacing, 0);
    EXPECT_EQ(info.Presentation->ColumnSpacing, 1);
    s.yearLayout = 0;
    fillGeneratorInfo(s, {1200, 1600}, info);
    EXPECT_EQ(info.Presentation->RowSpacing, 7);
    EXPECT_EQ(info.Presentation->ColumnSpacing, 7);
    s.monthKind = true;
    s.monthLayout = 1; // the month list's index 1 is not special
    fillGeneratorInfo(s, {1200, 1600}, info);
    EXPECT_EQ(info.Presentation->RowSpacing, 7);
    EXPECT_EQ(info.Style, 9);
    EXPECT_EQ(info.Kind, 2);
}

TEST(EditorComposition, FreeTitleShrinksAtEveryPreviewOfABigPage)
{
    EXPECT_EQ(shrunkHeadK(100, TitleMode::Custom, {3200, 3200}), 100);
    EXPECT_EQ(shrunkHeadK(100, TitleMode::YearOnly, {4000, 3000}), 100);
    EXPECT_EQ(shrunkHeadK(52, TitleMode::Custom, {3000, 3300}), 50); // never below the minimum

    Editor e({4000, 3000});
    e.settings.title = TitleMode::Custom;
    e.settings.yearLayout = 2; // landscape, no turn, no photo
    for (const int expected : {80, 64, 51}) {
        const PreviewOutcome out = e.preview();
        ASSERT_TRUE(out.generated);
        EXPECT_EQ(e.settings.headK, expected);
        EXPECT_DOUBLE_EQ(double(e.info.HeadInfo->Scale), expected / 100.0);
    }
}

TEST(EditorComposition, YearThatIsNotANumberIs2009)
{
    EXPECT_EQ(calendarYear(QStringLiteral("20x9")), 2009);
    EXPECT_EQ(calendarYear(QStringLiteral(" 2027 ")), 2027);
    EditorSettings s;
    s.yearText = QStringLiteral("будущий");
    s.title = TitleMode::YearOnly;
    TInfoOfGen info;
    fillGeneratorInfo(s, {900, 1200}, info);
    EXPECT_EQ(info.DataForCalendar->Year, 2009);
    EXPECT_EQ(info.HeadInfo->Text, QStringLiteral("2009"));
    EXPECT_TRUE(info.HeadInfo->Visible);
    // "Не показывать" keeps the last text
    s.title = TitleMode::Hidden;
    s.yearText = QStringLiteral("2030");
    fillGeneratorInfo(s, {900, 1200}, info);
    EXPECT_EQ(info.HeadInfo->Text, QStringLiteral("2009"));
    EXPECT_FALSE(info.HeadInfo->Visible);
}

TEST(EditorComposition, NewCalendarIsForThisYearOrFromSeptemberTheNext)
{
    for (const auto &[today, year] : {std::pair{QDate(2027, 1, 2), 2027}, std::pair{QDate(2027, 8, 31), 2027},
                                      std::pair{QDate(2027, 9, 1), 2028}, std::pair{QDate(2030, 12, 31), 2031}}) {
        EXPECT_EQ(defaultCalendarYear(today), year) << today.toString(Qt::ISODate).toStdString();
        const EditorSettings s = editorDefaults(today);
        EXPECT_EQ(s.yearText, QString::number(year));
        EXPECT_EQ(s.titleText, QStringLiteral("Календарь %1").arg(year));
        EXPECT_EQ(s.holidays, HolidayRule::Law);
    }
}

TEST(EditorComposition, HolidayRuleAndOfficialDaysReachTheGenerator)
{
    const OfficialDaysFile f = ParseOfficialDays("2027-05-04 выходной\n", QStringLiteral("o.txt"));
    ASSERT_TRUE(f.ok());
    EditorSettings s;
    s.officialDays = f.days;
    TInfoOfGen info;
    fillGeneratorInfo(s, {900, 1200}, info);
    EXPECT_EQ(info.Holidays, HolidayRule::Law);
    EXPECT_EQ(info.OfficialDaySet, f.days);
    // The old table is the old page: no official days.
    s.holidays = HolidayRule::Table;
    fillGeneratorInfo(s, {900, 1200}, info);
    EXPECT_EQ(info.Holidays, HolidayRule::Table);
    EXPECT_FALSE(info.OfficialDaySet);
    EXPECT_EQ(CloneInfo(info).Holidays, HolidayRule::Table);

    // The preview says once what its days off are made of.
    Editor e({600, 800});
    e.settings.yearText = QStringLiteral("2027");
    EXPECT_EQ(e.preview().holidayNotice, kNoTransfersText.arg(2027));
    e.settings.officialDays = f.days;
    EXPECT_TRUE(e.preview().holidayNotice.isEmpty());
    e.settings.holidays = HolidayRule::Table;
    e.settings.officialDays = nullptr;
    EXPECT_TRUE(e.preview().holidayNotice.isEmpty());
}

TEST(EditorComposition, PreviewNamesTheYearThePageShows)
{
    for (const auto &[typed, shown] :
         {std::pair{"2027", "Год: 2027"}, std::pair{" 1999 ", "Год: 1999"}, std::pair{"будущий", "Год: 2009"}}) {
        SCOPED_TRACE(typed);
        Editor e({600, 800});
        e.settings.yearText = QString::fromUtf8(typed);
        const PreviewOutcome out = e.preview();
        ASSERT_TRUE(out.generated) << out.error.toStdString();
        EXPECT_EQ(out.yearStatus, QString::fromUtf8(shown));
    }
}

TEST(EditorComposition, MissingBackgroundFileStopsBeforeAnythingChanges)
{
    Editor e({600, 800});
    e.settings.background.kind = BackgroundKind::File;
    const QImage before = e.canvas.Document();
    const PreviewOutcome out = e.preview();
    EXPECT_FALSE(out.generated);
    EXPECT_EQ(out.error, kNoBackgroundFile);
    EXPECT_EQ(e.canvas.Document(), before);
    EXPECT_EQ(e.mk, QSize(600, 800));
    EXPECT_EQ(e.steps, 0);
}

TEST(EditorComposition, YearOutsideTheCalendarStopsWithItsMessage)
{
    Editor e({600, 800});
    e.settings.yearText = QStringLiteral("10000");
    const PreviewOutcome out = e.preview();
    EXPECT_FALSE(out.generated);
    EXPECT_FALSE(out.error.isEmpty());
}

TEST(EditorComposition, PhotoStatusAndInsertionFollowTheLayout)
{
    const QImage photo = testsupport::samplePhoto(900, 600);
    for (const CalendarStyleInfo &st : CalendarStyles()) {
        Editor e({900, 700});
        e.settings.monthKind = st.kind == 2;
        (e.settings.monthKind ? e.settings.monthLayout : e.settings.yearLayout) = st.style - (st.kind == 2 ? 8 : 0);
        const PreviewOutcome out = e.preview(photo);
        SCOPED_TRACE(st.name);
        ASSERT_TRUE(out.generated) << out.error.toStdString();
        EXPECT_EQ(out.photoStatus, st.hasPhoto ? kPhotoPossibleText : kNoPhotoText);
        EXPECT_EQ(out.photo.inserted, st.hasPhoto);
        EXPECT_EQ(out.layoutName, QString::fromUtf8(st.name));
    }
}

TEST(EditorComposition, UnderlayIsWhiteAtItsOpacityUnderTheGrid)
{
    Editor plain({1200, 900}), backed({1200, 900});
    for (Editor *e : {&plain, &backed}) {
        e->settings.yearLayout = 2;
        e->settings.background.kind = BackgroundKind::Solid;
        e->settings.background.solid = 0xFF000080;
    }
    backed.settings.underlay = true;
    backed.settings.underlayOpacity = 100;
    ASSERT_TRUE(plain.preview().generated);
    ASSERT_TRUE(backed.preview().generated);
    // Somewhere inside the grid the page is white instead of navy; the margin stays navy.
    const QImage &a = plain.canvas.Document(), &b = backed.canvas.Document();
    EXPECT_EQ(b.pixel(2, 2), 0xFF000080u);
    int whiter = 0;
    for (int y = 0; y < b.height(); y += 7)
        for (int x = 0; x < b.width(); x += 7)
            whiter += qBlue(b.pixel(x, y)) == 255 && qRed(b.pixel(x, y)) == 255 && qRed(a.pixel(x, y)) < 50;
    EXPECT_GT(whiter, 1000);
}

TEST(EditorSet, MonthPagesAreComposedLikeThePreview)
{
    EditorSettings s;
    s.yearText = QStringLiteral("2027");
    s.background.kind = BackgroundKind::Solid;
    s.background.solid = 0xFF204060;
    s.monthLayout = 3; // landscape: the upright page is turned
    EditorSet set;
    ASSERT_TRUE(prepareEditorSet(s, {600, 800}, testsupport::samplePhoto(900, 600), {}, set).isEmpty());
    EXPECT_EQ(set.page->Kind, 2);
    EXPECT_EQ(set.page->Style, 11);
    EXPECT_EQ(QSize(set.page->Width, set.page->Height), QSize(800, 600));
    EXPECT_TRUE(set.notices.isEmpty());
    const QString dir = testsupport::scratchDir(QStringLiteral("editor-set-pages"));
    set.options.picturesDir = dir;
    const CalendarSetResult r = MakeCalendarSet(set.options);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.pictures.size(), 12);
    const QImage may(r.pictures[4]);
    EXPECT_EQ(may.size(), QSize(800, 600));
    EXPECT_EQ(may.pixel(1, 1), 0xFF204060u);

    EditorSettings file = s;
    file.background.kind = BackgroundKind::File;
    EditorSet none;
    EXPECT_EQ(prepareEditorSet(file, {600, 800}, {}, {}, none), kNoBackgroundFile);
}

// Page geometry of the year and month layouts.
#include "calendar/CalendarPresets.h"
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"

#include <gtest/gtest.h>

namespace calendar {
// Readable rectangles in failure messages.
void PrintTo(const TRect &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace calendar

using namespace calendar;

namespace {

// The parameters the calendar editor passes, on a 900 × 1200 page with margin
// count 1 and spacing multipliers 3.
void fillInfo(TInfoOfGen &info, int style, int width = 900, int height = 1200)
{
    EditorSettings s;
    setGenerationStyle(s, style);
    s.yearText = QStringLiteral("2027");
    s.monthIndex = 2;
    s.title = TitleMode::Custom;
    s.titleText = QStringLiteral("Календарь");
    s.monthNameFont.color = 0xFF000080;
    fillGeneratorInfo(s, QSize(width, height), info);
    info.AntiAlias = 0;
    info.HeadInfo->Visible = false;
}

struct Page {
    platform::LayeredCanvas canvas;
    GeneratorCalendar generator{&canvas};
    TInfoOfGen info;

    explicit Page(int style, bool title = false, bool vertical = false, int width = 900, int height = 1200)
    {
        fillInfo(info, style, width, height);
        info.HeadInfo->Visible = title;
        info.Presentation->VerticalWeekdays = vertical;
    }
    TypeCalendar &generate()
    {
        generator.Generate(info);
        return info.Kind == 0 ? static_cast<TypeCalendar &>(*generator.YearCalendar())
                              : static_cast<TypeCalendar &>(*generator.MonthCalendar());
    }
};

} // namespace

TEST(CalendarLayout, MarginAndSpacingsFromThePageSize)
{
    Page page(0, true);
    const TypeCalendar &c = page.generate();
    EXPECT_EQ(c.Indent(), 16);
    EXPECT_EQ(c.InnerRect(), (TRect{16, 16, 884, 1184}));
    EXPECT_EQ(c.RowSpacing(), 18);
    EXPECT_EQ(c.ColumnSpacing(), 12);
}

TEST(CalendarLayout, SmallPagesHaveNoMarginOrSpacing)
{
    Page narrow(0, false, false, 54, 1200);
    const TypeCalendar &n = narrow.generate();
    EXPECT_EQ(n.Indent(), 0);
    EXPECT_EQ(n.InnerRect(), (TRect{0, 0, 54, 1200}));
    Page low(0, false, false, 900, 194);
    const TypeCalendar &l = low.generate();
    EXPECT_EQ(l.RowSpacing(), 0);
    EXPECT_EQ(l.ColumnSpacing(), 12);
}

TEST(CalendarLayout, Style0Rectangles)
{
    Page withTitle(0, true);
    const TypeCalendar &c = withTitle.generate();
    EXPECT_EQ(c.Head().Rect(), (TRect{16, 16, 884, 139}));
    EXPECT_EQ(c.PhotoRect(), (TRect{16, 157, 884, 583}));
    EXPECT_EQ(c.GridRect(), (TRect{16, 601, 884, 1184}));

    Page noTitle(0, false);
    const TypeCalendar &n = noTitle.generate();
    EXPECT_TRUE(n.Head().Rect().IsZero());
    EXPECT_EQ(n.PhotoRect(), (TRect{16, 16, 884, 583}));
    // 4 × 3 grid, each month the cell less half the spacings, then squared.
    const TRect jan = n.MonthAt(0).Rect();
    EXPECT_EQ(jan.Width(), jan.Height());
    EXPECT_TRUE(jan.Width() % 5 == 0 || (jan.Width() + 1) % 5 == 0) << jan.Width(); // odd sides lose a pixel
    EXPECT_GE(jan.Left, 16 + 6);
    EXPECT_GE(jan.Top, 601 + 9);
}

TEST(CalendarLayout, Style3CentredGridWithoutPhoto)
{
    Page page(3, true);
    const TypeCalendar &c = page.generate();
    EXPECT_EQ(c.GridRect(), (TRect{30, 300, 870, 900}));
    EXPECT_TRUE(c.PhotoRect().IsZero());
    EXPECT_EQ(c.Head().Rect(), (TRect{16, 16, 884, 194}));
}

TEST(CalendarLayout, Style2VerticalYearOnTheRight)
{
    Page page(2, true, false, 1200, 900);
    const TypeCalendar &c = page.generate();
    EXPECT_TRUE(c.PhotoRect().IsZero());
    const TRect inner = c.InnerRect();
    EXPECT_EQ(c.Head().Rect(), (TRect{(inner.Right / 5) * 4, inner.Top, inner.Right, inner.Bottom}));
    EXPECT_EQ(c.GridRect(), (TRect{inner.Left, inner.Top, (inner.Right / 5) * 4 - 10, inner.Bottom}));
    // Four digits one below the other must fit the title's height.
    MeasuringFont m;
    m.Set(c.Head().FontName(), c.Head().FontStyle(), c.Head().FontSize());
    EXPECT_GT(c.Head().FontSize(), 20);
    EXPECT_LE(c.Head().TextPos().Y + 4 * m.TextHeight(QStringLiteral("9")), c.Head().Rect().Height() + inner.Top);
}

TEST(CalendarLayout, YearMonthSquareFit)
{
    Page page(0);
    TYearCalendar &c = static_cast<TYearCalendar &>(page.generate());
    TMonthCalendar &m = c.YearData()->Month(0);
    struct Case {
        int vAlign;
        TRect expected;
    };
    for (const Case &k : {Case{1, {1, 35, 205, 239}}, Case{0, {1, 0, 205, 205}}, Case{2, {1, 69, 205, 274}}}) {
        m.SetRect({0, 0, 207, 274});
        c.FitMonth(m, k.vAlign, 1);
        EXPECT_EQ(m.Rect(), k.expected) << "vAlign " << k.vAlign;
        EXPECT_EQ(m.Height(), k.expected.Height());
        EXPECT_EQ(m.Head().Rect(),
                  (TRect{k.expected.Left, k.expected.Top, k.expected.Right, k.expected.Top + k.expected.Height() / 9}));
    }
    m.SetRect({10, 10, 14, 100}); // below 5 pixels: nothing left
    c.FitMonth(m, 1, 1);
    EXPECT_EQ(m.Rect().Width(), 0);
    EXPECT_EQ(m.Rect().Height(), 0);
}

TEST(CalendarLayout, YearDaysInWeekColumnsWhenVertical)
{
    TInfoOfGen info;
    fillInfo(info, 0);
    info.DataForCalendar->Year = 2009;
    info.Presentation->VerticalWeekdays = true;
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    const TMonthCalendar &march = gen.YearCalendar()->YearData()->Month(2); // day 1 is a Sunday
    const int col1 = march.Day(0).CellRect().Left;
    const int col2 = march.Day(1).CellRect().Left;
    EXPECT_LT(col1, col2);
    for (int d = 2; d <= 8; ++d)
        EXPECT_EQ(march.Day(d - 1).CellRect().Left, col2) << "day " << d;
    EXPECT_GT(march.Day(8).CellRect().Left, col2);
    // Weekday rows: every Sunday on the same row, the labels level with their days.
    EXPECT_EQ(march.Day(0).CellRect().Top, march.Day(7).CellRect().Top);
    EXPECT_EQ(march.GetWeekdayPos(6).Y, march.Day(0).TextPos().Y);
    EXPECT_EQ(march.GetWeekdayPos(0).Y, march.Day(1).TextPos().Y);
}

TEST(CalendarLayout, YearDaysInWeekRowsWhenHorizontal)
{
    Page page(0);
    const TypeCalendar &c = page.generate();
    const TMonthCalendar &feb = c.MonthAt(1); // February 2027 starts on a Monday
    EXPECT_EQ(feb.Day(0).CellRect().Top, feb.Day(6).CellRect().Top);
    EXPECT_LT(feb.Day(6).CellRect().Top, feb.Day(7).CellRect().Top);
    EXPECT_EQ(feb.Day(0).CellRect().Left, feb.Day(7).CellRect().Left);
    // One-digit days are shifted right by one digit's width.
    EXPECT_GT(feb.Day(0).TextPos().X, feb.Day(0).CellRect().Left);
    EXPECT_EQ(feb.Day(9).TextPos().X, feb.Day(9).CellRect().Left);
    // Labels above the first week, in the weekday columns.
    for (int n = 0; n < 7; ++n) {
        EXPECT_LT(feb.GetWeekdayPos(n).Y, feb.Day(0).CellRect().Top);
        EXPECT_GE(feb.GetWeekdayPos(n).X, n * (feb.Rect().Width() / 7));
    }
    EXPECT_GT(c.DayFontSize(), 6);
}

TEST(CalendarLayout, Style9MonthSquare)
{
    Page vertical(9, false, true);
    const TypeCalendar &v = vertical.generate();
    EXPECT_EQ(v.GridRect(), (TRect{16, 300, 884, 1184}));
    const TRect m = v.MonthAt(0).Rect();
    EXPECT_EQ(m.Width(), 840);
    EXPECT_EQ(m.Height(), 840);
    EXPECT_TRUE(v.PhotoRect().IsZero());

    Page horizontal(9, false, false);
    const TRect h = horizontal.generate().MonthAt(0).Rect();
    EXPECT_EQ(h.Width(), 840); // k = 120 in 868 × 884
    EXPECT_EQ(h.Height(), 720);
    EXPECT_EQ((h.Left + h.Right) / 2, (16 + 884) / 2);
}

TEST(CalendarLayout, NarrowMonthCollapsesAtItsCentre)
{
    Page page(9, false, true);
    TMonthsCalendar &c = static_cast<TMonthsCalendar &>(page.generate());
    TMonthCalendar &m = c.MonthData()->MonthCalendar();
    m.SetRect({100, 100, 134, 400});
    c.FitMonth(m);
    EXPECT_EQ(m.Rect(), (TRect{117, 250, 117, 250}));
}

TEST(CalendarLayout, Style12MirrorsStyle11)
{
    Page left(11);
    const TypeCalendar &a = left.generate();
    Page right(12);
    const TypeCalendar &b = right.generate();
    EXPECT_EQ(b.PhotoRect(), a.GridRect());
    EXPECT_EQ(a.PhotoRect(), b.GridRect());
    EXPECT_LT(a.MonthAt(0).Rect().Right, b.MonthAt(0).Rect().Left);
}

TEST(CalendarLayout, MonthStyleTitlesAndPhotos)
{
    Page s8(8, true);
    const TypeCalendar &c8 = s8.generate();
    EXPECT_EQ(c8.Head().Rect(), (TRect{16, 16, 884, 150}));
    EXPECT_EQ(c8.PhotoRect(), (TRect{16, 150 + 18, 884, 592}));
    EXPECT_EQ(c8.GridRect(), (TRect{16, 592 + 18, 884, 1184}));

    Page s10(10, true);
    const TypeCalendar &c10 = s10.generate();
    EXPECT_EQ(c10.Head().Rect(), (TRect{16, 600 - 75, 884, 600 + 75}));
    EXPECT_EQ(c10.PhotoRect(), (TRect{16, 16, 884, 525 - 18}));

    Page s14(14, true);
    const TypeCalendar &c14 = s14.generate();
    EXPECT_EQ(c14.PhotoRect().Top, c14.Head().Rect().Bottom + 18);
    EXPECT_EQ(c14.GridRect().Top, c14.Head().Rect().Bottom + 18);
}

TEST(CalendarLayout, HeadFontScaledUpAndCentred)
{
    Page page(0, true);
    page.info.HeadInfo->SetScale(1.5);
    const TypeCalendar &c = page.generate();
    EXPECT_EQ(c.Head().FontSize(), 86); // ceil(868 div 15 × 1.5) = ceil(85.5)
    MeasuringFont m;
    m.Set(c.Head().FontName(), c.Head().FontStyle(), 86);
    EXPECT_EQ(c.Head().TextPos().X, 868 / 2 - m.TextWidth(c.Head().Text()) / 2);
}

TEST(CalendarLayout, Style7TitleBetweenTheBorderMonths)
{
    Page page(7, true, false, 1200, 900);
    const TypeCalendar &c = page.generate();
    const TRect head = c.Head().Rect(), photo = c.PhotoRect();
    EXPECT_EQ(head.Top, c.MonthAt(0).Rect().Bottom + c.RowSpacing());
    EXPECT_EQ(head.Left, c.MonthAt(11).Rect().Right + c.ColumnSpacing());
    EXPECT_EQ(head.Right, c.MonthAt(4).Rect().Left - c.ColumnSpacing());
    EXPECT_GT(head.Height(), 0);
    EXPECT_EQ(photo.Top, head.Bottom + c.RowSpacing());
    EXPECT_EQ(photo.Bottom, c.MonthAt(8).Rect().Top - c.RowSpacing());
    EXPECT_GT(photo.Height(), head.Height());
}

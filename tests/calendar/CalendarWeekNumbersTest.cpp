// ISO 8601 week numbers of the month data and their place on month pages.
#include "calendar/uGeneratorCalendar.h"
#include "platform/view/LayeredCanvas.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// ISO week of a date from first principles: the week belongs to the year of
// its Thursday, and counts from the week holding that year's first Thursday.
int isoWeek(int y, int m, int d)
{
    auto daysFromCivil = [](int yy, int mm, int dd) {
        yy -= mm <= 2;
        const int era = (yy >= 0 ? yy : yy - 399) / 400;
        const int yoe = yy - era * 400;
        const int doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468; // days since 1970-01-01 (a Thursday)
    };
    const int days = daysFromCivil(y, m, d);
    const int weekday = ((days % 7) + 7 + 3) % 7; // 0 = Monday
    const int thursday = days - weekday + 3;
    // The Thursday's year: step from an estimate.
    int ty = y + 1;
    while (daysFromCivil(ty, 1, 1) > thursday)
        --ty;
    return (thursday - daysFromCivil(ty, 1, 1)) / 7 + 1;
}

void fillInfo(TInfoOfGen &info, int style, int year, int month, bool vertical, bool weeks)
{
    info.Kind = style < 8 ? 0 : 2;
    info.Style = quint8(style);
    info.Width = 900;
    info.Height = 1200;
    info.Indent = 1;
    info.AntiAlias = 2;
    info.DataForCalendar->Year = year;
    info.DataForCalendar->Month = month;
    info.Presentation->RowSpacing = 3;
    info.Presentation->ColumnSpacing = 3;
    info.Presentation->WeekdayLabels = 1;
    info.Presentation->VerticalWeekdays = vertical;
    info.Presentation->WeekNumbers = weeks;
    info.HeadInfo->Visible = false;
    info.HeadInfo->SetScale(1.0);
    info.MonthInfo->WorkDayColor = 0xFF000000;
    info.MonthInfo->WeekendColor = 0xFFFF0000;
    info.MonthInfo->MonthTitle->Color = 0xFF000080;
}

} // namespace

TEST(CalendarWeekNumbers, MatchAnIndependentIsoComputationAcrossYearBoundaries)
{
    ManagerLocationNames names;
    HolidayManager holidays;
    int weeks53 = 0, firstWeekInDecember = 0, lastWeekInJanuary = 0;
    for (int year = 1998; year <= 2033; ++year)
        for (int month = 1; month <= 12; ++month) {
            const TMonthCalendar m(names, holidays, QDate(year, month, 1));
            for (int i = 0; i < m.DayCount(); ++i) {
                const int expected = isoWeek(year, month, m.Day(i).Day());
                ASSERT_EQ(m.WeekNumber(m.WeekIndex(i)), expected) << year << "-" << month << "-" << m.Day(i).Day();
            }
            weeks53 += m.WeekNumber(0) == 53 ? 1 : 0;
            firstWeekInDecember += month == 12 && m.WeekNumber(m.WeekCount() - 1) == 1 ? 1 : 0;
            lastWeekInJanuary += month == 1 && m.WeekNumber(0) >= 52 ? 1 : 0;
        }
    // The boundaries really were crossed: January weeks of the year before,
    // December weeks of the next one, and 53-week years.
    EXPECT_GT(weeks53, 3);
    EXPECT_GT(firstWeekInDecember, 10);
    EXPECT_GT(lastWeekInJanuary, 10);
    // Known anchors: 1 January 2027 (a Friday) is in week 53 of 2026; 31 December 2024 in week 1 of 2025.
    EXPECT_EQ(TMonthCalendar(names, holidays, QDate(2027, 1, 1)).WeekNumber(0), 53);
    const TMonthCalendar dec2024(names, holidays, QDate(2024, 12, 1));
    EXPECT_EQ(dec2024.WeekNumber(dec2024.WeekCount() - 1), 1);
}

TEST(CalendarWeekNumbers, OnePerWeekRowBesideTheWeek)
{
    for (const bool vertical : {false, true})
        for (int style : {8, 9, 11, 13}) {
            TInfoOfGen info;
            fillInfo(info, style, 2027, 5, vertical, true); // May 2027: six week rows
            platform::LayeredCanvas canvas;
            GeneratorCalendar gen(&canvas);
            gen.Generate(info);
            const TMonthsCalendar &c = *gen.MonthCalendar();
            const TMonthCalendar &m = c.MonthAt(0);
            const std::string where = "style " + std::to_string(style) + (vertical ? " vertical" : " horizontal");
            ASSERT_EQ(int(m.WeekNumberPos().size()), m.WeekCount()) << where;
            ASSERT_EQ(m.WeekCount(), 6) << where;
            EXPECT_EQ(m.WeekNumber(0), 17) << where;
            EXPECT_GT(c.WeekNumberFontSize(), 0) << where;
            EXPECT_LT(c.WeekNumberFontSize(), c.DayFontSize()) << where;
            MeasuringFont wm;
            wm.Set(QStringLiteral("Arial"), 0, c.WeekNumberFontSize());
            for (int w = 0; w < m.WeekCount(); ++w) {
                const TPoint p = m.WeekNumberPos()[size_t(w)];
                const QString text = QString::number(m.WeekNumber(w));
                // Inside the month, and clear of every day cell.
                EXPECT_GE(p.X, 0) << where;
                EXPECT_GE(p.Y, 0) << where;
                EXPECT_LE(p.X + wm.TextWidth(text), m.Rect().Width()) << where;
                for (int d = 0; d < m.DayCount(); ++d) {
                    const TRect cell = m.Day(d).CellRect();
                    if (vertical)
                        EXPECT_LE(p.Y + wm.TextHeight(text), cell.Top) << where << " week " << w;
                    else
                        EXPECT_LE(p.X + wm.TextWidth(text), cell.Left) << where << " week " << w;
                }
                // Level with its own week: its row (horizontal) or column (vertical).
                for (int d = 0; d < m.DayCount(); ++d) {
                    if (m.WeekIndex(d) != w)
                        continue;
                    const TRect cell = m.Day(d).CellRect();
                    if (vertical) {
                        EXPECT_GE(p.X, cell.Left) << where;
                        EXPECT_LT(p.X, cell.Right) << where;
                    } else {
                        // Sharing the bottom line of the week's day numbers.
                        MeasuringFont dm;
                        dm.Set(QStringLiteral("Arial"), 0, c.DayFontSize());
                        EXPECT_EQ(p.Y + wm.TextHeight(text), m.Day(d).TextPos().Y + dm.TextHeight(QStringLiteral("16")))
                            << where;
                    }
                }
            }
            // Drawn: the week column (or row) carries ink of the work-day colour at half strength.
            const platform::BitmapLayer *layer = canvas.BitmapAt(canvas.LayerCount() - 1);
            ASSERT_NE(layer, nullptr);
            const TPoint p0 = m.WeekNumberPos()[1];
            int ink = 0;
            for (int y = p0.Y; y < p0.Y + wm.TextHeight(QStringLiteral("18")); ++y)
                for (int x = p0.X; x < p0.X + wm.TextWidth(QStringLiteral("18")); ++x) {
                    const QRgb px = layer->picture.pixel(x, y);
                    ink += qAlpha(px) > 0 ? 1 : 0;
                    EXPECT_LE(qAlpha(px), 128) << where;
                }
            EXPECT_GT(ink, 10) << where;
        }
}

TEST(CalendarWeekNumbers, OffLeavesThePageAsItWasAndYearLayoutsIgnoreThem)
{
    auto pageOf = [](int style, bool weeks) {
        TInfoOfGen info;
        fillInfo(info, style, 2027, 3, false, weeks);
        platform::LayeredCanvas canvas;
        GeneratorCalendar gen(&canvas);
        gen.Generate(info);
        canvas.FlattenLayers();
        return canvas.Document();
    };
    // A year page with the option is the year page without it.
    EXPECT_EQ(pageOf(0, true), pageOf(0, false));
    // A month page gains the numbers only when asked.
    TInfoOfGen info;
    fillInfo(info, 9, 2027, 3, false, false);
    platform::LayeredCanvas canvas;
    GeneratorCalendar gen(&canvas);
    gen.Generate(info);
    EXPECT_TRUE(gen.MonthCalendar()->MonthAt(0).WeekNumberPos().empty());
    EXPECT_NE(pageOf(9, true), pageOf(9, false));
}

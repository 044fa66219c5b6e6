// The new-calendar wizard's sizes, units, orientation, preview and memory
// estimate, and the template dialog's formats and folders.
#include "calendar/CalendarWizard.h"

#include <gtest/gtest.h>

using namespace calendar;

TEST(CalendarWizard, A4PresetInMillimetresThenPortraitThenPoints)
{
    NewCalendarModel m;
    EXPECT_EQ(m.result(), QSize(1600, 1200));
    EXPECT_TRUE(m.landscape());
    m.formatChanged(1); // "Лист A4 (210 x 297 мм)"
    EXPECT_EQ(m.unit(), SizeUnit::Millimetres);
    EXPECT_EQ(m.shownWidth(), 297);
    EXPECT_EQ(m.shownHeight(), 210);
    EXPECT_EQ(m.calendarWidth(), 3508);
    EXPECT_EQ(m.calendarHeight(), 2480);
    EXPECT_TRUE(m.landscape());
    m.portraitClicked();
    EXPECT_EQ(m.shownWidth(), 210);
    EXPECT_EQ(m.shownHeight(), 297);
    EXPECT_FALSE(m.landscape());
    EXPECT_EQ(m.result(), QSize(2480, 3508));
    m.landscapeClicked();
    m.unitChanged(SizeUnit::Pixels);
    EXPECT_EQ(m.shownWidth(), 3508);
    EXPECT_EQ(m.shownHeight(), 2480);
    EXPECT_EQ(m.result(), QSize(3508, 2480));
}

TEST(CalendarWizard, ResolutionChangesPixelsNotMillimetres)
{
    NewCalendarModel m;
    m.formatChanged(4); // 10 × 15
    EXPECT_EQ(m.calendarWidth(), 1772);
    m.resolutionChanged(150);
    EXPECT_EQ(m.shownWidth(), 150);
    EXPECT_EQ(m.shownHeight(), 100);
    EXPECT_EQ(m.calendarWidth(), 886);
    EXPECT_EQ(m.calendarHeight(), 591); // 590.55
}

TEST(CalendarWizard, PresetsAtTheirResolution)
{
    const QSize px300[] = {{3508, 2480}, {2953, 2079}, {1535, 1063}, {1772, 1181}, {2480, 1772}, {3543, 2362}};
    for (int f = 1; f <= 6; ++f) {
        const QSize mm = wizardFormatMillimetres(f);
        EXPECT_EQ(QSize(mmToPixels(mm.width(), 300), mmToPixels(mm.height(), 300)), px300[f - 1]) << f;
        // the template dialog's formats are the same sheets, upright
        EXPECT_EQ(templateFormatPixels(f - 1), px300[f - 1].transposed()) << f;
    }
    EXPECT_EQ(templateFormatPixels(kBlankFormat), QSize(1200, 1600));
}

TEST(CalendarWizard, SquarePageKeepsTheLastOrientation)
{
    NewCalendarModel m;
    m.portraitClicked();
    m.sizeTyped(1000, 1000);
    EXPECT_FALSE(m.landscape());
    m.landscapeClicked();
    m.sizeTyped(1200, 1200);
    EXPECT_TRUE(m.landscape());
    m.sizeTyped(10, 50000); // the fields' range
    EXPECT_EQ(m.shownWidth(), kMinSide);
    EXPECT_EQ(m.shownHeight(), kMaxSide);
}

TEST(CalendarWizard, MemoryEstimateDoesNotOverflow)
{
    EXPECT_EQ(memoryEstimateKb(32000, 32000), 4000000);
    EXPECT_EQ(memoryEstimateKb(3508, 2480), 33984); // 33983.75
    EXPECT_EQ(memoryEstimateKb(1, 128), 0);         // one half: to even
    EXPECT_EQ(memoryEstimateKb(3, 128), 2);         // one and a half: to even
    NewCalendarModel m;
    m.sizeTyped(32000, 32000);
    EXPECT_EQ(m.memoryKb(), 4000000);
}

TEST(CalendarWizard, PreviewRectangleKeepsThePageShape)
{
    EXPECT_EQ(pagePreviewRect(1600, 1200), QRect(360, 64, 257, 193)); // 192.75; (305 − 193) / 2 + 8
    EXPECT_EQ(pagePreviewRect(1000, 1000), QRect(360, 32, 257, 257));
    EXPECT_EQ(pagePreviewRect(1200, 1600), QRect(388, 27, 202, 270)); // round(202.5) = 202; 344 + round(43.5) = 388
    EXPECT_EQ(pagePreviewRect(2480, 3508).height(), 270);
}

TEST(CalendarWizard, TemplateFoldersByOrientationAndKind)
{
    EXPECT_EQ(templateFolder(true, true), QStringLiteral("Templates/Year/Hor/"));
    EXPECT_EQ(templateFolder(false, true), QStringLiteral("Templates/Year/Vert/"));
    EXPECT_EQ(templateFolder(true, false), QStringLiteral("Templates/Month/Hor/"));
    EXPECT_EQ(templateFolder(false, false), QStringLiteral("Templates/Month/Vert/"));
    EXPECT_EQ(monthNames().size(), 12);
    EXPECT_EQ(monthNames().first(), QStringLiteral("Январь"));
    EXPECT_EQ(yearChoices(QDate(2027, 1, 2)).first(), QStringLiteral("2005"));
    EXPECT_EQ(yearChoices(QDate(2027, 1, 2)).last(), QStringLiteral("2037"));
    EXPECT_EQ(yearChoices(QDate(2031, 12, 31)).last(), QStringLiteral("2041"));
    EXPECT_EQ(yearChoices(QDate(2027, 1, 2)).size(), 2037 - 2005 + 1);
}

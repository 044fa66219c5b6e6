// The role fonts' two dialogs as rules: the per-role chooser and the general settings.
#include "calendar/CalendarFonts.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

const QStringList kFaces{QStringLiteral("Verdana"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                         QStringLiteral("Courier New"), QStringLiteral("Arial")};

TEST(CalendarFonts, GeneralSettingsChangeEveryFaceAndOnlyTheEmphasisStyles)
{
    EditorSettings s;
    EXPECT_EQ(s.weekendFont.color, 0xFFFF0000u) << "the weekend font starts red";
    s.workDayFont.style = fsUnderline;
    s.monthNameFont.style = fsBold | fsItalic | fsUnderline;
    s.titleFont.color = 0xFF008000;
    GeneralFontsModel g(kFaces);
    ASSERT_EQ(g.faces(), (QStringList{"Arial", "Courier New", "Times New Roman", "Verdana"}));
    EXPECT_TRUE(g.monthCur());
    EXPECT_FALSE(g.headCur());
    g.FormActivate(s.workDayFont);
    EXPECT_EQ(g.sampleFace(), QStringLiteral("Arial"));
    EXPECT_EQ(g.selectedFace(), -1) << "opening does not move the list";
    g.RealFontClick(2);
    EXPECT_EQ(g.sampleFace(), QStringLiteral("Times New Roman"));
    g.setMonthCur(false);
    g.Button1Click(s);
    for (const RoleFont *f : {&s.workDayFont, &s.weekendFont, &s.monthNameFont, &s.titleFont})
        EXPECT_EQ(f->face, QStringLiteral("Times New Roman"));
    EXPECT_EQ(s.weekendFont.color, 0xFFFF0000u);
    EXPECT_EQ(s.titleFont.color, 0xFF008000u);
    EXPECT_EQ(s.workDayFont.style, fsUnderline) << "other styles stay";
    EXPECT_EQ(s.monthNameFont.style, 0) << "month names lose bold and italic with the box unchecked";
    EXPECT_EQ(s.titleFont.style, 0);

    g.setMonthCur(true);
    g.setHeadCur(true);
    g.Button1Click(s);
    EXPECT_EQ(s.monthNameFont.style, fsBold | fsItalic);
    EXPECT_EQ(s.titleFont.style, fsBold);
}

TEST(CalendarFonts, ChooserOpensOnTheFontAndKeepsItsListForUnknownFaces)
{
    FontBrowserModel b(kFaces);
    EXPECT_EQ(b.faces().at(b.selectedFace()), QStringLiteral("Arial")) << "Arial selected at creation";

    RoleFont weekend{QStringLiteral("Times New Roman"), fsBold | fsItalic, 0xFFFF0000};
    b.Open(weekend);
    b.FormActivate();
    EXPECT_EQ(b.sampleFace(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(b.bold());
    EXPECT_TRUE(b.italic());
    EXPECT_FALSE(b.underline());
    EXPECT_EQ(b.colours()[size_t(b.colourIndex())].rgb, 0xFFFF0000u);
    EXPECT_EQ(b.Result().face, weekend.face);
    EXPECT_EQ(b.Result().style, weekend.style) << "opening changes no style";

    b.ItaItClick(false);
    b.UnderItClick(true);
    b.RealFontClick(0);
    EXPECT_EQ(b.Result().face, QStringLiteral("Arial"));
    EXPECT_EQ(b.Result().style, fsBold | fsUnderline);

    // A face that is not installed: the list stays on its entry, and OK takes that entry.
    b.Open(RoleFont{QStringLiteral("Нет такого"), 0, 0xFF000000});
    b.FormActivate();
    EXPECT_EQ(b.sampleFace(), QStringLiteral("Arial"));
    EXPECT_EQ(b.Result().face, QStringLiteral("Arial"));
    EXPECT_EQ(b.Result().style, 0);

    // With no "Arial" installed nothing is selected, and a font keeps its own face.
    FontBrowserModel bare({QStringLiteral("Verdana")});
    bare.Open(RoleFont{QStringLiteral("Arial"), fsBold, 0xFF000000});
    bare.FormActivate();
    EXPECT_EQ(bare.Result().face, QStringLiteral("Arial"));
    EXPECT_EQ(bare.Result().style, fsBold);
}

TEST(CalendarFonts, ColourListNamesItsColoursAndKeepsOthers)
{
    const std::vector<NamedColour> &list = standardFontColours();
    ASSERT_EQ(list.size(), 21u);
    EXPECT_EQ(list.back().name, QStringLiteral("Default"));
    FontBrowserModel b(kFaces);
    b.Open(RoleFont{QStringLiteral("Arial"), 0, 0xFF123456});
    EXPECT_EQ(b.colours()[size_t(b.colourIndex())].name, QStringLiteral("#123456"));
    EXPECT_EQ(b.Result().color, 0xFF123456u) << "OK keeps a colour the list does not have";
    const int entries = int(b.colours().size());
    b.Open(RoleFont{QStringLiteral("Arial"), 0, 0xFF123456});
    EXPECT_EQ(int(b.colours().size()), entries) << "the same colour gets one entry";
    b.ColorItChange(12);
    EXPECT_EQ(b.Result().color, 0xFF0000FFu);
}

} // namespace

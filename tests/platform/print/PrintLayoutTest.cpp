#include "platform/print/PrintLayout.h"
#include "platform/print/PrintTexts.h"

#include <gtest/gtest.h>

using namespace platform::print;

namespace {

const QSizeF kA4(210, 297);
const QSize kUpright(1000, 1500), kAcross(1500, 1000);

PrintSettings sized(PrintSize size, bool several = false)
{
    PrintSettings s;
    s.size = size;
    s.fillSheet = several;
    return s;
}

struct LayoutCase {
    const char *name;
    QSize picture;
    QSizeF page;
    PrintSettings settings;
    size_t copies;
    QSizeF box; // of every copy
    bool turned;
};

// What every layout keeps: copies inside the margins and apart, each showing a part of the
// photo in the proportions it is printed at.
void expectSound(const PrintLayout &l, const char *name)
{
    for (size_t i = 0; i < l.copies.size(); ++i) {
        const PrintCopy &c = l.copies[i];
        EXPECT_TRUE(l.areaMm.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(c.boxMm)) << name << " copy " << i;
        EXPECT_TRUE(c.boxMm.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(c.imageMm)) << name;
        EXPECT_TRUE(
            QRectF(QPointF(0, 0), QSizeF(l.pictureSize)).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(c.sourcePx))
            << name;
        const QSizeF shown = c.turned ? c.imageMm.size().transposed() : c.imageMm.size();
        EXPECT_NEAR(c.sourcePx.width() / c.sourcePx.height(), shown.width() / shown.height(), 1e-3) << name;
        for (size_t j = i + 1; j < l.copies.size(); ++j) {
            const QRectF both = c.boxMm.intersected(l.copies[j].boxMm);
            EXPECT_TRUE(both.width() <= 1e-6 || both.height() <= 1e-6) << name << " copies " << i << ", " << j;
        }
    }
}

} // namespace

TEST(PrintLayoutTest, SizesAndCopiesOnTheSheet)
{
    PrintSettings custom = sized(PrintSize::Custom);
    custom.customWidthCm = 12;
    custom.customHeightCm = 8;
    PrintSettings inside = sized(PrintSize::P10x15);
    inside.crop = false;
    const LayoutCase cases[] = {
        {"10x15 upright", kUpright, kA4, sized(PrintSize::P10x15), 1, {100, 150}, false},
        {"10x15 turns to a landscape photo", kAcross, kA4, sized(PrintSize::P10x15), 1, {150, 100}, false},
        {"square photo keeps the preset as named", {800, 800}, kA4, sized(PrintSize::P13x18), 1, {130, 180}, false},
        {"two 10x15 on A4", kUpright, kA4, sized(PrintSize::P10x15, true), 2, {150, 100}, true},
        {"two 10x15 of a landscape photo", kAcross, kA4, sized(PrintSize::P10x15, true), 2, {150, 100}, false},
        {"four 9x13 on A4", kUpright, kA4, sized(PrintSize::P9x13, true), 4, {90, 130}, false},
        {"four 9x13 on landscape A4", kUpright, kA4.transposed(), sized(PrintSize::P9x13, true), 4, {130, 90}, true},
        {"15x21 turns to fit landscape A4", kUpright, kA4.transposed(), sized(PrintSize::P15x21), 1, {210, 150}, true},
        {"fit and fill page print one", kUpright, kA4, sized(PrintSize::FitPage, true), 1, {191.333, 287}, false},
        {"fill page covers the margins' area", kAcross, kA4, sized(PrintSize::FillPage), 1, {200, 287}, false},
        {"actual size at 300 dpi", {600, 900}, kA4, sized(PrintSize::Actual), 1, {50.8, 76.2}, false},
        {"actual size bigger than the sheet shows its middle",
         {6000, 9000},
         kA4,
         sized(PrintSize::Actual),
         1,
         {200, 287},
         false},
        {"custom is printed as typed", kUpright, kA4, custom, 1, {120, 80}, false},
        {"inside keeps the size", kAcross, kA4, inside, 1, {150, 100}, false},
        {"empty picture prints nothing", {1, 1}, kA4, sized(PrintSize::P10x15), 0, {}, false},
    };
    for (const LayoutCase &c : cases) {
        const PrintLayout l = layOutPrint(c.picture, 0, {c.page, std::nullopt}, c.settings);
        ASSERT_TRUE(l.ok()) << c.name << ": " << l.error.toStdString();
        ASSERT_EQ(l.copies.size(), c.copies) << c.name;
        for (const PrintCopy &copy : l.copies) {
            EXPECT_NEAR(copy.boxMm.width(), c.box.width(), 1e-3) << c.name;
            EXPECT_NEAR(copy.boxMm.height(), c.box.height(), 1e-3) << c.name;
            EXPECT_EQ(copy.turned, c.turned) << c.name;
        }
        EXPECT_EQ(l.cutMarksMm.size(), c.copies > 1 ? c.copies * 8 : 0) << c.name;
        expectSound(l, c.name);
    }
}

TEST(PrintLayoutTest, PositionsTheCopies)
{
    struct Case {
        const char *name;
        PrintPosition position;
        double x, y; // offsets in cm
        QPointF topLeft;
    } const cases[] = {
        {"centred", PrintPosition::Center, 0, 0, {55, 73.5}},
        {"top-left of the margins", PrintPosition::TopLeft, 0, 0, {5, 5}},
        {"offsets from the margins", PrintPosition::Offset, 2, 3.5, {25, 40}},
    };
    for (const Case &c : cases) {
        PrintSettings s = sized(PrintSize::P10x15);
        s.position = c.position;
        s.offsetXCm = c.x;
        s.offsetYCm = c.y;
        const PrintLayout l = layOutPrint(kUpright, 0, {kA4, std::nullopt}, s);
        ASSERT_EQ(l.copies.size(), 1u) << c.name;
        EXPECT_NEAR(l.copies[0].boxMm.x(), c.topLeft.x(), 1e-6) << c.name;
        EXPECT_NEAR(l.copies[0].boxMm.y(), c.topLeft.y(), 1e-6) << c.name;
    }
    // Several copies: the whole group is centred, with the gap between the copies.
    const PrintLayout four = layOutPrint(kUpright, 0, {kA4, std::nullopt}, sized(PrintSize::P9x13, true));
    ASSERT_EQ(four.copies.size(), 4u);
    EXPECT_NEAR(four.copies[0].boxMm.left(), (210 - 183) / 2.0, 1e-6);
    EXPECT_NEAR(four.copies[1].boxMm.left() - four.copies[0].boxMm.right(), kCopyGapMm, 1e-6);
    EXPECT_NEAR(four.copies[2].boxMm.top() - four.copies[0].boxMm.bottom(), kCopyGapMm, 1e-6);
}

TEST(PrintLayoutTest, CropsTheMiddleOrFitsInside)
{
    // A 3:2 photo on a 10x15 preset turned to it: the same proportions, nothing cut.
    PrintLayout l = layOutPrint(kAcross, 0, {kA4, std::nullopt}, sized(PrintSize::P10x15));
    EXPECT_EQ(l.copies[0].sourcePx, QRectF(0, 0, 1500, 1000));
    EXPECT_NEAR(l.ppi, 1500 / (150 / 25.4), 1e-6);
    // A square photo on 10x15: cropped in the middle to 2:3, or whole inside with white around.
    PrintSettings s = sized(PrintSize::P10x15);
    l = layOutPrint({900, 900}, 0, {kA4, std::nullopt}, s);
    EXPECT_EQ(l.copies[0].sourcePx, QRectF(150, 0, 600, 900));
    EXPECT_EQ(l.copies[0].imageMm, l.copies[0].boxMm);
    s.crop = false;
    l = layOutPrint({900, 900}, 0, {kA4, std::nullopt}, s);
    EXPECT_EQ(l.copies[0].sourcePx, QRectF(0, 0, 900, 900));
    EXPECT_NEAR(l.copies[0].imageMm.width(), 100, 1e-6);
    EXPECT_NEAR(l.copies[0].imageMm.height(), 100, 1e-6);
    EXPECT_NEAR(l.copies[0].imageMm.center().y(), l.copies[0].boxMm.center().y(), 1e-6);
    // Fill page on a wide photo: the full height, the middle of the width.
    l = layOutPrint({3000, 1000}, 0, {kA4, std::nullopt}, sized(PrintSize::FillPage));
    EXPECT_NEAR(l.copies[0].sourcePx.height(), 1000, 1e-6);
    EXPECT_NEAR(l.copies[0].sourcePx.center().x(), 1500, 1e-6);
    // The photo's own resolution sets the actual size.
    l = layOutPrint({600, 900}, 150, {kA4, std::nullopt}, sized(PrintSize::Actual));
    EXPECT_NEAR(l.copies[0].boxMm.width(), 101.6, 1e-6);
    EXPECT_NEAR(l.ppi, 150, 1e-6);
}

TEST(PrintLayoutTest, MarginsStayInsideThePrintableArea)
{
    const QRectF printable(4, 6, 200, 280); // 4, 6, 6 and 11 mm of hardware margin
    const PrintLayout l = layOutPrint(kUpright, 0, {kA4, printable}, sized(PrintSize::FitPage));
    EXPECT_EQ(l.areaMm, QRectF(5, 6, 199, 280));
    PrintSettings wide = sized(PrintSize::FitPage);
    wide.marginCm = 2;
    EXPECT_EQ(layOutPrint(kUpright, 0, {kA4, printable}, wide).areaMm, QRectF(20, 20, 170, 257));
}

TEST(PrintLayoutTest, RefusesBadValues)
{
    const auto with = [](auto change) {
        PrintSettings s = sized(PrintSize::P10x15);
        change(s);
        return s;
    };
    struct Case {
        const char *name;
        QSizeF page;
        PrintSettings settings;
        QString error;
    } const cases[] = {
        {"no page", {0, 297}, sized(PrintSize::FitPage), kBadPage},
        {"negative page", {-210, 297}, sized(PrintSize::FitPage), kBadPage},
        {"negative margins", kA4, with([](PrintSettings &s) { s.marginCm = -1; }), kBadMargins},
        {"margins eat the page", kA4, with([](PrintSettings &s) { s.marginCm = 10.5; }), kBadMargins},
        {"margins not a number", kA4, with([](PrintSettings &s) { s.marginCm = std::nan(""); }), kBadMargins},
        {"20x30 on A6", {105, 148}, sized(PrintSize::P20x30, true), kSizeDoesNotFit},
        {"custom zero", kA4, with([](PrintSettings &s) {
             s.size = PrintSize::Custom;
             s.customWidthCm = 0;
         }),
         kBadSize},
        {"offset off the sheet", kA4, with([](PrintSettings &s) {
             s.position = PrintPosition::Offset;
             s.offsetXCm = 15;
         }),
         kBadOffset},
        {"negative offset", kA4, with([](PrintSettings &s) {
             s.position = PrintPosition::Offset;
             s.offsetYCm = -1;
         }),
         kBadOffset},
    };
    for (const Case &c : cases) {
        const PrintLayout l = layOutPrint(kUpright, 0, {c.page, std::nullopt}, c.settings);
        EXPECT_EQ(l.error, c.error) << c.name;
        EXPECT_TRUE(l.copies.empty()) << c.name;
    }
}

TEST(PrintLayoutTest, EitherWayTakesTheOrientationThatPrintsMore)
{
    // Same count and size both ways: portrait.
    EXPECT_EQ(layOutPrintEitherWay(kAcross, 0, kA4, sized(PrintSize::P10x15)).pageMm, kA4);
    // A landscape photo fitted to the page prints bigger across.
    EXPECT_EQ(layOutPrintEitherWay(kAcross, 0, kA4, sized(PrintSize::FitPage)).pageMm, kA4.transposed());
    // The sheet may be named either way round; copies that fit both ways take it upright.
    const PrintLayout l = layOutPrintEitherWay(kAcross, 0, kA4.transposed(), sized(PrintSize::P13x18, true));
    EXPECT_EQ(l.copies.size(), 2u);
    EXPECT_EQ(l.pageMm, kA4);
}

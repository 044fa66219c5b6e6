// The headless editing operations: the numbers each window derives from the
// photo, and the order and values of the operations behind every tab and command.
#include "editing/Adjust.h"
#include "editing/Crop.h"
#include "editing/Effects.h"
#include "editing/Enhance.h"
#include "editing/Resize.h"
#include "platform/raster/Color.h"
#include "platform/raster/filters/SoftShadow.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <set>

using namespace editing;

namespace {

int distinctColours(const QImage &img)
{
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    return int(colours.size());
}

} // namespace

// --- crop -------------------------------------------------------------------------

TEST(Crop, FirstSelectionIsInsetByFivePercentOfTheWidthOnEverySide)
{
    struct Case {
        int w, h;
        QRect expected; // (l, t) to (r, b)
    };
    const Case cases[] = {
        {1000, 600, QRect(QPoint(50, 50), QPoint(949, 549))},
        {600, 1000, QRect(QPoint(30, 30), QPoint(569, 969))},
        {10, 10, QRect(QPoint(0, 0), QPoint(9, 9))},   // round(0.5) = 0, halves to even
        {30, 30, QRect(QPoint(2, 2), QPoint(27, 27))}, // round(1.5) = 2
    };
    for (const Case &c : cases)
        EXPECT_EQ(initialCropRect(c.w, c.h), c.expected) << c.w << " x " << c.h;
    // A picture too low for the inset taken from its width gets no selection.
    EXPECT_TRUE(initialCropRect(1000, 90).isEmpty());
}

TEST(Crop, PresetsAreWholePartsOfTheirSizesEitherWayRound)
{
    ASSERT_EQ(kProportionPresets.size(), 8u);
    struct Case {
        int index, across, down;
    };
    const Case cases[] = {{1, 1, 1}, {3, 13, 9}, {4, 3, 2}, {5, 7, 5}, {6, 4, 3}, {7, 16, 9}};
    for (const Case &c : cases) {
        const platform::Proportion wide = presetRatio(c.index, false), tall = presetRatio(c.index, true);
        EXPECT_EQ(wide.across, c.across) << kProportionPresets[size_t(c.index)].caption;
        EXPECT_EQ(wide.down, c.down) << kProportionPresets[size_t(c.index)].caption;
        EXPECT_EQ(tall.across, c.down) << kProportionPresets[size_t(c.index)].caption;
        EXPECT_EQ(tall.down, c.across) << kProportionPresets[size_t(c.index)].caption;
    }
    // The golden section has no whole parts; its values are rounded.
    EXPECT_FALSE(presetRatio(2, false).hasParts());
    EXPECT_EQ(presetRatio(2, false).heightPerWidth(), 0.618);
    EXPECT_EQ(presetRatio(2, true).heightPerWidth(), 1.618);
    EXPECT_TRUE(presetRatio(0, false).isFree());
    EXPECT_TRUE(presetRatio(0, true).isFree());
    EXPECT_TRUE(presetRatio(99, false).isFree());
    EXPECT_STREQ(kProportionPresets[3].caption, "Для фото 9 x 13");
    EXPECT_STREQ(kProportionPresets[4].caption, "Для фото 10 x 15");
}

TEST(Crop, AProportionTakesTheLargestRectangleCentredOnTheOldOne)
{
    struct Case {
        const char *name;
        QSize picture;
        QRect old;
        platform::Proportion ratio;
        QRect expected;
    };
    const QSize photo(6000, 4000);
    const QRect free(1200, 700, 3600, 2600);
    const Case cases[] = {
        {"screen, centred across", photo, free, {4, 3}, QRect(334, 0, 5332, 3999)},
        {"print fills the print-shaped photo", photo, free, {3, 2}, QRect(0, 0, 6000, 4000)},
        {"portrait moved inside", photo, QRect(4000, 500, 1800, 1200), {2, 3}, QRect(3334, 0, 2666, 3999)},
        {"no old rectangle: the picture's centre", photo, QRect(), {1, 1}, QRect(1000, 0, 4000, 4000)},
        {"golden section rounds", QSize(1000, 600), QRect(50, 50, 900, 500), {0, 0, 0.618}, QRect(15, 0, 970, 599)},
        {"too small for one part", QSize(10, 5), QRect(), {16, 9}, QRect(1, 0, 8, 4)},
        {"free keeps the old one", photo, free, {}, free},
        {"no picture", QSize(), free, {3, 2}, QRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(proportionedCropRect(c.picture, c.old, c.ratio), c.expected) << c.name;
}

TEST(Crop, KeepsThePixelsInsideAndLeavesThePhotoAloneWithoutARectangle)
{
    const QImage photo = testsupport::samplePhoto(40, 30);
    const QRect r(QPoint(5, 4), QSize(20, 10));
    const QImage cut = cropPhoto(photo, r);
    ASSERT_EQ(cut.size(), r.size());
    EXPECT_EQ(cut.pixel(0, 0), photo.pixel(5, 4));
    EXPECT_EQ(cut.pixel(19, 9), photo.pixel(24, 13));
    EXPECT_EQ(cropPhoto(photo, QRect()), photo);
}

// --- Edit page ------------------------------------------------------------------------

TEST(EditPhoto, EveryTabAtZeroLeavesThePhotoAsItWas)
{
    const QImage photo = testsupport::samplePhoto(64, 48, 3);
    for (EditTab tab : {EditTab::Brightness, EditTab::Hues, EditTab::Colors, EditTab::Rotate, EditTab::Crop}) {
        EditParams p;
        p.tab = tab;
        EXPECT_EQ(editPhoto(photo, p), photo) << int(tab);
    }
}

TEST(EditPhoto, OnlyTheActiveTabsValuesCount)
{
    const QImage photo = testsupport::samplePhoto(64, 48, 3);
    EditParams p;
    p.EBrid = 50;
    p.ERed = 30;
    p.ALV = 45;
    p.tab = EditTab::Hues;
    EXPECT_EQ(editPhoto(photo, p), photo);
    p.tab = EditTab::Colors;
    const QImage reddened = editPhoto(photo, p);
    EXPECT_EQ(reddened, platform::raster::addChannels(photo, {30, 0, 0}));
}

TEST(EditPhoto, RotationTurnsClockwiseAndFillsTheCornersWithTheBackground)
{
    QImage photo = testsupport::filled(40, 20, qRgb(10, 200, 10));
    photo.setPixel(0, 0, qRgb(255, 0, 0));
    EditParams p;
    p.tab = EditTab::Rotate;
    p.ALV = -90; // " 90 влево  ": counter-clockwise, the top-left corner goes to the bottom left
    QImage left = editPhoto(photo, p);
    ASSERT_EQ(left.size(), QSize(20, 40));
    EXPECT_EQ(left.pixel(0, 39), qRgb(255, 0, 0));
    p.ALV = 90;
    EXPECT_EQ(editPhoto(photo, p).pixel(19, 0), qRgb(255, 0, 0));

    p.ALV = 30;
    p.background = qRgb(1, 2, 3);
    const QImage turned = editPhoto(photo, p);
    EXPECT_GT(turned.width(), 40);
    EXPECT_GT(turned.height(), 20);
    EXPECT_EQ(turned.pixel(0, 0), qRgb(1, 2, 3));
}

// --- resize -------------------------------------------------------------------------------

TEST(Resize, ProportionOfTwelveHundredByEightHundred)
{
    const double r = resizeRatio(1200, 800);
    EXPECT_EQ(coupledHeight(600, r), 400);
    EXPECT_EQ(coupledWidth(300, r), 450);
    EXPECT_EQ(coupledHeight(1, r), 1); // never 0
    EXPECT_EQ(coupledWidth(7, 0.0), 7);
}

TEST(Resize, ResamplesToTheFieldsWithEveryFilter)
{
    ASSERT_EQ(kResizeFilters.size(), 7u);
    EXPECT_STREQ(kResizeFilters[0].caption, "Билинейная");
    EXPECT_STREQ(kResizeFilters[6].caption, "Без фильтрации - быстро");
    const QImage photo = testsupport::samplePhoto(60, 40);
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(resizePhoto(photo, {30, 50, f}).size(), QSize(30, 50)) << f;
    EXPECT_TRUE(resizePhoto(photo, {0, 50, 0}).isNull());
    EXPECT_TRUE(resizePhoto(photo, {30, 50, 7}).isNull());
}

// --- menu "Изображение" --------------------------------------------------------------------

TEST(MenuEffects, RadiiFromTheWidth)
{
    EXPECT_EQ(blurRadius(1600), 4);
    EXPECT_EQ(shadowRadius(1600), 23);
    EXPECT_EQ(shadowOffset(23), 18);
    EXPECT_EQ(blurRadius(187), 0);
    EXPECT_EQ(blurRadius(188), 1);
}

TEST(MenuEffects, ShadowEnlargesTheCanvasByItsMarginAndOffset)
{
    const QImage photo = testsupport::samplePhoto(1600, 40);
    const QImage out = menuEffect(photo, MenuEffect::Shadow);
    const int m = platform::raster::softShadowMargin(23);
    EXPECT_EQ(out.size(), QSize(1600 + 2 * m + 18, 40 + 2 * m + 18));
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255)); // flattened on white
}

TEST(MenuEffects, NarrowPictureIsNotBlurredAndFlipsAreExact)
{
    const QImage narrow = testsupport::samplePhoto(150, 60);
    const QImage before = narrow.copy();
    for (const MenuEffectRow &row : kMenuEffects)
        menuEffect(narrow, row.effect);
    EXPECT_EQ(narrow, before) << "the photo itself is left alone";
    EXPECT_EQ(menuEffect(narrow, MenuEffect::Blur), narrow);
    EXPECT_EQ(menuEffect(narrow, MenuEffect::Mirror), narrow.mirrored(true, false));
    EXPECT_EQ(menuEffect(narrow, MenuEffect::Flip), narrow.mirrored(false, true));
    EXPECT_EQ(menuEffect(narrow, MenuEffect::Monochrome), platform::raster::grey(narrow));
    EXPECT_NE(menuEffect(narrow, MenuEffect::Sharpen), narrow);
}

// --- Effects page ----------------------------------------------------------------------------

TEST(EffectTabs, ValuesDerivedFromTheWidth)
{
    EXPECT_EQ(watercolorOpening(1600, 3), 6);
    EXPECT_EQ(waveAmplitude(1600, 10), 20);
    EXPECT_EQ(waveLength(1600, 110), 220);
    EXPECT_EQ(waveLength(4, 1), 1); // a wavelength is at least one row
    const TonerValues silver = tonerValues(qRgb(192, 192, 192));
    EXPECT_EQ(silver.hue, 0);
    EXPECT_EQ(silver.saturation, 0);
    EXPECT_NEAR(silver.luminosity, 2 * 192 / 255.0, 1e-3);
    const TonerValues red = tonerValues(qRgb(255, 0, 0));
    EXPECT_EQ(red.hue, 0);
    EXPECT_EQ(red.saturation, 99);
    EXPECT_NEAR(red.luminosity, 1.0, 1e-3);
}

TEST(EffectTabs, OldPhotoWithEverythingOffStillColorizesWithHueForty)
{
    const QImage photo = testsupport::samplePhoto(80, 60, 2);
    EffectParams p;
    p.SepSat = 70;
    EXPECT_EQ(applyEffect(photo, p), platform::raster::colorize(photo, {40, 70, 1.1}));
    // Scratches asked for without the scratch picture are skipped.
    p.Carap = true;
    EXPECT_EQ(applyEffect(photo, p), platform::raster::colorize(photo, {40, 70, 1.1}));
}

TEST(EffectTabs, ScratchesLetWhiteShowWhereTheScratchPictureIsDark)
{
    const QImage photo = testsupport::filled(80, 60, qRgb(40, 60, 200));
    QImage scratches = testsupport::filled(8, 6, qRgb(255, 255, 255));
    for (int y = 0; y < 6; ++y)
        scratches.setPixel(0, y, qRgb(0, 0, 0)); // a dark stroke down the left tenth
    EffectParams p;
    p.Carap = true;
    p.scratches = scratches;
    const QImage out = applyEffect(photo, p);
    const QImage sepia = platform::raster::colorize(photo, {40, 50, 1.1});
    EXPECT_EQ(out.pixel(3, 30), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(50, 30), sepia.pixel(50, 30));
}

TEST(EffectTabs, BorderFaderDarkensTheBandAndLeavesTheMiddle)
{
    const QImage photo = testsupport::filled(400, 300, qRgb(180, 160, 120));
    EffectParams p;
    const QImage plain = applyEffect(photo, p);
    p.BorderFader = true;
    const QImage faded = applyEffect(photo, p);
    EXPECT_EQ(faded.pixel(200, 150), plain.pixel(200, 150));
    for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(200, 0), QPoint(200, 299), QPoint(0, 150)})
        EXPECT_LT(qGray(faded.pixel(corner)), qGray(plain.pixel(corner)) - 30) << corner.x() << "," << corner.y();
}

TEST(EffectTabs, LithographyAndOldNewspaperLeaveTwoColours)
{
    const QImage photo = testsupport::samplePhoto(64, 48, 4);
    EffectParams p;
    p.lithography = Lithography::Litho;
    EXPECT_LE(distinctColours(applyEffect(photo, p)), 2);
    p.lithography = Lithography::News;
    EXPECT_LE(distinctColours(applyEffect(photo, p)), 2);
}

TEST(EffectTabs, EachTabRunsItsOwnOperationOnly)
{
    const QImage photo = testsupport::samplePhoto(96, 64, 5);
    const QImage before = photo.copy();
    for (int tab = 0; tab < kEffectTabCount; ++tab) {
        EffectParams every;
        every.tab = EffectTab(tab);
        applyEffect(photo, every);
    }
    EXPECT_EQ(photo, before) << "the photo itself is left alone";
    EffectParams p;
    p.tab = EffectTab::Colorize;
    p.CHue = 200;
    p.Liq = 150;
    p.CSat = 30;
    p.WAmp = 30; // another tab's value: ignored
    EXPECT_EQ(applyEffect(photo, p), platform::raster::colorize(photo, {200, 30, 1.5}));

    p.tab = EffectTab::ReduceColors;
    p.ColCount = 4;
    EXPECT_LE(distinctColours(applyEffect(photo, p)), 4);

    p.tab = EffectTab::Mosaic;
    p.MosEl = 25;
    p.MosCont = 2;
    p.MosShape = 2; // diamond
    QImage expected = photo;
    MakeMosaic(expected, mosaicCellCount(96, 64, 25), 45.0, true, 2, MosaicShape::Square);
    EXPECT_EQ(applyEffect(photo, p), expected);

    p.tab = EffectTab::Waves;
    const QImage waved = applyEffect(photo, p);
    EXPECT_EQ(waved.size(), photo.size());
    EXPECT_NE(waved, photo);
}

// --- automatic enhancement ---------------------------------------------------------------------

TEST(Enhance, ThumbnailsAreTwoHundredOnTheLongerSide)
{
    EXPECT_EQ(enhanceThumbnailSize({1000, 1500}), QSize(133, 200));
    EXPECT_EQ(enhanceThumbnailSize({1500, 1000}), QSize(200, 133));
    EXPECT_EQ(enhanceThumbnailSize({300, 300}), QSize(200, 200));
    EXPECT_EQ(enhanceThumbnailSize({5000, 10}), QSize(200, 1));
    EXPECT_EQ(enhanceThumbnail(testsupport::samplePhoto(1500, 1000)).size(), QSize(200, 133));
}

TEST(Enhance, VariantZeroChangesNothingAndTheOthersKeepTheSize)
{
    const QImage photo = testsupport::samplePhoto(120, 80, 6);
    EXPECT_EQ(enhanceVariant(photo, 0), photo);
    EXPECT_EQ(enhanceVariant(photo, -1), photo);
    for (int v = 1; v < kEnhanceVariantCount; ++v) {
        const QImage out = enhanceVariant(photo, v);
        EXPECT_EQ(out.size(), photo.size()) << v;
        EXPECT_NE(out, photo) << v;
    }
    EXPECT_EQ(enhanceVariant(photo, 1), platform::raster::brightnessContrastSaturation(photo, {0, 0, 45}));
}

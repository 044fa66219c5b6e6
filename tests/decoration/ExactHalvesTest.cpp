// Sizes and places whose exact value is a half: each must round to even. Products
// with an inexact real (W × 0.035, 1200 / 0.5037) land a hair beside the half and
// used to round the other way.
#include "decoration/Accent.h"
#include "decoration/Borders.h"
#include "decoration/CollageDescriptor.h"
#include "decoration/TemplatePreview.h"

#include <gtest/gtest.h>

using namespace decoration;

TEST(ExactHalves, BorderMarginsRoundToEven)
{
    const struct {
        int width, setting, margin;
    } cases[] = {
        {300, 14, 10}, // 10.5
        {150, 28, 10}, // 10.5
        {75, 56, 10},  // 10.5
        {180, 70, 32}, // 31.5
        {300, 82, 62}, // 61.5
        {800, 30, 60}, // whole
    };
    for (const auto &c : cases) {
        EXPECT_EQ(borderMargin(c.width, c.setting), c.margin) << c.width << " × " << c.setting;
        BorderParams p;
        p.top = p.bottom = p.left = p.right = c.setting;
        const BorderGeometry g = borderGeometry(QSize(c.width, 100), p);
        EXPECT_EQ(g.photo, QPoint(c.margin, c.margin)) << c.width << " × " << c.setting;
        EXPECT_EQ(g.result, QSize(c.width + 2 * c.margin, 100 + 2 * c.margin));
    }
}

TEST(ExactHalves, AccentBandRoundsToEven)
{
    const struct {
        int width, accWidth, band;
    } cases[] = {
        {150, 35, 10}, // 10.5
        {75, 70, 10},  // 10.5
        {375, 18, 14}, // 13.5
        {375, 70, 52}, // 52.5
        {2000, 25, 100},
    };
    for (const auto &c : cases) {
        AccentParams p;
        p.width = c.accWidth;
        EXPECT_EQ(accentGeometry(QSize(c.width, c.width), p).band, c.band) << c.width << " × " << c.accWidth;
    }
}

TEST(ExactHalves, PhotoPlacedUnderCardsAndCollages)
{
    // 1200 × 953 / 480 = 2382.5 and 234 × 1644 / 208 = 1849.5: the other side by the photo's proportions.
    EXPECT_EQ(cardPhotoRect(QSize(480, 953), QSize(1333, 2649)), QRect(66, 134, 1200, 2382));
    EXPECT_EQ(cardPhotoRect(QSize(208, 1644), QSize(260, 2951)), QRect(13, 550, 234, 1850));
    EXPECT_EQ(cardPhotoRect(QSize(276, 504), QSize(2301, 1470)), QRect(788, 74, 724, 1323));

    // 627 × 621 / 198 = 1966.5; 566 × 1854 / 72 = 14574.5.
    CollageWindow w;
    w.x0 = 0;
    w.y0 = 0;
    w.x1 = 627;
    w.y1 = 729;
    EXPECT_EQ(collagePhotoRect(QSize(198, 621), w), QRect(0, -618, 627, 1966));
    w.x1 = 566;
    w.y1 = 291;
    EXPECT_EQ(collagePhotoRect(QSize(72, 1854), w), QRect(0, -7142, 566, 14574));
}

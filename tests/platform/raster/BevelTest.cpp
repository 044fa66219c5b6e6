#include "platform/raster/Bevel.h"

#include <gtest/gtest.h>

using namespace platform::raster;

namespace {

QImage grey(int w, int h, int v = 128, int alpha = 255)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(qRgba(v, v, v, alpha));
    return img;
}

int g(const QImage &img, int x, int y)
{
    return qGreen(img.pixel(x, y));
}

TEST(ButtonBevel, RingsAndContrastsOfA900PixelPicture)
{
    ButtonParams p{2, 4, false};
    const std::vector<int> raised = buttonRingContrasts(900, p);
    ASSERT_EQ(raised.size(), 18u);
    EXPECT_EQ(raised.front(), 36);
    EXPECT_EQ(raised.back(), 2);
    for (size_t k = 1; k < raised.size(); ++k)
        EXPECT_EQ(raised[k], raised[k - 1] - 2);

    p.sunkenInside = true;
    const std::vector<int> sunken = buttonRingContrasts(900, p);
    ASSERT_EQ(sunken.size(), 18u);
    EXPECT_EQ(sunken.front(), 36);
    EXPECT_EQ(sunken[9], 0) << "the contrast passes zero half-way in";
    EXPECT_EQ(sunken.back(), -32);

    EXPECT_EQ(proposedButtonDepth(900), 5);
    EXPECT_EQ(proposedButtonDepth(200), 16);
    EXPECT_EQ(proposedButtonDepth(12000), 1);
}

TEST(ButtonBevel, LightTopLeftShadowBottomRightOnlyOnTheEdge)
{
    QImage img = grey(900, 600);
    buttonEffect(img, {2, 4, false});
    // Ring 0, contrast 36: white at 184 on top and left, black at 91 on bottom and right.
    EXPECT_EQ(g(img, 400, 0), 128 + (127 * 184 + 127) / 255);
    EXPECT_EQ(g(img, 0, 300), g(img, 400, 0));
    EXPECT_EQ(g(img, 400, 599), (128 * (255 - 91) + 127) / 255);
    EXPECT_EQ(g(img, 899, 300), g(img, 400, 599));
    // The corners get one line each: the top line owns the top-left, the bottom line the bottom-right.
    EXPECT_EQ(g(img, 0, 0), g(img, 400, 0));
    EXPECT_EQ(g(img, 899, 599), g(img, 400, 599));
    // The innermost ring (k = 17, contrast 2) is faint; nothing inside it changes.
    EXPECT_GT(g(img, 17, 300), 128);
    EXPECT_EQ(g(img, 18, 300), 128);
    EXPECT_EQ(g(img, 450, 300), 128);
    EXPECT_EQ(qAlpha(img.pixel(450, 300)), 255);
}

TEST(ButtonBevel, SunkenInnerHalfAndDegenerateRings)
{
    QImage img = grey(900, 600);
    buttonEffect(img, {2, 4, true});
    EXPECT_GT(g(img, 0, 300), 128) << "the outer half still rises";
    EXPECT_EQ(g(img, 9, 300), 128) << "ring 9 has contrast 0";
    // Ring 17, contrast −32: black at 81 on the left, white at 163 on the right.
    EXPECT_EQ(g(img, 17, 300), (128 * (255 - 81) + 127) / 255);
    EXPECT_EQ(g(img, 900 - 18, 300), 128 + (127 * 163 + 127) / 255);

    // Empty and out-of-picture rectangles draw nothing; a transparent layer gains opacity on its edge.
    QImage small = grey(4, 4);
    bevelRing(small, 3, 3, 3, 3, 50);
    bevelRing(small, 2, 2, 1, 1, 50);
    EXPECT_EQ(small, grey(4, 4));
    QImage clear = grey(40, 40, 0, 0);
    buttonEffect(clear, {5, 8, false});
    EXPECT_EQ(qAlpha(clear.pixel(0, 10)), 8 * 512 / 100) << "two rings, the outer with contrast 8";
    EXPECT_EQ(qRed(clear.pixel(0, 10)), 255);
    EXPECT_EQ(qAlpha(clear.pixel(20, 20)), 0);
}

} // namespace

// Pictures of one row, one column or one pixel, with the largest parameters,
// must neither crash nor read outside the picture, and keep their size.
#include "platform/raster/filters/AutoLevels.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/InnerShadow.h"
#include "platform/raster/filters/Opening.h"
#include "platform/raster/filters/Sharpen.h"
#include "platform/raster/filters/SoftShadow.h"
#include "platform/raster/filters/Wallis.h"
#include "platform/raster/filters/Wave.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

TEST(TinyPictures, EveryFilterCopesWithTheSmallestSizes)
{
    for (QSize size : {QSize(1, 1), QSize(1, 7), QSize(7, 1), QSize(2, 3), QSize(33, 17)}) {
        for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_ARGB32}) {
            const QImage in = testsupport::samplePhoto(size.width(), size.height()).convertToFormat(f);
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " format " << f);
            QImage img = in;
            blur(img, {500});
            EXPECT_EQ(img.size(), size);
            img = in;
            blur(img, {0.3});
            img = in;
            sharpen(img, {100, 50});
            img = in;
            innerShadow(img, {1000, qRgb(0, 0, 0)});
            img = in;
            opening(img, {255});
            EXPECT_EQ(img.size(), size);
            EXPECT_EQ(wave(in, {1000, 1, 359, true}).size(), size);
            EXPECT_EQ(wave(in, {1000, 3, 10, false}).size(), size);
            EXPECT_EQ(autoWhiteBalance(in).size(), size);
            EXPECT_EQ(equalizeHistogram(in).size(), size);
            EXPECT_EQ(autoEnhance(in, {100, 100, 100, 20}).size(), size);
            EXPECT_EQ(wallis(in, {100, 100, 100, 127, 100, 20, 100, 100}).size(), size);
            const QImage shadow = softShadow(in, {50, -30, 40, 100, qRgb(0, 0, 0)});
            EXPECT_EQ(shadow.size(), QSize(size.width() + 2 * 125 + 30, size.height() + 2 * 125 + 40));
            EXPECT_EQ(flattenOnWhite(shadow).size(), shadow.size());
        }
    }
    // a null picture stays null
    QImage null;
    blur(null, {3});
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(softShadow(QImage(), {3, 1, 1, 100, 0}).isNull());
    EXPECT_TRUE(wallis(QImage(), {}).isNull());
}

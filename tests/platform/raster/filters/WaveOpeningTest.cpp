#include "platform/raster/filters/Opening.h"
#include "platform/raster/filters/Wave.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;
using testsupport::filled;
using testsupport::maxChannelDiff;

namespace {

// Columns of increasing grey: value 10 × x.
QImage columnRamp(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(10 * x, 10 * x, 10 * x));
    return img;
}

} // namespace

TEST(Wave, AmplitudeZeroLeavesThePictureUnchanged)
{
    const QImage photo = testsupport::samplePhoto(30, 20);
    EXPECT_EQ(maxChannelDiff(wave(photo, {0, 50, 100, false}), photo), 0);
}

// Row y moves right by amplitude × sin(2π y / wavelength + phase).
TEST(Wave, ShiftsRowsAlongTheSine)
{
    const QImage ramp = columnRamp(20, 8);
    const QImage out = wave(ramp, {2, 8, 90, false});
    ASSERT_EQ(out.size(), ramp.size());
    EXPECT_EQ(qRed(out.pixel(10, 0)), 80);  // sin 90° = 1: shifted right by 2
    EXPECT_EQ(qRed(out.pixel(10, 2)), 100); // sin 180° = 0
    EXPECT_EQ(qRed(out.pixel(10, 4)), 120); // sin 270° = −1: shifted left by 2
    EXPECT_EQ(qRed(out.pixel(10, 1)), 86);  // 2 × sin 135° = 1.41: between the columns
    // not reflective: the edge column repeats; reflective: the picture mirrors
    EXPECT_EQ(qRed(out.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(out.pixel(1, 0)), 0);
    const QImage mirrored = wave(ramp, {2, 8, 90, true});
    EXPECT_EQ(qRed(mirrored.pixel(0, 0)), 10);
    EXPECT_EQ(qRed(mirrored.pixel(19, 4)), 180);
    // the phase is in degrees
    EXPECT_EQ(qRed(wave(ramp, {2, 8, 0, false}).pixel(10, 2)), 80);
}

TEST(Opening, SizeZeroOrOneAndFlatPicturesAreUnchanged)
{
    const QImage photo = testsupport::samplePhoto(25, 18);
    for (int size : {0, 1}) {
        QImage img = photo;
        opening(img, {size});
        EXPECT_EQ(maxChannelDiff(img, photo), 0);
    }
    const QImage flat = filled(25, 18, qRgb(10, 200, 77));
    QImage img = flat;
    opening(img, {7});
    EXPECT_EQ(maxChannelDiff(img, flat), 0);
}

TEST(Opening, RemovesLightSpecksSmallerThanTheWindowKeepsLargerShapesAndDarkDots)
{
    QImage img = filled(30, 30, qRgb(20, 20, 20));
    auto square = [&](int x0, int y0, int side, QRgb c) {
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
                img.setPixel(x, y, c);
    };
    square(3, 3, 2, qRgb(250, 250, 250));  // speck: gone
    square(12, 12, 6, qRgb(200, 100, 50)); // larger than 4 × 4: kept exactly
    square(25, 5, 1, qRgb(0, 0, 0));       // dark dot: opening never fills it
    for (int size : {3, 4}) {
        QImage out = img;
        opening(out, {size});
        EXPECT_EQ(out.pixel(3, 3), qRgb(20, 20, 20)) << size;
        EXPECT_EQ(out.pixel(4, 4), qRgb(20, 20, 20)) << size;
        EXPECT_EQ(out.pixel(12, 12), qRgb(200, 100, 50)) << size;
        EXPECT_EQ(out.pixel(17, 17), qRgb(200, 100, 50)) << size;
        EXPECT_EQ(out.pixel(11, 12), qRgb(20, 20, 20)) << size; // no growth, no shift
        EXPECT_EQ(out.pixel(18, 17), qRgb(20, 20, 20)) << size;
        EXPECT_EQ(out.pixel(25, 5), qRgb(0, 0, 0)) << size;
        // idempotent
        QImage twice = out;
        opening(twice, {size});
        EXPECT_EQ(maxChannelDiff(twice, out), 0) << size;
    }
}

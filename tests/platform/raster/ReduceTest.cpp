#include "platform/raster/Reduce.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::raster;
using testsupport::filled;
using testsupport::samplePhoto;

namespace {

std::set<QRgb> coloursOf(const QImage &img)
{
    std::set<QRgb> s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            s.insert(img.pixel(x, y));
    return s;
}

TEST(Reduce, ThresholdSplitsAtTheMeanGrey)
{
    // Grey 40 on the left, 90 in the middle column, 200 on the right: mean 110.
    QImage src(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y) {
        src.setPixel(0, y, qRgb(40, 40, 40));
        src.setPixel(1, y, qRgb(90, 90, 90));
        src.setPixel(2, y, qRgb(200, 200, 200));
    }
    const QImage bw = toRgb24(thresholdMeanGrey(src));
    ASSERT_EQ(bw.format(), QImage::Format_RGB888);
    EXPECT_EQ(bw.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bw.pixel(1, 1), qRgb(0, 0, 0)) << "90 is below the mean even though it is above 255 / 3";
    EXPECT_EQ(bw.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(coloursOf(toRgb24(thresholdMeanGrey(filled(4, 4, qRgb(30, 30, 30))))),
              std::set<QRgb>{qRgb(255, 255, 255)});
}

TEST(Reduce, ThresholdUsesTheExactMeanNotATruncatedOne)
{
    // {left grey, right grey, right columns of 4}: the mean lies between two
    // whole levels, and the darker level is below it.
    struct Case {
        int dark, light, lightColumns;
    };
    for (const Case c : {Case{100, 101, 2}, Case{100, 101, 1}, Case{100, 103, 1}, Case{0, 1, 3}}) {
        QImage src(4, 1, QImage::Format_RGB888);
        for (int x = 0; x < 4; ++x) {
            const int g = x >= 4 - c.lightColumns ? c.light : c.dark;
            src.setPixel(x, 0, qRgb(g, g, g));
        }
        const QImage bw = toRgb24(thresholdMeanGrey(src));
        EXPECT_EQ(bw.pixel(0, 0), qRgb(0, 0, 0)) << c.dark << "/" << c.light;
        EXPECT_EQ(bw.pixel(3, 0), qRgb(255, 255, 255)) << c.dark << "/" << c.light;
    }
}

TEST(Reduce, OrderedDitherKeepsTheGreyLevelOnAverage)
{
    for (int g : {0, 64, 128, 200, 255}) {
        const QImage bw = toRgb24(orderedDither(filled(16, 16, qRgb(g, g, g))));
        int white = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = bw.pixel(x, y);
                ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
                white += p == qRgb(255, 255, 255);
            }
        EXPECT_NEAR(white / 256.0, g / 255.0, 1.0 / 32) << g;
    }
}

TEST(Reduce, ReduceKeepsFewColoursExactlyAndLimitsMany)
{
    QImage three(6, 3, QImage::Format_RGB888);
    const QRgb cs[3] = {qRgb(200, 30, 30), qRgb(20, 180, 40), qRgb(10, 10, 240)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            three.setPixel(x, y, cs[(x + y) % 3]);
    EXPECT_EQ(toRgb24(reduceColors(three, 3)), three);

    const QImage photo = samplePhoto(40, 30);
    for (int n : {2, 3, 5, 30}) {
        const QImage reduced = reduceColors(photo, n);
        ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
        ASSERT_EQ(reduced.size(), photo.size());
        EXPECT_LE(int(coloursOf(toRgb24(reduced)).size()), n);
        EXPECT_GE(int(coloursOf(toRgb24(reduced)).size()), 2);
    }
    // More colours, closer to the photo.
    auto error = [&](int n) {
        const QImage r = toRgb24(reduceColors(photo, n));
        long long e = 0;
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) {
                const QRgb a = photo.pixel(x, y), b = r.pixel(x, y);
                e += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        return e;
    };
    EXPECT_LT(error(30), error(3));
}

} // namespace

// Every filter that keeps the picture's size can be limited to a selection:
// outside it the picture stays exactly as it was, inside it changes.
#include "platform/raster/Selection.h"
#include "platform/raster/filters/AutoLevels.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/InnerShadow.h"
#include "platform/raster/filters/Opening.h"
#include "platform/raster/filters/Sharpen.h"
#include "platform/raster/filters/Wallis.h"
#include "platform/raster/filters/Wave.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::raster;

struct LimitedOp {
    const char *name;
    std::function<QImage(const QImage &, const Selection &)> run;
};

namespace {

template <typename Fn>
std::function<QImage(const QImage &, const Selection &)> inPlace(Fn fn)
{
    return [fn](const QImage &in, const Selection &s) {
        QImage img = in;
        fn(img, s);
        return img;
    };
}

} // namespace

class SelectionLimit : public ::testing::TestWithParam<LimitedOp> {};

TEST_P(SelectionLimit, ChangesOnlyTheSelectedBand)
{
    // a striped photo with some contrast so that every filter has work to do
    QImage photo = testsupport::samplePhoto(48, 32, 7);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; x += 5)
            photo.setPixel(x, y, qRgb(250, 235, 200)); // a warm white: white balance has work too
    const Selection left = Selection::rectangle(photo.size(), QRect(0, 0, 24, 32));
    const QImage before = photo.copy();
    const QImage out = GetParam().run(photo, left);
    // the in-place forms keep the original by sharing it: the caller's picture must not change
    EXPECT_EQ(testsupport::maxChannelDiff(photo, before), 0);
    ASSERT_EQ(out.size(), photo.size());
    ASSERT_EQ(out.format(), photo.format());
    EXPECT_EQ(testsupport::maxChannelDiff(out.copy(24, 0, 24, 32), photo.copy(24, 0, 24, 32)), 0);
    EXPECT_GT(testsupport::maxChannelDiff(out.copy(0, 0, 24, 32), photo.copy(0, 0, 24, 32)), 0);
    // without a selection the whole picture changes
    const QImage all = GetParam().run(photo, Selection());
    EXPECT_GT(testsupport::maxChannelDiff(all.copy(24, 0, 24, 32), photo.copy(24, 0, 24, 32)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, SelectionLimit,
    ::testing::
        Values(
            LimitedOp{"blur", inPlace([](QImage &i, const Selection &s) { blur(i, {2}, s); })},
            LimitedOp{"sharpen", inPlace([](QImage &i, const Selection &s) {
                          sharpen(i, {50, 4}, s);
                      })},
            LimitedOp{"innerShadow", inPlace([](QImage &i, const Selection &s) {
                          innerShadow(i, {30, 0}, s);
                      })},
            LimitedOp{"opening", inPlace([](QImage &i, const Selection &s) { opening(i, {3}, s); })},
            LimitedOp{"wave", [](const QImage &i, const Selection &s) { return wave(i, {3, 10, 0, false}, s); }},
            LimitedOp{"whiteBalance", [](const QImage &i, const Selection &s) { return autoWhiteBalance(i, s); }},
            LimitedOp{"equalize", [](const QImage &i, const Selection &s) { return equalizeHistogram(i, s); }},
            LimitedOp{"autoEnhance",
                      [](const QImage &i, const Selection &s) { return autoEnhance(i, {60, 20, 25, 2}, s); }},
            LimitedOp{
                "wallis",
                [](const QImage &i, const Selection &s) {
                    return wallis(i, {2, 2, 50, 50, 50, 10, 50, 0}, s);
                }}),
    [](const ::testing::TestParamInfo<LimitedOp> &info) { return std::string(info.param.name); });

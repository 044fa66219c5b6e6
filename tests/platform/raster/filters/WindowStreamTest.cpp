// The neighbourhood filters over a window of rows give the bytes the same filter
// gives on the whole picture: every filter, at sizes smaller than its reach, odd
// sizes, and bands that end on, beside and far from the picture's edges.
#include "platform/raster/filters/WindowStream.h"
#include "platform/raster/filters/Blur.h"
#include "platform/raster/filters/Opening.h"
#include "platform/raster/filters/Sharpen.h"
#include "platform/raster/filters/Wallis.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform::raster;

namespace {

struct WindowedFilter {
    const char *name;
    std::function<int()> reach;
    std::function<void(QImage &)> apply;
};

const WindowedFilter kFilters[] = {
    {"blur 0.7 (exact taps)", [] { return blurReach({0.7}); }, [](QImage &i) { blur(i, {0.7}); }},
    {"blur 4 (boxes)", [] { return blurReach({4}); }, [](QImage &i) { blur(i, {4}); }},
    {"blur 23", [] { return blurReach({23}); }, [](QImage &i) { blur(i, {23}); }},
    {"sharpen",
     [] {
         return sharpenReach({40, 6});
     },
     [](QImage &i) {
         sharpen(i, {40, 6});
     }},
    {"opening 6", [] { return openingReach({6}); }, [](QImage &i) { opening(i, {6}); }},
    {"wallis",
     [] {
         return wallisReach({3, 5, 50, 50, 60, 10, 70, 20});
     },
     [](QImage &i) {
         i = wallis(i, {3, 5, 50, 50, 60, 10, 70, 20});
     }},
};

} // namespace

TEST(WindowStream, GivesTheBytesOfTheWholePictureFilter)
{
    struct Case {
        QSize size;
        int band;  // 0: the stream's own choice
        int chunk; // rows per push
    };
    const Case cases[] = {
        {{1, 1}, 0, 1},     {{3, 2}, 0, 1},      {{9, 5}, 2, 3},      {{40, 33}, 4, 1},
        {{37, 131}, 16, 7}, {{64, 300}, 0, 128}, {{101, 257}, 50, 1}, {{23, 600}, 0, 37},
    };
    for (const WindowedFilter &f : kFilters)
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << f.name << " " << c.size.width() << "x" << c.size.height() << " band "
                                            << c.band << " chunk " << c.chunk);
            const QImage photo = testsupport::samplePhoto(c.size.width(), c.size.height(), 7);
            QImage whole = photo.copy();
            f.apply(whole);
            WindowStream stream(
                c.size.width(), c.size.height(), f.reach(),
                [&](const QImage &window) {
                    QImage rows = window;
                    f.apply(rows);
                    return rows;
                },
                c.band);
            const QImage streamed = testsupport::runRowStream(stream, photo, c.chunk);
            ASSERT_FALSE(streamed.isNull());
            EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole.convertToFormat(QImage::Format_RGB888)), 0);
        }
}

TEST(WindowStream, LeavesTheRowsItWasGivenAlone)
{
    // A filter that writes into its window without detaching would spoil the
    // rows the next window reuses; the stream's own copy must stay the source.
    const QImage photo = testsupport::samplePhoto(20, 90, 3);
    WindowStream stream(
        20, 90, 2, [](const QImage &window) { return window; }, 8);
    EXPECT_EQ(testsupport::maxChannelDiff(testsupport::runRowStream(stream, photo, 5), photo), 0);
}

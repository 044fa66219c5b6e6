// The left-right flip over rows gives flipHorizontal's bytes, pushed rows or handed bands.
#include "platform/raster/FlipHorizontalStream.h"
#include "platform/raster/Geometry.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

TEST(FlipHorizontalStream, GivesTheBytesOfTheWholeFlip)
{
    // Odd and even widths: the middle column stays.
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(7, 3), QSize(130, 67), QSize(1, 50), QSize(3000, 5)})
        for (const int chunk : {1, 13, 4000})
            for (const bool handBands : {false, true}) {
                // Names the combination in failure messages, as the loops run 6 sizes × 3 chunks ×
                // 2 ways of feeding = 36 cases.
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " chunk " << chunk
                                                << (handBands ? " bands handed over" : ""));
                const QImage photo = testsupport::samplePhoto(size.width(), size.height(), 5);
                // The flip works in place, so it gets a copy; photo has to stay unflipped because
                // it is the stream's input below.
                QImage whole = photo.convertToFormat(QImage::Format_RGB888);
                flipHorizontal(whole);
                FlipHorizontalStream stream(size.width(), size.height());
                const QImage streamed = testsupport::runRowStream(stream, photo, chunk, handBands);
                ASSERT_FALSE(streamed.isNull());
                // No tolerance is needed: a flip only moves pixels, so there is nothing to round.
                EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole), 0);
            }
}

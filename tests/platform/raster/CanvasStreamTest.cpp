// The canvas over rows gives resizeCanvas's bytes for canvases larger, smaller and
// mixed, and gives each row out as soon as the source row it needs is in.
#include "platform/raster/CanvasStream.h"
#include "platform/raster/Geometry.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

TEST(CanvasStream, GivesTheBytesOfTheWholeCanvas)
{
    struct Case {
        QSize source, canvas;
    };
    // Odd differences test the centring's truncation both ways.
    const Case cases[] = {
        {{1, 1}, {1, 1}},       {{1, 1}, {6, 3}},       {{7, 3}, {1, 1}},      {{130, 67}, {131, 70}},
        {{130, 67}, {47, 20}},  {{130, 67}, {201, 8}},  {{130, 67}, {9, 300}}, {{41, 1500}, {64, 1501}},
        {{41, 1500}, {40, 11}}, {{130, 67}, {130, 67}},
    };
    for (const Case &c : cases)
        for (const int chunk : {1, 13, 4000})
            for (const QRgb fill : {0xff9bc9f7u, 0x40102030u}) {
                SCOPED_TRACE(testing::Message()
                             << c.source.width() << "x" << c.source.height() << " on " << c.canvas.width() << "x"
                             << c.canvas.height() << " chunk " << chunk << " fill " << std::hex << fill);
                const QImage photo = testsupport::samplePhoto(c.source.width(), c.source.height(), 3);
                const QImage whole = resizeCanvas(photo, c.canvas.width(), c.canvas.height(), fill);
                CanvasStream stream(c.source.width(), c.source.height(), c.canvas.width(), c.canvas.height(), fill);
                ASSERT_EQ(QSize(stream.width(), stream.height()), whole.size());
                const QImage streamed = testsupport::runRowStream(stream, photo, chunk);
                ASSERT_FALSE(streamed.isNull());
                EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole), 0);
            }
}

TEST(CanvasStream, GivesRowsAsTheirSourceComesIn)
{
    const QImage photo = testsupport::samplePhoto(20, 30, 1).convertToFormat(QImage::Format_RGB888);
    // 10 fill rows above, then a row out for each row in; a canvas shorter than the picture drops 10 rows above.
    for (const auto &[canvasHeight, outAfterFive] : {std::pair{50, 15}, std::pair{10, 0}}) {
        CanvasStream stream(20, 30, 25, canvasHeight, 0xffffffff);
        int taken = 0;
        stream.push(photo.constBits(), photo.bytesPerLine(), 5, [&](const uchar *) { ++taken; });
        EXPECT_EQ(taken, outAfterFive) << canvasHeight;
        stream.push(photo.constScanLine(5), photo.bytesPerLine(), 25, [&](const uchar *) { ++taken; });
        EXPECT_EQ(taken, canvasHeight);
    }
}

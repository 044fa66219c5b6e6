// The blur's two passes apart, fed a band of rows at a time, give GaussianBlur's
// bytes: radii from none to wide, pictures smaller than the kernel, odd sizes and
// bands that end beside the picture's edges.
#include "platform/raster/filters/WindowStream.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"
#include "text/GaussianBlur.h"

#include <gtest/gtest.h>

TEST(GaussianBlurPasses, GiveTheBytesOfTheWholeBlur)
{
    struct Case {
        QSize size;
        int band;  // 0: the stream's own choice
        int chunk; // rows per push
    };
    const Case cases[] = {{{1, 1}, 0, 1},    {{3, 2}, 1, 1},      {{17, 9}, 2, 4},
                          {{40, 70}, 16, 7}, {{23, 300}, 0, 128}, {{65, 129}, 31, 1}};
    for (const double radius : {0.0, 0.6, 1.0, 5.0, 20.0})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " " << c.size.width() << "x" << c.size.height()
                                            << " band " << c.band << " chunk " << c.chunk);
            const QImage photo =
                testsupport::samplePhoto(c.size.width(), c.size.height(), 9).convertToFormat(QImage::Format_RGB888);
            QImage whole = photo.copy();
            text::GaussianBlur(whole, radius);
            const text::GaussianBlurPasses passes(radius);
            const int w = c.size.width(), h = c.size.height();
            platform::raster::WindowStream stream(
                w, h, passes.reach(),
                [&](uchar *rows, qsizetype stride, int count) { passes.blurRows(rows, stride, w, count); },
                [&](const uchar *window, qsizetype stride, int first, int y0, int count, uchar *out,
                    qsizetype outStride) {
                    passes.blurColumns(window, stride, first, w, h, y0, count, out, outStride);
                },
                c.band);
            const QImage streamed = testsupport::runRowStream(stream, photo, c.chunk);
            ASSERT_FALSE(streamed.isNull());
            EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole), 0);
        }
}

// The banded turn gives rotate's bytes at every angle kind, size and push size.
#include "platform/raster/RotateStream.h"
#include "platform/raster/Geometry.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

TEST(RotateStream, GivesTheBytesOfTheWholeTurn)
{
    const double angles[] = {0, 17, 90, 180, 270, -90, -33.5, 359.5, 720, 100, 200.25, 1e-3};
    struct Case {
        QSize size;
        int band; // 0: the stream's own
    };
    // Small bands let go of source rows early: a row let go too soon shows.
    const Case cases[] = {{{1, 1}, 0}, {{7, 3}, 1}, {{130, 67}, 0}, {{130, 67}, 5}, {{41, 1500}, 0}, {{300, 211}, 16}};
    for (const double angle : angles)
        for (const Case &c : cases) {
            const QSize size = c.size;
            SCOPED_TRACE(testing::Message()
                         << angle << "° " << size.width() << "x" << size.height() << " band " << c.band);
            const QImage photo = testsupport::samplePhoto(size.width(), size.height(), 5);
            const QImage whole = rotate(photo, angle, 0xff2040c0);
            RotateStream stream(size.width(), size.height(), angle, 0xff2040c0, c.band);
            ASSERT_EQ(QSize(stream.width(), stream.height()), whole.size());
            const QImage streamed = testsupport::runRowStream(stream, photo, 13);
            ASSERT_FALSE(streamed.isNull());
            EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole), 0);
        }
}

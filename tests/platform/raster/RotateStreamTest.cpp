// The banded turn gives rotate's bytes at every angle kind, size and push size.
#include "platform/raster/RotateStream.h"
#include "platform/raster/Geometry.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace platform::raster;

TEST(RotateStream, GivesTheBytesOfTheWholeTurn)
{
    const double angles[] = {0, 17, 90, 180, 270, -90, -33.5, 359.5, 720};
    const QSize sizes[] = {{1, 1}, {7, 3}, {130, 67}, {41, 1500}};
    for (const double angle : angles)
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << angle << "° " << size.width() << "x" << size.height());
            const QImage photo = testsupport::samplePhoto(size.width(), size.height(), 5);
            const QImage whole = rotate(photo, angle, 0xff2040c0);
            RotateStream stream(size.width(), size.height(), angle, 0xff2040c0);
            ASSERT_EQ(QSize(stream.width(), stream.height()), whole.size());
            const QImage streamed = testsupport::runRowStream(stream, photo, 13);
            ASSERT_FALSE(streamed.isNull());
            EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole), 0);
        }
}

#include "decoration/CollageDescriptor.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace decoration;

TEST(CollageDescriptor, PhotoCoversTheWindowCentred)
{
    const CollageWindow w{100, 50, 400, 300};
    EXPECT_EQ(collagePhotoRect(QSize(1600, 900), w), QRect(34, 50, 533, 300));
    EXPECT_EQ(collagePhotoRect(QSize(900, 1600), w), QRect(100, -156, 400, 711));
}

TEST(CollageDescriptor, DefaultsForMissingFileKeysAndBadSizes)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("collage-descriptor"));
    const CollageWindow none = readCollageDescriptor(dir + QStringLiteral("/a.jpg"));
    EXPECT_EQ(QRect(none.x0, none.y0, none.x1, none.y1), QRect(55, 55, 55, 55));

    QFile f(dir + QStringLiteral("/b.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Frame]\r\nMaskFileName=x.jpg\r\nx0=10\r\ny0=20\r\nx1=300\r\n");
    f.close();
    const CollageWindow b = readCollageDescriptor(dir + QStringLiteral("/b.jpg"));
    EXPECT_EQ(QRect(b.x0, b.y0, b.x1, b.y1), QRect(10, 20, 300, 55));

    const CollageWindow bad = parseCollageDescriptor("[frame]\nx1=0\ny1=-5\n");
    EXPECT_EQ(bad.x1, 55);
    EXPECT_EQ(bad.y1, 55);

    // Absurd values stay usable: no overflow however thin the photo.
    const CollageWindow huge = parseCollageDescriptor("[Frame]\nx0=2147483647\ny0=-2147483648\nx1=2147483647\ny1=1\n");
    const QRect r = collagePhotoRect(QSize(1, 30000), huge);
    EXPECT_GT(r.width(), 0);
    EXPECT_GT(r.height(), 0);
    EXPECT_LE(r.right(), 2'000'000);
}

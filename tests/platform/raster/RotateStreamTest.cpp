// The banded turn gives rotate's bytes at every angle kind, size and push size.
#include "platform/raster/RotateStream.h"
#include "platform/raster/Geometry.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <QFile>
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
        for (const Case &c : cases)
            for (const bool handBands : {false, true}) {
                const QSize size = c.size;
                SCOPED_TRACE(testing::Message() << angle << "° " << size.width() << "x" << size.height() << " band "
                                                << c.band << (handBands ? " bands handed over" : ""));
                const QImage photo = testsupport::samplePhoto(size.width(), size.height(), 5);
                const QImage whole = rotate(photo, angle, 0xff2040c0);
                RotateStream stream(size.width(), size.height(), angle, 0xff2040c0, c.band);
                ASSERT_EQ(QSize(stream.width(), stream.height()), whole.size());
                const QImage streamed = testsupport::runRowStream(stream, photo, 13, handBands);
                ASSERT_FALSE(streamed.isNull());
                EXPECT_EQ(testsupport::maxChannelDiff(streamed, whole), 0);
            }
}

// A quarter or half turn reading its strips straight from a file of rows (a
// header before them) gives the same bytes over many bands, and refuses a file
// that ends before the source does.
TEST(RotateStream, ReadsItsStripsFromTheSourceFile)
{
    const QSize size(37, 23);
    const QImage photo =
        testsupport::samplePhoto(size.width(), size.height(), 9).convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(size.width()) * 3;
    QByteArray bytes("head!");
    for (int y = 0; y < size.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(photo.constScanLine(y)), rowBytes);
    const QString path = testsupport::scratchDir(QStringLiteral("rotate-file")) + QStringLiteral("/rows.bin");
    for (const bool shortened : {false, true})
        for (const double angle : {90.0, 180.0, 270.0, -90.0}) {
            SCOPED_TRACE(testing::Message() << angle << "° shortened " << shortened);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(shortened ? bytes.left(bytes.size() - 1) : bytes);
            file.close();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            RotateStream stream(size.width(), size.height(), angle, 0xff2040c0, 1);
            ASSERT_TRUE(stream.readsFile());
            const QImage out = testsupport::runRowStreamFromFile(stream, file.handle(), 5, rowBytes);
            if (shortened) {
                EXPECT_TRUE(out.isNull());
                continue;
            }
            ASSERT_FALSE(out.isNull());
            EXPECT_EQ(testsupport::maxChannelDiff(out, rotate(photo, angle, 0xff2040c0)), 0);
        }
    EXPECT_FALSE(RotateStream(10, 10, 17, 0xffffffff).readsFile());
}

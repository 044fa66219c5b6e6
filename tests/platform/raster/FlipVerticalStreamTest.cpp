// The upside-down flip over rows gives flipVertical's bytes whether it keeps pushed
// rows or handed bands in memory, puts them in a temporary file, or reads the rows
// from the source file itself; a shortened source file is refused.
#include "platform/raster/FlipVerticalStream.h"
#include "platform/raster/Geometry.h"
#include "tests/support/RowStreamRun.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform::raster;

namespace {
// Gives the expected picture. It flips an RGB888 copy, so the caller's photo stays upright and can
// still be compared or streamed.
QImage flipped(const QImage &photo)
{
    QImage out = photo.convertToFormat(QImage::Format_RGB888);
    flipVertical(out);
    return out;
}
} // namespace

TEST(FlipVerticalStream, GivesTheBytesOfTheWholeFlip)
{
    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(130, 67), QSize(41, 1500), QSize(1, 50)})
        for (const int chunk : {1, 13, 4000})
            for (const bool handBands : {false, true})
                for (const bool toFile : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << size.width() << "x" << size.height() << " chunk " << chunk
                                 << (handBands ? " bands handed over" : "") << (toFile ? " in a file" : ""));
                    const QImage photo = testsupport::samplePhoto(size.width(), size.height(), 5);
                    // A memory allowance of 0 leaves no room for kept rows, which sends them to
                    // the temporary file; otherwise the class's own limit applies.
                    FlipVerticalStream stream(size.width(), size.height(), 3,
                                              toFile ? 0 : FlipVerticalStream::kMemoryBytes);
                    const QImage streamed = testsupport::runRowStream(stream, photo, chunk, handBands);
                    ASSERT_FALSE(streamed.isNull());
                    EXPECT_EQ(testsupport::maxChannelDiff(streamed, flipped(photo)), 0);
                }
}

// Rows behind a header, `gap` bytes after each but the last, read over bands of
// several sizes; a file one byte short is refused.
TEST(FlipVerticalStream, ReadsItsRowsFromTheSourceFile)
{
    // 23 rows do not divide evenly into bands of 4: five full bands and a rest of 3. A row has
    // 37·3 = 111 bytes of pixels, which QImage pads to 112 in memory.
    const QSize size(37, 23);
    const QImage photo =
        testsupport::samplePhoto(size.width(), size.height(), 9).convertToFormat(QImage::Format_RGB888);
    const QString path = testsupport::scratchDir(QStringLiteral("flip-file")) + QStringLiteral("/rows.bin");
    for (const int gap : {0, 5})
        for (const int band : {1, 4, 23, 0})
            for (const bool shortened : {false, true}) {
                SCOPED_TRACE(testing::Message() << "gap " << gap << " band " << band << " shortened " << shortened);
                // The distance from one row's start to the next in the file: 111 bytes without a
                // gap, 116 with one.
                const qsizetype rowBytes = qsizetype(size.width()) * 3 + gap;
                // These five bytes are the offset of 5 handed to runRowStreamFromFile below; the
                // two must change together.
                QByteArray bytes("head!");
                for (int y = 0; y < size.height(); ++y) {
                    // Takes the 111 pixel bytes alone. The scan line's padding byte would push
                    // later rows out of step with rowBytes.
                    bytes.append(reinterpret_cast<const char *>(photo.constScanLine(y)), size.width() * 3);
                    // With no filler after the last row, dropping the final byte cuts into a real
                    // pixel and not into bytes that carry no picture. In an upside-down flip that
                    // row is the first one out.
                    if (y + 1 < size.height())
                        bytes.append(gap, 'x');
                }
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(shortened ? bytes.left(bytes.size() - 1) : bytes);
                // Closing flushes what QFile has buffered, so the file is complete before it is
                // opened again and read through its handle.
                file.close();
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                FlipVerticalStream stream(size.width(), size.height(), band);
                // Checked first, because without it the run below would say nothing about reading
                // from the source file.
                ASSERT_TRUE(stream.readsFile());
                const QImage out = testsupport::runRowStreamFromFile(stream, file.handle(), 5, rowBytes);
                if (shortened) {
                    EXPECT_TRUE(out.isNull());
                    // A refused run yields a null picture, so there are no pixels to compare.
                    continue;
                }
                ASSERT_FALSE(out.isNull());
                EXPECT_EQ(testsupport::maxChannelDiff(out, flipped(photo)), 0);
            }
}

// Declared sizes that only look small after unchecked arithmetic.
#include "platform/codec/PictureIO.h"

#include <gtest/gtest.h>

// WBMP sizes are 7-bit groups; five of them hold 35 bits. 2^32 + 8 must be refused
// as the absurd width it is, not read as an 8-pixel-wide picture.
TEST(HeaderArithmetic, WbmpWidthBeyond32BitsIsRefused)
{
    QByteArray file(2, '\0');
    file.append("\x90\x80\x80\x80\x08", 5); // 2^32 + 8
    file.append('\x08');                    // height 8
    file.append(QByteArray(8, '\x55'));     // 8 rows of 8 pixels
    const platform::ReadResult r = platform::readPictureData(file, QStringLiteral("wide.wbmp"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("wide.wbmp"))) << r.error.toStdString();

    QByteArray small(2, '\0');
    small.append("\x08\x08", 2);
    small.append(QByteArray(8, '\x55'));
    const platform::ReadResult ok = platform::readPictureData(small, QStringLiteral("small.wbmp"));
    ASSERT_TRUE(ok.ok()) << ok.error.toStdString();
    EXPECT_EQ(ok.image.size(), QSize(8, 8));
}

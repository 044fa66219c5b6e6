// Part of a binary PGM/PPM read without the rest: the pixels of the whole
// picture's part, the whole picture's errors, and only the kept rows read.
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A w × h file of the given kind with samples that differ from pixel to pixel.
QByteArray pnmFile(char kind, int maxval, int w, int h)
{
    QByteArray b = QByteArray("P") + kind + "\n# made here\n" + QByteArray::number(w) + " " + QByteArray::number(h)
                   + "\n" + QByteArray::number(maxval) + "\n";
    const int samples = w * h * (kind == '6' ? 3 : 1);
    for (int i = 0; i < samples; ++i) {
        const int v = (i * 7919 + i / 5) % (maxval + 1);
        // A maximum above 255 makes each sample two bytes, high byte first: 1000 is stored as 03
        // E8.
        if (maxval > 255)
            b.append(char(v >> 8));
        b.append(char(v & 0xff));
    }
    return b;
}

// Returns the path so that calls can be nested. The check is EXPECT because ASSERT needs a
// function returning void.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Counts the bytes taken from it.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    qint64 taken = 0;

protected:
    // QIODevice may fetch more than its caller asked for to fill its own buffer, so the count
    // includes read-ahead.
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = QBuffer::readData(data, max);
        // A negative result means failure, not a number of bytes, and must not lower the total.
        taken += std::max<qint64>(n, 0);
        return n;
    }
};

} // namespace

TEST(PnmRect, GivesThePartOfTheWholePicture)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("pnm-rect"));
    struct Kind {
        char kind;
        int maxval;
    };
    // Covers one-byte and two-byte samples, with maxima that fill the sample's range and ones that
    // need scaling.
    const Kind kinds[] = {{'6', 255}, {'6', 100}, {'6', 1000}, {'5', 255}, {'5', 65535}};
    // Two of these hang over the edges of the 31 by 17 picture: QRect(-5, -5, 9, 8) keeps 4 by 3
    // pixels at the top left, and QRect(25, 12, 40, 40) keeps 6 by 5 at the bottom right.
    const QRect rects[] = {QRect(0, 0, 31, 17), QRect(3, 4, 10, 9),  QRect(-5, -5, 9, 8), QRect(25, 12, 40, 40),
                           QRect(0, 6, 31, 1),  QRect(30, 0, 1, 17), QRect(0, 2, 31, 5)};
    for (const Kind &k : kinds) {
        const QString path = writeFile(dir + QStringLiteral("/in.p%1m").arg(k.kind == '6' ? 'p' : 'g'),
                                       pnmFile(k.kind, k.maxval, 31, 17));
        const platform::ReadResult whole = platform::readPicture(path);
        ASSERT_TRUE(whole.ok());
        for (const QRect &r : rects) {
            SCOPED_TRACE(testing::Message() << "P" << k.kind << " " << k.maxval << " " << r.x() << "," << r.y() << " "
                                            << r.width() << "x" << r.height());
            const auto part = platform::readPictureRect(path, r);
            ASSERT_TRUE(part.has_value());
            ASSERT_TRUE(part->ok()) << part->error.toStdString();
            EXPECT_EQ(part->format, whole.format);
            // The rectangle is clipped first because QImage::copy would pad the area outside the
            // picture instead of leaving it out.
            EXPECT_EQ(part->image, whole.image.copy(r.intersected(whole.image.rect())));
        }
        // Nothing inside, or another format: the caller reads the whole picture.
        EXPECT_FALSE(platform::readPictureRect(path, QRect(40, 0, 5, 5)).has_value());
    }
    const QString png = dir + QStringLiteral("/in.png");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(8, 8), png), QString());
    EXPECT_FALSE(platform::readPictureRect(png, QRect(0, 0, 4, 4)).has_value());
}

TEST(PnmRect, ATruncatedFileFailsAsWhenReadWhole)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("pnm-rect-cut"));
    const QByteArray bytes = pnmFile('6', 255, 40, 30);
    // The missing 50 bytes all belong to the last 120-byte row, while the rectangle below needs
    // only the first two. Decoding the kept rows alone would therefore not notice the cut.
    const QString cut = writeFile(dir + QStringLiteral("/cut.ppm"), bytes.left(bytes.size() - 50));
    const auto part = platform::readPictureRect(cut, QRect(0, 0, 10, 2));
    // A cut file has to come back as a result with an error; an empty optional would mean the
    // rectangle reader declined it.
    ASSERT_TRUE(part.has_value());
    EXPECT_FALSE(part->ok());
    EXPECT_EQ(part->error, platform::readPicture(cut).error);
}

TEST(PnmRect, ReadsOnlyTheRowsItKeeps)
{
    // 400 rows of 3 KB; ten of them are kept.
    const QByteArray bytes = pnmFile('6', 255, 1000, 400);
    // The second rectangle sits at the very end and is narrow, yet its limit still allows for ten
    // full rows.
    for (const QRect &r : {QRect(0, 200, 1000, 10), QRect(100, 390, 20, 10)}) {
        CountingBuffer file;
        file.setData(bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool handled = false;
        const auto d = platform::codec::decodePnmFileRect(file, bytes.size(), r, &handled);
        ASSERT_TRUE(handled);
        ASSERT_EQ(d.image.size(), r.size());
        // The limit is 50480 bytes: ten rows plus 20 KB for the header and read-ahead. Reading
        // through the 200 rows before the first rectangle would already take 600000.
        EXPECT_LT(file.taken, 10 * 3000 + 20 * 1024) << r.y();
    }
}

// Our WebP writer (lossy at the JPEG quality, lossless exactly) and the reader's
// animation and profile paths.
#include "CodecFixtures.h"
#include "ReferenceTools.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"
#include "platform/colour/ColorProfile.h"
#include "tests/support/ColourFiles.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using platform::ReadResult;

// A file that can't be opened gives an empty array, the same as an empty file, so a missing file
// shows up as a failed check in the caller and not here.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The smooth photo fading from transparent on the left to opaque on the right.
QImage fadedPhoto(int w, int h)
{
    // ARGB32 first, so that each pixel has an alpha byte for the loop to fill.
    QImage img = codectest::smoothPhoto(w, h).convertToFormat(QImage::Format_ARGB32);
    // Alpha rises with x and the colour below it is kept. For w = 40, column 0 gets 0, column 20
    // gets 20 · 255 / 39 = 130 and column 39 gets 255. A width of 1 would divide by zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (img.pixel(x, y) & 0xffffff) | (uint(x * 255 / (w - 1)) << 24));
    return img;
}

// Colour composed over black and the alpha beside it, so that barely visible
// pixels weigh as little as they show.
QImage overBlack(const QImage &image)
{
    // Premultiplying scales each channel by alpha / 255, which is what composing over black gives:
    // a red of 200 at alpha 51 becomes 40.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The same bytes read as RGB32, whose top byte is not used, so alpha plays no part in the
    // colour comparison. This constructor only borrows the buffer; copy() gives the result its own
    // before `premultiplied` goes out of scope.
    return QImage(premultiplied.constBits(), premultiplied.width(), premultiplied.height(),
                  premultiplied.bytesPerLine(), QImage::Format_RGB32)
        .copy();
}

// Both halves are needed: over black, an opaque black pixel and a fully transparent one look
// alike, and only the alpha comparison tells them apart. Alpha is compared only once the colour
// has passed, under a name of its own.
bool closeInColourAndAlpha(const QImage &actual, const QImage &expected, int tolerance, const QString &name)
{
    return testsupport::compareImages(overBlack(actual), overBlack(expected), tolerance, name)
           && testsupport::compareImages(actual.convertToFormat(QImage::Format_Alpha8),
                                         expected.convertToFormat(QImage::Format_Alpha8), tolerance,
                                         name + QStringLiteral("-alpha"));
}

TEST(WebpWriter, RoundTripsAndTheReferenceDecoderAgrees)
{
    // The lossless rows have tolerance 0. One of them asks for quality 10, so a quality that
    // leaked into lossless writing would show as changed pixels.
    const struct {
        const char *name;
        QImage image;
        bool lossless;
        int quality, tolerance;
    } cases[] = {
        {"lossless-alpha", codectest::withAlpha(21, 13), true, 90, 0},
        {"lossless-rgb", codectest::flatColours(21, 13), true, 10, 0},
        {"lossy-photo", codectest::smoothPhoto(40, 24), false, 90, 10},
        {"lossy-alpha", fadedPhoto(40, 24), false, 90, 10},
    };
    const QString dir = testsupport::scratchDir(QStringLiteral("webp-writer"));
    // The tool is optional. Without it each case still goes through our own reader, and the skip
    // is reported only after the loop.
    const bool reference = codectest::hasTool(QStringLiteral("dwebp"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + QStringLiteral("/%1.webp").arg(QLatin1String(c.name));
        platform::WriteOptions options;
        options.webpLossless = c.lossless;
        options.jpegQuality = c.quality;
        ASSERT_EQ(platform::writePicture(c.image, path, options), QString());
        const ReadResult r = platform::readPicture(path);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.format, QStringLiteral("webp"));
        // Checked on the images as read: after the conversion to ARGB32 below, an opaque picture
        // and one with a needless alpha channel of 255 would compare equal.
        EXPECT_EQ(r.image.hasAlphaChannel(), c.image.hasAlphaChannel());
        // QImage's == also compares formats, so both sides are brought to one format before the
        // exact comparison.
        const QImage expected = c.image.convertToFormat(QImage::Format_ARGB32);
        const QImage actual = r.image.convertToFormat(QImage::Format_ARGB32);
        if (c.lossless)
            EXPECT_EQ(actual, expected); // the colour under full transparency included
        else
            EXPECT_TRUE(closeInColourAndAlpha(r.image, c.image, c.tolerance,
                                              QStringLiteral("webp-writer-%1").arg(QLatin1String(c.name))));
        if (!reference)
            continue;
        const QString ref = dir + QStringLiteral("/%1.png").arg(QLatin1String(c.name));
        ASSERT_EQ(
            codectest::runTool({QStringLiteral("dwebp"), QStringLiteral("-quiet"), path, QStringLiteral("-o"), ref}),
            "");
        // The reference is held against what our reader gave, not against the source. Both
        // decoders had the same file, so the loss made in writing cancels out and 2 levels are
        // enough even for the lossy cases.
        EXPECT_TRUE(testsupport::compareImages(actual,
                                               platform::readPicture(ref).image.convertToFormat(QImage::Format_ARGB32),
                                               2, QStringLiteral("webp-writer-ref-%1").arg(QLatin1String(c.name))));
    }
    // Skipping this late hides nothing: a check that failed in the loop still fails the test.
    if (!reference)
        GTEST_SKIP() << "dwebp is not installed: only our own reader checked the files";
}

TEST(WebpWriter, QualityChoosesTheSizeAndTheLimitIsClear)
{
    const QImage photo = codectest::smoothPhoto(64, 48);
    QString error;
    platform::WriteOptions low, high;
    low.jpegQuality = 20;
    high.jpegQuality = 98;
    const QByteArray small = platform::encodePicture(photo, QStringLiteral("webp"), low, &error);
    const QByteArray large = platform::encodePicture(photo, QStringLiteral("webp"), high, &error);
    // An empty result, which is what a failed encoding would leave, would also be smaller than
    // `large`, so it is ruled out before the sizes are compared.
    ASSERT_FALSE(small.isEmpty());
    EXPECT_LT(small.size(), large.size());

    const QString path = testsupport::scratchDir(QStringLiteral("webp-wide")) + QStringLiteral("/wide.webp");
    // One pixel over the limit: WebP keeps a side in 14 bits, so 16383 is the largest. A height of
    // 1 keeps the picture small while the width alone breaks the rule.
    const QString message = platform::writePicture(testsupport::filled(16384, 1, 0xff336699), path);
    EXPECT_TRUE(message.contains(QStringLiteral("16383 × 16383"))) << message.toStdString();
    // The refusal must come before anything is left on disk, even an empty file.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(WebpReader, AnimationGivesItsFirstFrame)
{
    if (const QString missing = codectest::missingTool({QStringLiteral("img2webp")}); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    const QString dir = testsupport::scratchDir(QStringLiteral("webp-animation"));
    const QImage first = codectest::withAlpha(18, 12);
    // One opaque colour, so that handing back the second frame, or a blend of the two, would fail
    // the comparison with the first.
    const QImage second = testsupport::solid(18, 12, 0xff20c040);
    ASSERT_EQ(platform::writePicture(first, dir + QStringLiteral("/1.png")), QString());
    ASSERT_EQ(platform::writePicture(second, dir + QStringLiteral("/2.png")), QString());
    const QString anim = dir + QStringLiteral("/anim.webp");
    // The options of img2webp act on the pictures named after them: -lossless stands before both,
    // and the 200 ms duration applies to the second. The tolerance of 0 below rests on the frames
    // being lossless.
    ASSERT_EQ(codectest::runTool({QStringLiteral("img2webp"), QStringLiteral("-lossless"),
                                  dir + QStringLiteral("/1.png"), QStringLiteral("-d"), QStringLiteral("200"),
                                  dir + QStringLiteral("/2.png"), QStringLiteral("-o"), anim}),
              "");
    const ReadResult r = platform::readPicture(anim);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.format, QStringLiteral("webp"));
    // Over black: the colour under full transparency is the encoder's to choose.
    EXPECT_TRUE(closeInColourAndAlpha(r.image, first, 0, QStringLiteral("webp-animation")));
    // The header is read by a separate call, which has to give the same size as the full reading
    // does.
    const platform::PictureHeader h = platform::readPictureHeader(anim);
    EXPECT_EQ(QSize(h.width, h.height), first.size());

    const QByteArray bytes = fileBytes(anim);
    // The RIFF header still declares the full length after the last 40 bytes are dropped. The
    // reader must call that truncated, although the caller wants only the first frame.
    const ReadResult cut = platform::readPictureData(bytes.left(bytes.size() - 40), QStringLiteral("cut.webp"));
    EXPECT_TRUE(cut.error.contains(platform::codec::truncatedText())) << cut.error.toStdString();
}

TEST(WebpReader, HandsBackTheEmbeddedProfile)
{
    // The whole test is skipped without the tool, the check of our own writer's profile at the end
    // included.
    if (const QString missing = codectest::missingTool({QStringLiteral("webpmux")}); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    const QString dir = testsupport::scratchDir(QStringLiteral("webp-icc"));
    const QByteArray icc = testsupport::lcmsSrgbProfile();
    QFile iccFile(dir + QStringLiteral("/p.icc"));
    ASSERT_TRUE(iccFile.open(QIODevice::WriteOnly));
    iccFile.write(icc);
    // Closing flushes what QFile has buffered; webpmux runs as another process and would otherwise
    // find the profile incomplete or empty.
    iccFile.close();
    const QString plain = dir + QStringLiteral("/plain.webp"), tagged = dir + QStringLiteral("/tagged.webp");
    ASSERT_EQ(platform::writePicture(codectest::smoothPhoto(20, 10), plain), QString());
    // The profile goes into a second file, replacing the one our writer put there, and `plain`
    // stays untouched for the last check.
    ASSERT_EQ(codectest::runTool({QStringLiteral("webpmux"), QStringLiteral("-set"), QStringLiteral("icc"),
                                  iccFile.fileName(), plain, QStringLiteral("-o"), tagged}),
              "");
    // Compared byte for byte: the profile must come out of the container exactly as it went in.
    EXPECT_EQ(platform::codec::decodeWebp(fileBytes(tagged)).icc, icc);
    // Our own writer says what its pixels are: sRGB.
    EXPECT_EQ(platform::codec::decodeWebp(fileBytes(plain)).icc, platform::colour::srgbProfile());
}

} // namespace

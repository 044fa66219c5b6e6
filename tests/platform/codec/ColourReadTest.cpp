// Pictures with colour profiles: read into sRGB as Little CMS's own tools convert them,
// sRGB and broken profiles left alone, the banded JPEG path converting alike, and
// every file we write tagged sRGB.
#include "CodecFixtures.h"
#include "platform/codec/PictureIO.h"
#include "platform/colour/ColorProfile.h"
#include "tests/support/ColourFiles.h"
#include "tests/support/TestImages.h"

#include <QColorSpace>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array rather than an error, so the tests compare bytes only
// after asserting that the write succeeded.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray encoded(const QImage &image, const char *format)
{
    QString error;
    return platform::encodePicture(image, QString::fromLatin1(format), {}, &error);
}

} // namespace

// The reference comes from an independent converter: jpgicc turns the same tagged file into an
// sRGB JPEG, and both files then go through readPicture, so the comparison is mainly about the
// colour conversion.
TEST(ColourRead, TaggedJpegsMatchJpgicc)
{
    if (!testsupport::hasTool(QStringLiteral("jpgicc")))
        GTEST_SKIP() << "jpgicc (liblcms2-utils) is not installed";
    const QString dir = testsupport::scratchDir(QStringLiteral("colour-jpeg"));
    const QByteArray plain = encoded(codectest::smoothPhoto(96, 64), "jpeg");
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"adobe", testsupport::jpegWithProfile(plain, testsupport::adobeRgbProfile())},
        // The profile in small chunks, stored last chunk first: joined by their numbers.
        {"adobe-chunks", testsupport::jpegWithProfile(plain, testsupport::adobeRgbProfile(), 100, true)},
        {"p3", testsupport::jpegWithProfile(plain, testsupport::displayP3Profile())},
        {"cmyk", testsupport::cmykJpeg(96, 64, testsupport::cmykProfile())},
    };
    for (const Case &c : cases) {
        const QString in = dir + QStringLiteral("/%1.jpg").arg(QLatin1String(c.name));
        const QString ref = dir + QStringLiteral("/%1-ref.jpg").arg(QLatin1String(c.name));
        ASSERT_TRUE(testsupport::writeBytes(in, c.bytes));
        // -t1 asks for the relative colorimetric intent and -b for black point compensation, so
        // the reference holds only while readPicture converts the same way. -q100 keeps the loss
        // of this second JPEG encoding small.
        ASSERT_TRUE(testsupport::runTool(
            QStringLiteral("jpgicc"), {QStringLiteral("-t1"), QStringLiteral("-b"), QStringLiteral("-q100"), in, ref}))
            << c.name;
        const platform::ReadResult ours = platform::readPicture(in);
        ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
        const platform::ReadResult expected = platform::readPicture(ref);
        ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
        EXPECT_TRUE(testsupport::compareImages(ours.image, expected.image, 3, QStringLiteral("colour-%1").arg(c.name)))
            << c.name;
        // And far from reading the numbers as sRGB.
        const platform::ReadResult untagged =
            platform::readPictureData(testsupport::jpegWithProfile(c.bytes, {}), QStringLiteral("x.jpg"));
        // Agreement with the reference would prove little if the profile hardly changed the
        // picture. A difference above 10 from the same data without its profile shows that a
        // conversion took place.
        EXPECT_GT(testsupport::maxChannelDiff(ours.image, untagged.image), 10) << c.name;
    }
    // These files were left on disk by the loop. The names are asked for both from the header
    // alone and through a full read, and the chunked case shows that the header path also joins a
    // profile stored out of order.
    EXPECT_EQ(platform::readPictureHeader(dir + QStringLiteral("/adobe-chunks.jpg")).profile,
              QStringLiteral("Adobe RGB (1998)"));
    EXPECT_EQ(platform::readPicture(dir + QStringLiteral("/p3.jpg")).profile, QStringLiteral("Display P3"));
    EXPECT_EQ(platform::readPictureHeader(dir + QStringLiteral("/cmyk.jpg")).profile, QStringLiteral("Test CMYK"));
}

TEST(ColourRead, TaggedTiffsMatchTificc)
{
    if (!testsupport::hasTool(QStringLiteral("tificc")))
        GTEST_SKIP() << "tificc (liblcms2-utils) is not installed";
    const QString dir = testsupport::scratchDir(QStringLiteral("colour-tiff"));
    const QString adobe = dir + QStringLiteral("/adobe.tif"), cmyk = dir + QStringLiteral("/cmyk.tif");
    QImage photo = testsupport::samplePhoto(40, 24);
    // setColorSpace only labels the pixels and leaves their numbers as they are. Qt's TIFF writer
    // stores that label as the embedded profile, which the name check at the end relies on.
    photo.setColorSpace(QColorSpace::fromIccProfile(testsupport::adobeRgbProfile()));
    ASSERT_TRUE(photo.save(adobe, "tiff"));
    ASSERT_TRUE(testsupport::writeCmykTiff(cmyk, 40, 24, testsupport::cmykProfile()));
    for (const QString &in : {adobe, cmyk}) {
        const QString ref = in + QStringLiteral(".ref.tif");
        ASSERT_TRUE(
            testsupport::runTool(QStringLiteral("tificc"), {QStringLiteral("-t1"), QStringLiteral("-b"), in, ref}));
        const platform::ReadResult ours = platform::readPicture(in);
        ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
        const platform::ReadResult expected = platform::readPicture(ref);
        ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
        EXPECT_TRUE(testsupport::compareImages(ours.image, expected.image, 3, QStringLiteral("colour-tiff")))
            << in.toStdString();
    }
    EXPECT_EQ(platform::readPictureHeader(adobe).profile, QStringLiteral("Adobe RGB (1998)"));
    EXPECT_EQ(platform::readPictureHeader(cmyk).profile, QStringLiteral("Test CMYK"));
}

// transicc converts colour numbers, not picture files, so the reference is computed from the
// source pixels and a profile saved beside the picture. PNG is lossless, so the source equals what
// the decoder has before it converts.
TEST(ColourRead, TaggedPngsMatchTransicc)
{
    if (!testsupport::hasTool(QStringLiteral("transicc")))
        GTEST_SKIP() << "transicc (liblcms2-utils) is not installed";
    const QString dir = testsupport::scratchDir(QStringLiteral("colour-png"));
    const QImage source = testsupport::samplePhoto(40, 24);
    const QByteArray plain = encoded(source, "png");
    // gAMA 1/1.8 with Adobe RGB's primaries (cHRM), as some older programs wrote.
    QByteArray chrm;
    // cHRM stores each coordinate times 100000, in the order white, red, green, blue, x before y.
    // Here 21000 and 71000 give a green of 0.21, 0.71, the values set for the reference profile
    // below.
    for (const int v : {31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000})
        codectest::put32be(chrm, std::uint32_t(v));
    QByteArray gama;
    // gAMA holds the encoding exponent times 100000: 100000 / 1.8 is 55555.6, rounded to 55556.
    // The reference profile is built with the decoding exponent, 1.8, instead.
    codectest::put32be(gama, 55556);
    // Only green is set because Adobe RGB shares its white, red and blue with sRGB; the other
    // fields must default to the values in the cHRM list.
    platform::colour::Chromaticities adobe;
    adobe.greenX = 0.21;
    adobe.greenY = 0.71;
    struct Case {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> chunks;
        QByteArray reference; // the profile transicc converts from
        QString profile;
    } cases[] = {
        {"p3",
         {{"iCCP", testsupport::iccpData(testsupport::displayP3Profile())}},
         testsupport::displayP3Profile(),
         QStringLiteral("Display P3")},
        {"gama-chrm", {{"gAMA", gama}, {"cHRM", chrm}}, platform::colour::buildRgbProfile(adobe, 1.8), QString()},
    };
    for (const Case &c : cases) {
        const QString in = dir + QStringLiteral("/%1.png").arg(QLatin1String(c.name));
        const QString icc = dir + QStringLiteral("/%1.icc").arg(QLatin1String(c.name));
        ASSERT_TRUE(testsupport::writeBytes(in, testsupport::pngWithChunks(plain, c.chunks)));
        ASSERT_TRUE(testsupport::writeBytes(icc, c.reference));
        const QImage expected = testsupport::transiccToSrgb(source, icc);
        ASSERT_FALSE(expected.isNull()) << c.name;
        const platform::ReadResult ours = platform::readPicture(in);
        ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
        EXPECT_TRUE(testsupport::compareImages(ours.image, expected, 3, QStringLiteral("colour-%1").arg(c.name)))
            << c.name;
        EXPECT_GT(testsupport::maxChannelDiff(ours.image, source), 10) << c.name;
        // gAMA and cHRM carry no name, so that case expects an empty one, from the full read and
        // from the header alike.
        EXPECT_EQ(ours.profile, c.profile) << c.name;
        EXPECT_EQ(platform::readPictureHeader(in).profile, c.profile) << c.name;
    }
}

TEST(ColourRead, SrgbAndBrokenProfilesLeaveThePixelsAlone)
{
    const QImage photo = codectest::smoothPhoto(48, 32);
    const QByteArray jpeg = testsupport::jpegWithProfile(encoded(photo, "jpeg"), {});
    const QByteArray png = testsupport::pngWithChunks(encoded(photo, "png"), {});
    QByteArray broken = testsupport::adobeRgbProfile();
    broken.truncate(180); // a header that promises more than is there
    QByteArray garbage(600, '\x5a');
    QByteArray srgbChunk(1, '\0');
    QByteArray chrm, gama;
    // The same layout as in the transicc test, this time with sRGB's own green of 0.30, 0.60. The
    // gamma that goes with it is 100000 / 2.2, rounded to 45455.
    for (const int v : {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000})
        codectest::put32be(chrm, std::uint32_t(v));
    codectest::put32be(gama, 45455);
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *suffix;
    } cases[] = {
        {"jpeg, our sRGB", testsupport::jpegWithProfile(jpeg, platform::colour::srgbProfile()), "jpg"},
        {"jpeg, sRGB built from primaries",
         testsupport::jpegWithProfile(jpeg, platform::colour::buildRgbProfile({}, 0, QStringLiteral("sRGB v4"))),
         "jpg"},
        {"jpeg, truncated profile", testsupport::jpegWithProfile(jpeg, broken), "jpg"},
        {"jpeg, garbage profile", testsupport::jpegWithProfile(jpeg, garbage), "jpg"},
        {"png, sRGB chunk", testsupport::pngWithChunks(png, {{"sRGB", srgbChunk}}), "png"},
        {"png, sRGB's gAMA and cHRM", testsupport::pngWithChunks(png, {{"gAMA", gama}, {"cHRM", chrm}}), "png"},
        {"png, garbage iCCP", testsupport::pngWithChunks(png, {{"iCCP", testsupport::iccpData(garbage)}}), "png"},
    };
    const QImage plainJpeg = platform::readPictureData(jpeg, QStringLiteral("x.jpg")).image;
    const QImage plainPng = platform::readPictureData(png, QStringLiteral("x.png")).image;
    const QString dir = testsupport::scratchDir(QStringLiteral("colour-alone"));
    for (const Case &c : cases) {
        // Cases with the same suffix reuse one path, so each file must be read before the next is
        // written.
        const QString path = dir + QStringLiteral("/in.") + QLatin1String(c.suffix);
        ASSERT_TRUE(testsupport::writeBytes(path, c.bytes));
        const platform::ReadResult r = platform::readPicture(path);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        // The match is exact, with no tolerance: a conversion from sRGB to sRGB that rounds even
        // one channel differently would fail. A damaged profile must be ignored too, without
        // making the read fail.
        EXPECT_EQ(r.image, QLatin1String(c.suffix) == QLatin1String("jpg") ? plainJpeg : plainPng) << c.name;
        EXPECT_TRUE(platform::readPictureHeader(path).ok()) << c.name;
    }
}

TEST(ColourRead, WrittenFilesAreTaggedSrgb)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("colour-written"));
    const QImage photo = testsupport::samplePhoto(30, 20);
    platform::WriteOptions withExif;
    withExif.software = QStringLiteral("Кадрион");
    struct Case {
        const char *file;
        platform::WriteOptions options;
    } cases[] = {{"a.jpg", {}}, {"exif.jpg", withExif}, {"a.tif", {}}};
    for (const Case &c : cases) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.file);
        // writePicture returns an error text, empty on success, so comparing with QString() prints
        // the reason when it fails.
        ASSERT_EQ(platform::writePicture(photo, path, c.options), QString());
        EXPECT_EQ(platform::readPictureHeader(path).profile, QStringLiteral("sRGB")) << c.file;
        EXPECT_EQ(platform::readPicture(path).profile, QStringLiteral("sRGB")) << c.file;
    }
    const QString png = dir + QStringLiteral("/a.png");
    ASSERT_EQ(platform::writePicture(photo, png), QString());
    const QByteArray bytes = fileBytes(png);
    // The signature takes 8 bytes and IHDR 25: 4 of length, 4 of type, 13 of data and 4 of CRC.
    // The next chunk starts at 33 and its type follows a 4-byte length, so the name stands at 37.
    EXPECT_EQ(bytes.indexOf("sRGB"), 8 + 25 + 4) << "an sRGB chunk right after IHDR";
    EXPECT_EQ(platform::readPicture(png).image, photo);
}

TEST(ColourRead, BandedJpegConvertsAsTheWholePicturePath)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("colour-banded"));
    const QString in = dir + QStringLiteral("/p3.jpg"), banded = dir + QStringLiteral("/banded.jpg"),
                  whole = dir + QStringLiteral("/whole.jpg");
    // Neither 301 nor 300 is a multiple of 8, so the right and bottom edges end in partial JPEG
    // blocks, which both paths have to fill alike for the bytes to match.
    const QByteArray plain = encoded(testsupport::samplePhoto(301, 300), "jpeg");
    ASSERT_TRUE(testsupport::writeBytes(in, testsupport::jpegWithProfile(plain, testsupport::displayP3Profile())));
    const QImage read = platform::readPicture(in).image;
    // Rows are reached through the stride because it may be larger than the width * 3 bytes of RGB
    // that a row uses.
    const platform::BandWork invert = [](uchar *rows, qsizetype stride, int, int count, int width, QString &) {
        for (int i = 0; i < count; ++i)
            for (int x = 0; x < width * 3; ++x)
                rows[i * stride + x] = uchar(255 - rows[i * stride + x]);
        return true;
    };
    platform::WriteOptions o;
    o.jpegQuality = 85;
    // Plain, with work (after the conversion), and cropped.
    ASSERT_EQ(platform::transcodeJpegInBands(in, banded, o).value_or(QStringLiteral("declined")), QString());
    ASSERT_EQ(platform::writePicture(read, whole, o), QString());
    EXPECT_EQ(fileBytes(banded), fileBytes(whole));

    // An empty optional means the banded path declined the file, and a non-empty text is an error;
    // value_or turns the first into a text too, so only success equals QString(). Both outputs are
    // overwritten from here on, so the earlier pair had to be compared first.
    ASSERT_EQ(platform::transcodeJpegInBands(in, banded, o, invert).value_or(QStringLiteral("declined")), QString());
    QImage inverted = read;
    // Inverting the converted picture matches the band work only if that work runs after the
    // colour conversion; inverting first would give other values.
    inverted.invertPixels();
    ASSERT_EQ(platform::writePicture(inverted, whole, o), QString());
    EXPECT_EQ(fileBytes(banded), fileBytes(whole));

    // The crop starts inside an 8-pixel block both ways (37 = 4 * 8 + 5, 130 = 16 * 8 + 2), so a
    // cut along block edges would not match read.copy(crop).
    const QRect crop(37, 130, 200, 90);
    ASSERT_EQ(platform::transcodeJpegInBands(in, banded, o, {}, crop).value_or(QStringLiteral("declined")), QString());
    ASSERT_EQ(platform::writePicture(read.copy(crop), whole, o), QString());
    EXPECT_EQ(fileBytes(banded), fileBytes(whole));
    EXPECT_EQ(platform::readPicture(banded).profile, QStringLiteral("sRGB"));
}

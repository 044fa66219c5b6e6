// Reading and writing picture files: round trips, bad files, limits, safe saving.
#include "platform/codec/PictureIO.h"
#include "CodecFixtures.h"
#include "platform/files/SafeFile.h"
#include "tests/support/TestImages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace codectest;
using platform::ReadResult;

namespace {

QByteArray encode(const QImage &img, const char *format, const platform::WriteOptions &o = {})
{
    QString error;
    const QByteArray bytes = platform::encodePicture(img, QString::fromLatin1(format), o, &error);
    EXPECT_TRUE(error.isEmpty()) << format << ": " << error.toStdString();
    return bytes;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

enum class Pic { Flat, Alpha, Photo, BlackWhite, Grey };

QImage picture(Pic p)
{
    switch (p) {
    case Pic::Flat:
        return flatColours(23, 17);
    case Pic::Alpha:
        return withAlpha(20, 14);
    case Pic::Photo:
        return smoothPhoto(48, 32);
    case Pic::BlackWhite: {
        QImage img(21, 9, QImage::Format_RGB888);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 21; ++x)
                img.setPixel(x, y, (x + y) % 3 ? 0xffffffff : 0xff000000);
        return img;
    }
    case Pic::Grey: {
        QImage img(19, 11, QImage::Format_RGB888);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 19; ++x)
                img.setPixel(x, y, qRgb(x * 13, x * 13, x * 13));
        return img;
    }
    }
    return {};
}

struct RoundTrip {
    const char *suffix; // written by extension
    const char *format; // what reading reports
    Pic picture;
    int tolerance;
    QImage::Format readFormat;
};

class PictureRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

} // namespace

TEST_P(PictureRoundTrip, WritesAndReadsBack)
{
    const RoundTrip &c = GetParam();
    // One folder per case: ctest runs the cases in parallel.
    const QString dir = testsupport::scratchDir(
        QStringLiteral("codec-roundtrip-%1-%2").arg(QString::fromLatin1(c.suffix)).arg(int(c.picture)));
    const QString path = dir + QStringLiteral("/pic.") + QString::fromLatin1(c.suffix);
    const QImage original = picture(c.picture);
    ASSERT_EQ(platform::writePicture(original, path), QString());
    const ReadResult r = platform::readPicture(path);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.format, QString::fromLatin1(c.format));
    EXPECT_EQ(r.image.format(), c.readFormat);
    EXPECT_TRUE(testsupport::compareImages(r.image, original, c.tolerance, QStringLiteral("roundtrip-") + c.suffix))
        << "largest difference " << testsupport::maxChannelDiff(r.image, original);
}

INSTANTIATE_TEST_SUITE_P(EveryWritableFormat, PictureRoundTrip,
                         ::testing::Values(RoundTrip{"jpg", "jpeg", Pic::Photo, 10, QImage::Format_RGB888},
                                           RoundTrip{"jpeg", "jpeg", Pic::Photo, 10, QImage::Format_RGB888},
                                           RoundTrip{"png", "png", Pic::Flat, 0, QImage::Format_RGB888},
                                           RoundTrip{"png", "png", Pic::Alpha, 0, QImage::Format_ARGB32},
                                           RoundTrip{"bmp", "bmp", Pic::Flat, 0, QImage::Format_RGB888},
                                           RoundTrip{"gif", "gif", Pic::Flat, 0, QImage::Format_RGB888},
                                           RoundTrip{"tif", "tiff", Pic::Flat, 0, QImage::Format_RGB888},
                                           RoundTrip{"tiff", "tiff", Pic::Alpha, 0, QImage::Format_ARGB32},
                                           RoundTrip{"pcx", "pcx", Pic::Photo, 0, QImage::Format_RGB888},
                                           RoundTrip{"ico", "ico", Pic::Alpha, 0, QImage::Format_ARGB32},
                                           RoundTrip{"ppm", "ppm", Pic::Photo, 0, QImage::Format_RGB888},
                                           RoundTrip{"pgm", "pgm", Pic::Grey, 0, QImage::Format_RGB888},
                                           RoundTrip{"pbm", "pbm", Pic::BlackWhite, 0, QImage::Format_RGB888},
                                           RoundTrip{"tga", "tga", Pic::Photo, 0, QImage::Format_RGB888},
                                           RoundTrip{"tga", "tga", Pic::Alpha, 0, QImage::Format_ARGB32},
                                           RoundTrip{"wbmp", "wbmp", Pic::BlackWhite, 0, QImage::Format_RGB888}),
                         [](const ::testing::TestParamInfo<RoundTrip> &info) {
                             return std::string(info.param.suffix) + "_" + std::to_string(info.index);
                         });

TEST(PictureWrite, GifKeepsTransparencyAndReducesManyColours)
{
    // Transparent pixels come back transparent; the half-transparent strip is opaque or clear.
    const ReadResult a = platform::readPictureData(encode(withAlpha(20, 14), "gif"), QStringLiteral("a.gif"));
    ASSERT_TRUE(a.ok()) << a.error.toStdString();
    EXPECT_EQ(a.image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(a.image.pixel(0, 0)), 0);
    EXPECT_EQ(a.image.pixel(15, 10), withAlpha(20, 14).pixel(15, 10));

    // A photo with thousands of colours: 256 at most, close to the original, and the same bytes every time.
    const QImage photo = testsupport::samplePhoto(64, 48);
    const QByteArray once = encode(photo, "gif"), twice = encode(photo, "gif");
    EXPECT_EQ(once, twice);
    const ReadResult r = platform::readPictureData(once, QStringLiteral("p.gif"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    QSet<QRgb> colours;
    for (int y = 0; y < r.image.height(); ++y)
        for (int x = 0; x < r.image.width(); ++x)
            colours.insert(r.image.pixel(x, y));
    EXPECT_LE(colours.size(), 256);
    EXPECT_GT(colours.size(), 64);
    EXPECT_LE(testsupport::maxChannelDiff(r.image, photo), 40);
}

TEST(PictureWrite, JpegParametersReachTheEncoder)
{
    const QImage photo = testsupport::samplePhoto(96, 64);
    platform::WriteOptions low, high, optimized, smoothed;
    low.jpegQuality = 10;
    high.jpegQuality = 95;
    optimized.jpegQuality = 95;
    optimized.jpegOptimize = true;
    smoothed.jpegQuality = 95;
    smoothed.jpegSmoothing = 80;
    const QByteArray l = encode(photo, "jpeg", low), h = encode(photo, "jpeg", high),
                     o = encode(photo, "jpeg", optimized), s = encode(photo, "jpeg", smoothed);
    EXPECT_LT(l.size(), h.size());
    EXPECT_LT(o.size(), h.size());
    EXPECT_NE(s, h);
    const ReadResult r = platform::readPictureData(o);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.image.size(), photo.size());
}

TEST(PictureWrite, IconsLargerThan256AreScaledDown)
{
    const ReadResult r = platform::readPictureData(encode(smoothPhoto(600, 300), "ico"), QStringLiteral("i.ico"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(256, 128));
}

TEST(PictureRead, IconWithSeveralSizesGivesTheLargest)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    ASSERT_TRUE(writer.write(withAlpha(16, 16)));
    // Qt writes one picture per file; join two directories by hand.
    const QByteArray small = out, large = encode(withAlpha(48, 48), "ico");
    auto entry = [](const QByteArray &ico) { return ico.mid(6, 16); };
    auto body = [](const QByteArray &ico) { return ico.mid(22); };
    QByteArray both("\0\0\1\0\2\0", 6);
    QByteArray e1 = entry(small), e2 = entry(large);
    const std::uint32_t off1 = 6 + 32, off2 = off1 + std::uint32_t(body(small).size());
    for (int i = 0; i < 4; ++i) {
        e1[12 + i] = char((off1 >> (8 * i)) & 0xff);
        e2[12 + i] = char((off2 >> (8 * i)) & 0xff);
    }
    both += e1 + e2 + body(small) + body(large);
    const ReadResult r = platform::readPictureData(both, QStringLiteral("two.ico"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(48, 48));
}

TEST(PictureWrite, UnknownExtensionIsRefusedWithTheFileName)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("codec-unknown"));
    const QString error = platform::writePicture(flatColours(4, 4), dir + QStringLiteral("/x.xyz"));
    EXPECT_TRUE(error.contains(QStringLiteral("x.xyz"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/x.xyz")));
}

TEST(PictureWrite, FailedSaveLeavesTheOldFileIntact)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("codec-safe"));
    const QString path = dir + QStringLiteral("/photo.png");
    ASSERT_EQ(platform::writePicture(flatColours(8, 8), path), QString());
    const QByteArray before = fileBytes(path);

    platform::setWriteFaultAfterBytes(100); // as a full disk would
    const QString error = platform::writePicture(testsupport::samplePhoto(200, 150), path);
    platform::setWriteFaultAfterBytes(-1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("photo.png"))) << error.toStdString();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("photo.png")});

    const QString missing = platform::writePicture(flatColours(8, 8), dir + QStringLiteral("/no/such/dir/a.jpg"));
    EXPECT_TRUE(missing.contains(QStringLiteral("a.jpg"))) << missing.toStdString();
}

TEST(PictureWrite, FullDiskLeavesTheOldFileIntact)
{
    // A real full file system: a 1 MB tmpfs (needs root; skipped elsewhere).
    const QString dir = testsupport::scratchDir(QStringLiteral("codec-tmpfs"));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=1m"), QStringLiteral("tmpfs"), dir})
        != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString path = dir + QStringLiteral("/photo.png");
    const QString first = platform::writePicture(flatColours(16, 16), path);
    const QByteArray before = fileBytes(path);
    QImage noise(700, 700, QImage::Format_RGB888); // 1.4 MB that no compressor can shrink
    std::uint32_t seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        uchar *p = noise.scanLine(y);
        for (int x = 0; x < noise.width() * 3; ++x) {
            seed = seed * 1664525u + 1013904223u;
            p[x] = uchar(seed >> 24);
        }
    }
    const QString error = platform::writePicture(noise, path);
    const QByteArray after = fileBytes(path);
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    QProcess::execute(QStringLiteral("umount"), {dir});
    EXPECT_EQ(first, QString());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("photo.png"))) << error.toStdString();
    EXPECT_EQ(after, before);
    EXPECT_EQ(left, QStringList{QStringLiteral("photo.png")});
}

TEST(PictureRead, FormatComesFromContentBeforeExtension)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("codec-detect"));
    const QString path = dir + QStringLiteral("/really-a-png.jpg");
    ASSERT_TRUE(writeBytes(path, encode(flatColours(5, 5), "png")));
    const ReadResult r = platform::readPicture(path);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.format, QStringLiteral("png"));

    // Targa and WBMP have no signature: their extension decides.
    EXPECT_EQ(platform::readPictureData(encode(flatColours(5, 5), "tga"), QStringLiteral("a.TGA")).format,
              QStringLiteral("tga"));
    EXPECT_FALSE(platform::readPictureData(encode(flatColours(5, 5), "wbmp"), QStringLiteral("a.bin")).ok());

    const ReadResult missing = platform::readPicture(dir + QStringLiteral("/none.png"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.png")));
}

TEST(PictureRead, DcxGivesItsFirstPage)
{
    const QByteArray page1 = encode(flatColours(9, 7), "pcx"), page2 = encode(smoothPhoto(5, 5), "pcx");
    QByteArray dcx;
    put32le(dcx, 0x3ade68b1u);
    put32le(dcx, 16);
    put32le(dcx, std::uint32_t(16 + page1.size()));
    put32le(dcx, 0);
    dcx += page1 + page2;
    const ReadResult r = platform::readPictureData(dcx, QStringLiteral("f.dcx"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.format, QStringLiteral("dcx"));
    EXPECT_TRUE(testsupport::compareImages(r.image, flatColours(9, 7), 0, QStringLiteral("dcx")));
}

namespace {

int psdSample(int c, int x, int y)
{
    return (c * 70 + x * 11 + y * 5) & 0xff;
}

struct PsdCase {
    int mode, channels, depth;
    bool rle;
};

class PsdComposite : public ::testing::TestWithParam<PsdCase> {};

} // namespace

TEST_P(PsdComposite, ReadsEveryKind)
{
    const PsdCase &c = GetParam();
    const int w = 13, h = 6;
    const ReadResult r = platform::readPictureData(makePsd(w, h, c.mode, c.channels, c.depth, c.rle, psdSample),
                                                   QStringLiteral("x.psd"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.format, QStringLiteral("psd"));
    const bool alpha = c.channels > (c.mode == 3 ? 3 : 1);
    ASSERT_EQ(r.image.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = r.image.pixel(x, y);
            if (c.mode == 3) {
                ASSERT_EQ(qRed(p), psdSample(0, x, y));
                ASSERT_EQ(qGreen(p), psdSample(1, x, y));
                ASSERT_EQ(qBlue(p), psdSample(2, x, y));
            } else {
                ASSERT_EQ(qRed(p), psdSample(0, x, y));
                ASSERT_EQ(qBlue(p), psdSample(0, x, y));
            }
            if (alpha) {
                ASSERT_EQ(qAlpha(p), psdSample(c.mode == 3 ? 3 : 1, x, y));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RawRleDepthsModes, PsdComposite,
                         ::testing::Values(PsdCase{3, 3, 8, false}, PsdCase{3, 3, 8, true}, PsdCase{3, 4, 8, true},
                                           PsdCase{3, 4, 16, false}, PsdCase{3, 3, 16, true}, PsdCase{1, 1, 8, false},
                                           PsdCase{1, 2, 8, true}, PsdCase{1, 1, 16, true}));

// ---- bad files -------------------------------------------------------------------------------

namespace {

struct BadFileCase {
    const char *name; // file name given with the bytes
    QByteArray (*make)();
    int signatureLength; // bytes kept when the header is corrupted
};

QByteArray dcxOf(const QByteArray &pcx)
{
    QByteArray dcx;
    put32le(dcx, 0x3ade68b1u);
    put32le(dcx, 12);
    put32le(dcx, 0);
    return dcx + pcx;
}

QByteArray curOf(const QByteArray &ico)
{
    QByteArray cur = ico;
    cur[2] = 2;
    return cur;
}

const BadFileCase kBadFiles[] = {
    {"a.jpg", [] { return encode(testsupport::samplePhoto(64, 48), "jpeg"); }, 4},
    {"a.png", [] { return encode(testsupport::samplePhoto(64, 48), "png"); }, 8},
    {"a.bmp", [] { return encode(testsupport::samplePhoto(40, 30), "bmp"); }, 2},
    {"a.gif", [] { return encode(testsupport::samplePhoto(64, 48), "gif"); }, 6},
    {"a.tif", [] { return encode(testsupport::samplePhoto(64, 48), "tiff"); }, 4},
    {"a.ico", [] { return encode(withAlpha(32, 32), "ico"); }, 4},
    {"a.cur", [] { return curOf(encode(withAlpha(32, 32), "ico")); }, 4},
    {"a.pbm", [] { return encode(picture(Pic::BlackWhite).scaled(64, 40), "pbm"); }, 3},
    {"a.pgm", [] { return encode(picture(Pic::Grey), "pgm"); }, 3},
    {"a.ppm", [] { return encode(testsupport::samplePhoto(20, 20), "ppm"); }, 3},
    {"a.tga", [] { return encode(testsupport::samplePhoto(20, 20), "tga"); }, 0},
    {"a.wbmp", [] { return encode(picture(Pic::BlackWhite).scaled(64, 40), "wbmp"); }, 0},
    {"a.pcx", [] { return encode(testsupport::samplePhoto(40, 30), "pcx"); }, 4},
    {"a.dcx", [] { return dcxOf(encode(testsupport::samplePhoto(40, 30), "pcx")); }, 4},
    {"a.psd", [] { return makePsd(30, 20, 3, 4, 8, true, psdSample); }, 4},
    {"b.psd", [] { return makePsd(30, 20, 1, 1, 16, false, psdSample); }, 4},
};

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

} // namespace

TEST_P(BadFile, TruncatedAndCorruptFilesAreRejected)
{
    const BadFileCase &c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    const QByteArray good = c.make();
    ASSERT_GT(good.size(), 40);
    const ReadResult whole = platform::readPictureData(good, name);
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();

    for (const double part : {0.15, 0.5, 0.8, 0.95}) {
        const qsizetype cut = std::max<qsizetype>(1, qsizetype(good.size() * part));
        const ReadResult r = platform::readPictureData(good.left(cut), name);
        EXPECT_FALSE(r.ok()) << c.name << " cut to " << cut << " of " << good.size();
        EXPECT_TRUE(r.image.isNull());
        EXPECT_TRUE(r.error.contains(name)) << r.error.toStdString();
    }

    QByteArray corrupt = good;
    for (int i = c.signatureLength; i < std::min<int>(int(corrupt.size()), c.signatureLength + 64); ++i)
        corrupt[i] = char(0xff);
    const ReadResult r = platform::readPictureData(corrupt, name);
    EXPECT_FALSE(r.ok()) << c.name << " with a corrupt header";
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_P(BadFile, DamagedBytesNeverCrash)
{
    // Bytes changed anywhere: either an error or a picture of the right kind, never a crash or hang.
    const BadFileCase &c = GetParam();
    const QByteArray good = c.make();
    std::uint32_t seed = 12345;
    for (int round = 0; round < 40; ++round) {
        QByteArray bad = good;
        for (int k = 0; k < 1 + round % 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            const qsizetype at = qsizetype((seed >> 8) % std::uint32_t(bad.size()));
            bad[at] = char(seed >> 24);
        }
        const ReadResult r = platform::readPictureData(bad, QString::fromLatin1(c.name));
        if (r.ok()) {
            EXPECT_TRUE(r.image.format() == QImage::Format_RGB888 || r.image.format() == QImage::Format_ARGB32);
        } else {
            EXPECT_FALSE(r.error.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReadableFormat, BadFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase> &info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

TEST(PictureRead, GarbageCameraRawIsAnError)
{
    QByteArray junk("II*\0", 4);
    junk.append(QByteArray(3000, '\x42'));
    const ReadResult r = platform::readPictureData(junk, QStringLiteral("shot.nef"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.format, QStringLiteral("raw"));
    EXPECT_TRUE(r.error.contains(QStringLiteral("shot.nef")));
    EXPECT_FALSE(platform::readPictureData(QByteArray(5000, '\x13'), QStringLiteral("shot.crw")).ok());
}

// ---- size limits -----------------------------------------------------------------------------

namespace {

struct BombCase {
    const char *name;
    QByteArray (*make)();
};

const BombCase kBombs[] = {
    {"bomb.jpg", [] { return jpegHeaderDeclaring(60000, 60000); }},
    {"bomb.png", [] { return pngHeaderDeclaring(100000, 100000); }},
    {"bomb.pcx", [] { return pcxHeaderDeclaring(60000, 60000); }},
    {"bomb.psd", [] { return psdHeaderDeclaring(100000, 100000); }},
    {"bomb.bmp", [] { return bmpHeaderDeclaring(100000, -100000); }},
    {"bomb.gif", [] { return gifHeaderDeclaring(60000, 60000); }},
    {"bomb.tga", [] { return tgaHeaderDeclaring(60000, 60000); }},
    {"bomb.tif", [] { return tiffHeaderDeclaring(100000, 100000); }},
    {"bomb.wbmp", [] { return wbmpHeaderDeclaring(100000, 100000); }},
    {"bomb.ppm", [] { return QByteArray("P6\n100000 100000\n255\n") + QByteArray(100, 'x'); }},
    {"wide.png", [] { return pngHeaderDeclaring(29000, 29000); }}, // each side fits, the pixel count does not
};

class SizeLimit : public ::testing::TestWithParam<BombCase> {};

} // namespace

TEST_P(SizeLimit, DeclaredSizeAboveTheLimitIsRefused)
{
    const BombCase &c = GetParam();
    const ReadResult r = platform::readPictureData(c.make(), QString::fromLatin1(c.name));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("больше допустимого"))) << c.name << ": " << r.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(HandMadeHeaders, SizeLimit, ::testing::ValuesIn(kBombs),
                         [](const ::testing::TestParamInfo<BombCase> &info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

TEST(SizeLimit, LimitsAreConfigurable)
{
    const platform::PictureLimits saved = platform::pictureLimits();
    platform::PictureLimits tight;
    tight.maxWidth = 40;
    tight.maxHeight = 40;
    tight.maxPixels = 1000;
    platform::setPictureLimits(tight);
    const QByteArray png = encode(flatColours(41, 10), "png"), small = encode(flatColours(30, 30), "png");
    const QByteArray jpeg = encode(smoothPhoto(30, 40), "jpeg");
    EXPECT_FALSE(platform::readPictureData(png).ok());
    EXPECT_TRUE(platform::readPictureData(small).ok());
    EXPECT_FALSE(platform::readPictureData(jpeg).ok()); // 1200 pixels > 1000
    EXPECT_FALSE(platform::readPictureData(encode(flatColours(50, 5), "bmp"), QStringLiteral("a.bmp")).ok());
    platform::setPictureLimits(saved);
    EXPECT_TRUE(platform::readPictureData(png).ok());
}

// ---- the format table ------------------------------------------------------------------------

TEST(PictureFormats, DialogFiltersAndNames)
{
    const QStringList save = platform::saveDialogFilter().split(QStringLiteral(";;"));
    QStringList names;
    for (const QString &entry : save)
        names << entry.section(QLatin1Char('('), 0, 0).trimmed();
    EXPECT_EQ(names, (QStringList{"Изображения TIFF", "Изображения GIF", "Изображения JPEG", "Изображения PCX",
                                  "Точечные рисунки BMP", "Значки ICO", "Изображения PNG", "Изображения Targa",
                                  "Изображения PPM, PGM, PBM", "Изображения WBMP", "Изображения WebP"}));
    EXPECT_EQ(platform::defaultSaveFilter(), QStringLiteral("Изображения JPEG (*.jpg *.jpeg *.jpe *.jif)"));
    EXPECT_EQ(platform::formatFilterEntry(QStringLiteral("jpeg"), {QStringLiteral("*.jpg")}),
              QStringLiteral("Изображения JPEG (*.jpg)"));
    EXPECT_EQ(platform::formatFilterEntry(QStringLiteral("nope")), QString());

    const QStringList open = platform::openDialogFilter().split(QStringLiteral(";;"));
    ASSERT_GE(open.size(), 3);
    EXPECT_TRUE(
        open[0].startsWith(QStringLiteral("Все графические файлы (*.tif *.tiff *.fax *.g3n *.g3f *.xif *.gif *.jpg")));
    EXPECT_TRUE(open[0].contains(QStringLiteral("*.psd")));
    EXPECT_EQ(open[1], QStringLiteral("Все файлы (*.*)"));
    EXPECT_EQ(open[2], QStringLiteral("Изображения TIFF (*.tif *.tiff *.fax *.g3n *.g3f *.xif)"));
    // Every entry must parse as Qt's filter syntax: a title, then patterns in brackets.
    static const QRegularExpression qtEntry(QStringLiteral("^[^()]+ \\((\\*\\.[a-z0-9*]+ ?)+\\)$"));
    for (const QString &entry : open + save)
        EXPECT_TRUE(qtEntry.match(entry).hasMatch()) << entry.toStdString();

    for (const platform::FormatInfo &f : platform::pictureFormats()) {
        EXPECT_EQ(platform::formatForFilter(f.filter), &f);
        EXPECT_TRUE(f.readable);
        for (const QString &p : f.patterns)
            EXPECT_TRUE(platform::isReadablePictureName(QStringLiteral("x") + p.mid(1).toUpper())) << p.toStdString();
    }
    EXPECT_FALSE(platform::isReadablePictureName(QStringLiteral("notes.txt")));
    EXPECT_FALSE(platform::isReadablePictureName(QStringLiteral("jpg")));
    EXPECT_TRUE(platform::isReadablePictureName(QStringLiteral("/a.b/Photo.JpEg")));
}

TEST(PictureFormats, EveryWritablePatternWritesItsFormat)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("codec-patterns"));
    for (const platform::FormatInfo &f : platform::pictureFormats()) {
        if (!f.writable)
            continue;
        for (const QString &p : f.patterns) {
            const QString path = dir + QStringLiteral("/x") + p.mid(1);
            ASSERT_EQ(platform::writePicture(picture(Pic::BlackWhite), path), QString()) << p.toStdString();
            const ReadResult r = platform::readPicture(path);
            ASSERT_TRUE(r.ok()) << p.toStdString() << ": " << r.error.toStdString();
            if (f.name == QLatin1String("ppm"))
                EXPECT_TRUE(r.format == "ppm" || r.format == "pgm" || r.format == "pbm");
            else
                EXPECT_EQ(r.format, f.name) << p.toStdString();
        }
    }
}

// ---- progressive JPEG ------------------------------------------------------------------------

#include <csetjmp>
#include <jpeglib.h>

namespace {

// A progressive JPEG with one scan per AC coefficient and component, optionally
// with a refinement pass for each: 190 or 380 scans.
QByteArray progressiveJpeg(const QImage &rgb, bool refine)
{
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char *buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = JDIMENSION(rgb.width());
    c.image_height = JDIMENSION(rgb.height());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    std::vector<jpeg_scan_info> scans;
    const int al = refine ? 1 : 0;
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, al});
    for (int comp = 0; comp < 3; ++comp)
        for (int k = 1; k < 64; ++k)
            scans.push_back({1, {comp, 0, 0, 0}, k, k, 0, al});
    if (refine) {
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 1, 0});
        for (int comp = 0; comp < 3; ++comp)
            for (int k = 1; k < 64; ++k)
                scans.push_back({1, {comp, 0, 0, 0}, k, k, 1, 0});
    }
    c.scan_info = scans.data();
    c.num_scans = int(scans.size());
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uchar *>(rgb.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray out(reinterpret_cast<const char *>(buf), qsizetype(size));
    std::free(buf);
    return out;
}

} // namespace

TEST(PictureRead, ProgressiveJpegScansAreCapped)
{
    const QImage photo = smoothPhoto(32, 24);
    const ReadResult fine = platform::readPictureData(progressiveJpeg(photo, false), QStringLiteral("p.jpg"));
    ASSERT_TRUE(fine.ok()) << fine.error.toStdString();
    EXPECT_LE(testsupport::maxChannelDiff(fine.image, photo), 10);

    const QByteArray many = progressiveJpeg(photo, true);
    const ReadResult refused = platform::readPictureData(many, QStringLiteral("many.jpg"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.contains(QStringLiteral("many.jpg")));

    // A baseline file with all its pixels but no end marker is still a whole picture.
    QByteArray noEnd = encode(photo, "jpeg");
    ASSERT_TRUE(noEnd.endsWith("\xff\xd9"));
    noEnd.chop(2);
    EXPECT_TRUE(platform::readPictureData(noEnd, QStringLiteral("p.jpg")).ok());
}

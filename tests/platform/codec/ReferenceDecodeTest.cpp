// HEIF, AVIF, WebP and JPEG XL files made by Debian's own encoders: our reader
// matches the same tools' decoders, the header reader gives the same size, and
// cut or oversized files fail with the standard Russian causes.
#include "CodecFixtures.h"
#include "ReferenceTools.h"
#include "platform/codec/CodecCommon.h"
#include "platform/codec/PictureIO.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::ReadResult;

// Checks the platform reader against independent decoders. For each row of the table a generated
// picture is saved as PNG, encoded by an external tool, then decoded both by readPicture and by
// the matching tool, and the two results are compared. The same encoded file then serves the
// header check, a cut copy and a read under a pixel limit. The limit comes last because it stays
// in force until the test body ends.
struct Case {
    const char *name;
    const char *format; // as readPicture names it
    bool alpha;
    QStringList encode, decode; // {in}, {out} and {ref} stand for the files
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Odd sides on purpose: chroma subsampling and padding have to come out right.
constexpr int kWidth = 37, kHeight = 23;

const std::vector<Case> &cases()
{
    // Built on the first call, so the table is ready whenever the instantiation below asks for it,
    // whatever the order of static initialisation.
    static const std::vector<Case> list = {
        {"heic", "heif", false, {"heif-enc", "-q", "90", "-o", "{out}", "{in}"}, {"heif-convert", "{out}", "{ref}"}},
        {"heic-alpha",
         "heif",
         true,
         {"heif-enc", "-q", "90", "-o", "{out}", "{in}"},
         {"heif-convert", "{out}", "{ref}"}},
        {"avif", "avif", false, {"avifenc", "-s", "10", "{in}", "{out}"}, {"avifdec", "{out}", "{ref}"}},
        {"avif-alpha", "avif", true, {"avifenc", "-s", "10", "{in}", "{out}"}, {"avifdec", "{out}", "{ref}"}},
        {"webp-lossy",
         "webp",
         false,
         {"cwebp", "-quiet", "-q", "80", "{in}", "-o", "{out}"},
         {"dwebp", "-quiet", "{out}", "-o", "{ref}"}},
        {"webp-lossless-alpha",
         "webp",
         true,
         {"cwebp", "-quiet", "-lossless", "-exact", "{in}", "-o", "{out}"},
         {"dwebp", "-quiet", "{out}", "-o", "{ref}"}},
        {"jxl", "jxl", false, {"cjxl", "{in}", "{out}", "-e", "3"}, {"djxl", "{out}", "{ref}"}},
        {"jxl-lossless-alpha",
         "jxl",
         true,
         {"cjxl", "{in}", "{out}", "-d", "0", "-e", "2"},
         {"djxl", "{out}", "{ref}"}},
    };
    return list;
}

// Takes the command by value, so the shared table keeps its placeholders. A path goes in as one
// argument, and spaces in it need no quoting.
QStringList filledIn(QStringList command, const QString &in, const QString &out, const QString &ref)
{
    for (QString &a : command)
        a.replace(QStringLiteral("{in}"), in)
            .replace(QStringLiteral("{out}"), out)
            .replace(QStringLiteral("{ref}"), ref);
    return command;
}

class LimitsGuard {
public:
    explicit LimitsGuard(const platform::PictureLimits &l) { platform::setPictureLimits(l); }
    ~LimitsGuard() { platform::setPictureLimits(m_saved); }

private:
    // The member initialiser runs before the constructor body, so this holds the limits from
    // before the change. The destructor puts them back even when an ASSERT leaves the test early.
    platform::PictureLimits m_saved = platform::pictureLimits();
};

class ReferenceDecode : public testing::TestWithParam<Case> {};

TEST_P(ReferenceDecode, MatchesTheToolsDecoderAndFailsClearly)
{
    const Case &c = GetParam();
    // The first word of each command is its program. A machine without one of the two skips the
    // case instead of failing it.
    if (const QString missing = codectest::missingTool({c.encode.front(), c.decode.front()}); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << " is not installed";
    const QString dir = testsupport::scratchDir(QStringLiteral("reference-%1").arg(QLatin1String(c.name)));
    // The encoded file has no extension, so its name gives the reader no hint of the format.
    const QString in = dir + QStringLiteral("/in.png"), out = dir + QStringLiteral("/picture"),
                  ref = dir + QStringLiteral("/ref.png");
    const QImage source = c.alpha ? codectest::withAlpha(kWidth, kHeight) : codectest::smoothPhoto(kWidth, kHeight);
    ASSERT_EQ(platform::writePicture(source, in), QString());
    ASSERT_EQ(codectest::runTool(filledIn(c.encode, in, out, ref)), "");
    ASSERT_EQ(codectest::runTool(filledIn(c.decode, in, out, ref)), "");

    const ReadResult ours = platform::readPicture(out);
    ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
    EXPECT_EQ(ours.format, QLatin1String(c.format));
    EXPECT_EQ(ours.image.hasAlphaChannel(), c.alpha);
    const ReadResult theirs = platform::readPicture(ref);
    ASSERT_TRUE(theirs.ok()) << theirs.error.toStdString();
    // Both sides go to ARGB32 first, so a different pixel layout alone does not count as a
    // difference.
    EXPECT_TRUE(testsupport::compareImages(ours.image.convertToFormat(QImage::Format_ARGB32),
                                           theirs.image.convertToFormat(QImage::Format_ARGB32), 2,
                                           QStringLiteral("reference-%1").arg(QLatin1String(c.name))));

    const platform::PictureHeader header = platform::readPictureHeader(out);
    EXPECT_TRUE(header.ok()) << header.error.toStdString();
    EXPECT_EQ(header.width, kWidth);
    EXPECT_EQ(header.height, kHeight);
    EXPECT_EQ(header.format, QLatin1String(c.format));

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Cut inside the picture data: the standard cause, not a picture with a grey band.
    const ReadResult cut = platform::readPictureData(bytes.left(bytes.size() * 2 / 3), QStringLiteral("cut"));
    EXPECT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error.contains(platform::codec::truncatedText())) << cut.error.toStdString();

    platform::PictureLimits tight;
    // One pixel too few: 37 × 23 is 851 and the limit becomes 850, so the file that was read above
    // must now be refused.
    tight.maxPixels = kWidth * kHeight - 1;
    const LimitsGuard guard(tight);
    const ReadResult big = platform::readPictureData(bytes, QStringLiteral("big"));
    EXPECT_FALSE(big.ok());
    EXPECT_TRUE(big.error.contains(QStringLiteral("больше допустимого"))) << big.error.toStdString();
}

// GoogleTest does not accept a hyphen in a test name, so "heic-alpha" becomes "heic_alpha".
INSTANTIATE_TEST_SUITE_P(Tools, ReferenceDecode, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case> &i) {
    return QString::fromLatin1(i.param.name).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
});

} // namespace

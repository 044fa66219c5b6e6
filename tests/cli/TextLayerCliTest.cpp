// kadrion-cli text-layer as a whole process: the activation's size and
// placement, what it prints, that only the layer's rectangle changes, and
// that bad values are refused before anything is written.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Printed {
    int fontSize = -1;
    QRect layer; // exclusive right and bottom stored as width and height
};

Printed parse(const QString &out)
{
    static const QRegularExpression re(QStringLiteral("^FoSize=(\\d+) layer=(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)$"));
    const auto m = re.match(out.trimmed());
    if (!m.hasMatch())
        return {};
    const int l = m.captured(2).toInt(), t = m.captured(3).toInt();
    return {m.captured(1).toInt(), QRect(l, t, m.captured(4).toInt() - l, m.captured(5).toInt() - t)};
}

} // namespace

TEST(CliTextLayer, ActivatesOnThePhotoRendersAndApplies)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-text-layer"));
    const QImage photo = testsupport::samplePhoto(600, 450);
    const QString in = dir + QStringLiteral("/in.png");
    ASSERT_EQ(platform::writePicture(photo, in), QString());

    const QString out = dir + QStringLiteral("/out.png");
    CliRun r = cli({"text-layer", "--text", QStringLiteral("С праздником!"), "--Contour", "1", "--ContColor", "#ffffff",
                    "--Shadow", "1", "--SR", "4", in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const Printed p = parse(r.out);
    EXPECT_EQ(p.fontSize, 30) << r.out.toStdString(); // round(600 / 20)
    EXPECT_NEAR(p.layer.center().x(), 300, 1);        // centred at (W / 2, H / 3)
    EXPECT_NEAR(p.layer.top() + p.layer.height() / 2, 150, 1);

    const QImage result = platform::readPicture(out).image;
    ASSERT_EQ(result.size(), photo.size());
    const QImage a = result.convertToFormat(QImage::Format_RGB888), b = photo.convertToFormat(QImage::Format_RGB888);
    int inside = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool changed = a.pixel(x, y) != b.pixel(x, y);
            if (!p.layer.contains(x, y))
                ASSERT_FALSE(changed) << x << "," << y;
            inside += changed;
        }
    EXPECT_GT(inside, 300);

    // A given size and centre; "\n" makes a second line, "\t" an indent.
    r = cli({"text-layer", "--text", "A\\n\\t\\tB", "--FoSize", "12", "--at", "100,80", "--EnProp", "1", "--Ratios",
             "50", in, dir + "/two.png"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const Printed two = parse(r.out);
    EXPECT_EQ(two.fontSize, 12);
    EXPECT_NEAR(two.layer.center().x(), 100, 1);
    r = cli({"text-layer", "--text", "A", "--FoSize", "12", in, dir + "/one.png"});
    const Printed one = parse(r.out);
    // Two lines drawn at 15 are one line height more, squeezed to half.
    EXPECT_GT(two.layer.height() * 2, one.layer.height() + 10);
    EXPECT_GT(two.layer.width(), one.layer.width()) << "the indent widens the block";
}

TEST(CliTextLayer, BadValuesWriteNothing)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-text-layer-bad"));
    const QString in = dir + QStringLiteral("/in.png");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(200, 150), in), QString());
    const QString out = dir + QStringLiteral("/out.png");
    const QStringList bad[] = {
        {"--text", "x", "--FoSize", "12.5"}, {"--text", "x", "--style", "8"},
        {"--text", "x", "--color", "red"},   {"--text", "x", "--align", "middle"},
        {"--text", "x", "--at", "10"},       {"--text", "x", "--SC", "9"},
        {"--text", "x", "--Ratios", "60"},   {"--text", "x", "--Shadow", "2"},
        {"--text", "x", "--size", "20"},     {"--FoSize", "20"},
    };
    for (const QStringList &args : bad) {
        const CliRun r = cli(QStringList{"text-layer"} + args + QStringList{in, out});
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << args.join(' ').toStdString();
    }
    const CliRun missing = cli({"text-layer", "--text", "x", dir + "/none.png", out});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(CliTextLayer, StyleThenOwnColours)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-text-layer-style"));
    const QString in = dir + QStringLiteral("/in.png");
    ASSERT_EQ(platform::writePicture(testsupport::filled(400, 200, 0xFF808080), in), QString());
    const CliRun r = cli({"text-layer", "--text", "III", "--style", "6", "--color", "#ff0000", "--FoSize", "60",
                          "--bold", in, dir + "/s.png"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage img = platform::readPicture(dir + "/s.png").image.convertToFormat(QImage::Format_RGB888);
    int red = 0, white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFFu;
            red += c == 0xFF0000u;   // the fill asked for
            white += c == 0xFFFFFFu; // style 6's outline
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);
}

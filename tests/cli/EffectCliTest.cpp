// kadrion-cli effect and convert --max-kb as whole processes: every effect name
// runs with the pages' start values and gives what the headless function gives,
// bad names and values exit 2 and write nothing, and a batch of effects on
// threads writes what the command alone writes.
#include "editing/Adjust.h"
#include "editing/Crop.h"
#include "editing/Effects.h"
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct EffectCli : ::testing::Test {
    QString dir = testsupport::scratchDir(QStringLiteral("cli-effect"));
    QImage photo = testsupport::samplePhoto(200, 120, 3);
    QString in = dir + QStringLiteral("/in.png");
    QString out = dir + QStringLiteral("/out.png");

    void SetUp() override
    {
        ASSERT_EQ(platform::writePicture(photo, in), QString());
        QFile::remove(out);
    }
    QImage result() const { return platform::readPicture(out).image; }
};

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(EffectCli, EveryNameRunsWithItsStartValues)
{
    const char *names[] = {"mono",     "shadow", "sharpen",    "blur",          "mirror", "flip",       "old-photo",
                           "colorize", "waves",  "watercolor", "reduce-colors", "mosaic", "brightness", "hues",
                           "colors",   "rotate", "crop",       "resize",        "enhance"};
    for (const char *name : names) {
        QFile::remove(out);
        const CliRun r = cli({QStringLiteral("effect"), QString::fromUtf8(name), in, out});
        EXPECT_EQ(r.code, 0) << name << ": " << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(out)) << name;
    }
}

TEST_F(EffectCli, SameResultAsThePages)
{
    CliRun r = cli({QStringLiteral("effect"), QStringLiteral("colorize"), QStringLiteral("--CHue"),
                    QStringLiteral("20"), QStringLiteral("--Liq"), QStringLiteral("150"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    editing::EffectParams p;
    p.tab = editing::EffectTab::Colorize;
    p.CHue = 20;
    p.Liq = 150;
    EXPECT_EQ(result(), editing::applyEffect(photo, p));

    r = cli({QStringLiteral("effect"), QStringLiteral("crop"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(result(), photo.copy(editing::initialCropRect(200, 120)));
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("size=180x100"));

    r = cli(
        {QStringLiteral("effect"), QStringLiteral("resize"), QStringLiteral("--DW"), QStringLiteral("100"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(result().size(), QSize(100, 60));
    r = cli({QStringLiteral("effect"), QStringLiteral("resize"), QStringLiteral("--DW"), QStringLiteral("100"),
             QStringLiteral("--DH"), QStringLiteral("30"), QStringLiteral("--Ratio"), QStringLiteral("0"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(result().size(), QSize(100, 30));

    r = cli(
        {QStringLiteral("effect"), QStringLiteral("rotate"), QStringLiteral("--ALV"), QStringLiteral("-90"), in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(result().size(), QSize(120, 200));
}

TEST_F(EffectCli, BadNamesAndValuesExitTwoAndWriteNothing)
{
    const QList<QStringList> bad{
        {QStringLiteral("sepia")},
        {QStringLiteral("colorize"), QStringLiteral("--CHue"), QStringLiteral("360")},
        {QStringLiteral("old-photo"), QStringLiteral("--SepSat"), QStringLiteral("9")},
        {QStringLiteral("old-photo"), QStringLiteral("--Carap"), QStringLiteral("2")},
        {QStringLiteral("old-photo"), QStringLiteral("--Lithography"), QStringLiteral("ink")},
        {QStringLiteral("mosaic"), QStringLiteral("--MosShape"), QStringLiteral("circle")},
        {QStringLiteral("reduce-colors"), QStringLiteral("--TonColor"), QStringLiteral("silver")},
        {QStringLiteral("brightness"), QStringLiteral("--EBrid"), QStringLiteral("-101")},
        {QStringLiteral("colors"), QStringLiteral("--ERed"), QStringLiteral("36")},
        {QStringLiteral("waves"), QStringLiteral("--CHue"), QStringLiteral("10")}, // another tab's control
        {QStringLiteral("crop"), QStringLiteral("--rect"), QStringLiteral("0,0,500,10")},
        {QStringLiteral("crop"), QStringLiteral("--rect"), QStringLiteral("1,2,3")},
        {QStringLiteral("resize"), QStringLiteral("--DW"), QStringLiteral("0")},
        {QStringLiteral("resize"), QStringLiteral("--ResFilter"), QStringLiteral("7")},
        // 30000 x 18000 from the proportion: more pixels than the program opens.
        {QStringLiteral("resize"), QStringLiteral("--DW"), QStringLiteral("30000")},
        {QStringLiteral("resize"), QStringLiteral("--DH"), QStringLiteral("30000")}, // width 50000
        {QStringLiteral("resize"), QStringLiteral("--DW"), QStringLiteral("10"), QStringLiteral("--DH"),
         QStringLiteral("10")},
        {QStringLiteral("enhance"), QStringLiteral("--variant"), QStringLiteral("6")},
    };
    for (QStringList args : bad) {
        args.prepend(QStringLiteral("effect"));
        args << in << out;
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << args.join(QLatin1Char(' ')).toStdString();
    }

    // A picture too low for the first selection: the message says so, not that --rect is wrong.
    const QString low = dir + QStringLiteral("/low.png");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(1000, 90, 4), low), QString());
    const CliRun r = cli({QStringLiteral("effect"), QStringLiteral("crop"), low, out});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("too low for the first selection"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(EffectCli, ConvertFitsTheJpegIntoTheSize)
{
    const QString jpg = dir + QStringLiteral("/fit.jpg");
    QFile::remove(jpg);
    const CliRun r = cli({QStringLiteral("convert"), in, jpg, QStringLiteral("--max-kb"), QStringLiteral("8")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^quality=(\\d+) bytes=(\\d+)$")).match(r.out.trimmed());
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    EXPECT_EQ(QFileInfo(jpg).size(), m.captured(2).toLongLong());
    EXPECT_LE(QFileInfo(jpg).size(), 8 * 1024);

    QFile::remove(jpg);
    EXPECT_EQ(cli({QStringLiteral("convert"), in, jpg, QStringLiteral("--max-kb"), QStringLiteral("0")}).code, 2);
    EXPECT_EQ(cli({QStringLiteral("convert"), in, out, QStringLiteral("--max-kb"), QStringLiteral("8")}).code, 2);
    const CliRun tiny = cli({QStringLiteral("convert"), in, jpg, QStringLiteral("--max-kb"), QStringLiteral("1")});
    EXPECT_EQ(tiny.code, 1);
    EXPECT_FALSE(QFile::exists(jpg));
}

// The batch's worker threads, its child processes and the command alone write the
// same bytes for every kind of effect (the scratch picture, the mosaic's rasters,
// the filters' per-thread buffers, resampling and the enhancements included).
TEST(EffectCliBatch, ThreadsChildrenAndSingleRunsGiveTheSameBytes)
{
    const QString root = testsupport::scratchDir(QStringLiteral("cli-effect-batch"));
    const QString in = root + QStringLiteral("/in");
    QDir().mkpath(in);
    QStringList names;
    // As many photos as cores, so that several effects run at once, and one whose rows spread when alone.
    const int count = std::clamp(QThread::idealThreadCount(), 6, 16); // bounded: every photo also runs alone
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0'));
        ASSERT_EQ(
            platform::writePicture(testsupport::samplePhoto(60 + i % 7, 40 + i % 5, unsigned(i + 1)), in + "/" + name),
            QString());
        names << name;
    }
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(900, 600, 99), in + QStringLiteral("/big.png")),
              QString());
    names << QStringLiteral("big.png");

    const QList<QStringList> cases{
        {"old-photo", "--Carap", "1", "--BorderFader", "1", "--Lithography", "news"},
        {"mosaic", "--MosEl", "30", "--MosShape", "diamond"},
        {"watercolor", "--AkvaSize", "6"},
        {"reduce-colors", "--Toner", "1", "--TonColor", "#8040c0"},
        {"waves"},
        {"blur"},
        {"shadow"},
        {"rotate", "--ALV", "30"},
        {"crop"},
        {"resize", "--DW", "50", "--ResFilter", "1"},
        {"enhance", "--variant", "4"},
        {"enhance", "--variant", "5"},
    };
    for (const QStringList &effect : cases) {
        const QString label = effect.join(QLatin1Char('_')).remove(QLatin1Char('#'));
        SCOPED_TRACE(label.toStdString());
        const QStringList command = QStringList{QStringLiteral("effect")} + effect;
        const QString threads = root + "/" + label + "-threads", children = root + "/" + label + "-children";
        const CliRun a = cli(QStringList{"batch", "--"} + command + QStringList{in, threads});
        const CliRun b = cli(QStringList{"batch", "--processes", "--"} + command + QStringList{in, children});
        ASSERT_EQ(a.code, 0) << a.err.toStdString();
        ASSERT_EQ(b.code, 0) << b.err.toStdString();
        const QString summary = QStringLiteral("done %1, skipped 0, failed 0").arg(names.size());
        EXPECT_EQ(a.out.trimmed(), summary);
        EXPECT_EQ(b.out.trimmed(), summary);
        for (const QString &name : names) {
            const QString alone = root + "/" + label + "-alone-" + name;
            ASSERT_EQ(cli(command + QStringList{in + "/" + name, alone}).code, 0);
            const QByteArray expected = bytesOf(alone);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(bytesOf(threads + "/" + name), expected) << name.toStdString();
            EXPECT_EQ(bytesOf(children + "/" + name), expected) << name.toStdString();
        }
    }
}

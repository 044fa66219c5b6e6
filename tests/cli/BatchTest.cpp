// kadrion-cli batch as a whole process: every photo of a folder gets exactly the
// bytes the command alone writes, a broken one is reported and stops nothing, a
// second run skips what is complete, and wrong calls are refused before any work.
#include "platform/codec/PictureIO.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// `count` small photos p000.jpg, p001.png, … alternating JPEG and PNG.
QStringList makePhotos(const QString &dir, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("p%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 2 ? "png" : "jpg");
        EXPECT_EQ(
            platform::writePicture(testsupport::samplePhoto(40 + i % 7, 30 + i % 5, unsigned(i + 1)), dir + "/" + name),
            QString());
        names << name;
    }
    return names;
}

QStringList errorLines(const CliRun &r)
{
    return r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(CliBatch, FolderWithABrokenPhotoInTheMiddle)
{
    const QString root = testsupport::scratchDir(QStringLiteral("cli-batch-folder"));
    const QString in = root + "/in", out = root + "/out", single = root + "/single";
    QDir().mkpath(in);
    QDir().mkpath(single);
    QStringList names = makePhotos(in, 200);
    names.removeAt(100);
    writeBytes(in + "/p100.jpg", QByteArray("\xff\xd8\xff\xe0 not really a photo", 24));
    writeBytes(in + "/notes.txt", "not a picture name, left alone");

    const QStringList op{QStringLiteral("op"), QStringLiteral("bcs"), QStringLiteral("--brightness"),
                         QStringLiteral("15")};
    const CliRun first = cli(QStringList{"batch", "--jobs", "4", "--"} + op + QStringList{in, out});
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(first.out.trimmed(), QStringLiteral("done 199, skipped 0, failed 1"));
    EXPECT_FALSE(first.err.contains(QLatin1Char('\r'))) << "a progress line, though stderr is no terminal";
    const QStringList failures = errorLines(first);
    ASSERT_EQ(failures.size(), 1) << first.err.toStdString();
    EXPECT_TRUE(failures[0].startsWith(QDir::toNativeSeparators(in + "/p100.jpg") + ": ")) << failures[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(out + "/p100.jpg"));
    EXPECT_FALSE(QFileInfo::exists(out + "/notes.txt"));

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(cli(op + QStringList{in + "/" + name, single + "/" + name}).code, 0);
        EXPECT_EQ(bytesOf(out + "/" + name), bytesOf(single + "/" + name));
    }

    // The second run touches no output; the broken photo is tried and reported again.
    const QDateTime stamp = QFileInfo(out + "/p000.jpg").lastModified();
    const CliRun second = cli(QStringList{"batch", "--"} + op + QStringList{in, out});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.out.trimmed(), QStringLiteral("done 0, skipped 199, failed 1"));
    EXPECT_EQ(errorLines(second).size(), 1);
    EXPECT_EQ(QFileInfo(out + "/p000.jpg").lastModified(), stamp);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 199);
}

// Threads, child processes and the command alone give the same bytes, for every
// one-photo command there is.
TEST(CliBatch, EveryOnePhotoCommandMatchesItsSingleRun)
{
    const QString root = testsupport::scratchDir(QStringLiteral("cli-batch-commands"));
    const QString in = root + "/in";
    QDir().mkpath(in);
    // As many photos as cores, so that the workers keep each picture's rows on their
    // own thread, and one large enough for its rows to be spread when alone.
    QStringList names = makePhotos(in, std::max(6, QThread::idealThreadCount()));
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(900, 600, 99), in + "/big.png"), QString());
    names << QStringLiteral("big.png");
    const QString tile = root + "/tile.png";
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(24, 24, 7), tile), QString());
    // A card with its mask (a window in the middle), a mask, a texture and a decoration.
    const QString card = root + "/card.jpg", shape = root + "/shape.png", texture = root + "/texture.png",
                  clip = root + "/clip.png";
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(200, 150, 11), card), QString());
    QImage window(200, 150, QImage::Format_RGB888);
    window.fill(Qt::white);
    QPainter(&window).fillRect(QRect(40, 30, 120, 90), Qt::black);
    ASSERT_EQ(platform::writePicture(window, card + ".jpeg"), QString());
    QImage star(64, 48, QImage::Format_RGB888);
    star.fill(Qt::black);
    QPainter(&star).fillRect(QRect(10, 8, 44, 32), Qt::white);
    ASSERT_EQ(platform::writePicture(star, shape), QString());
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(32, 32, 13), texture), QString());
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(40, 30, 17).convertToFormat(QImage::Format_ARGB32), clip),
              QString());

    struct Case {
        const char *label;
        QStringList command;
        QString format; // output extension, empty for the input's own
    } cases[] = {
        {"op", {"op", "blur", "--radius", "2"}, {}},
        {"frame", {"frame", "--tile", tile, "--width", "8", "--shadow"}, {}},
        {"mosaic", {"mosaic", "--elements", "12", "--shape", "diamond"}, {}},
        {"convert", {"convert", "--quality", "70"}, QStringLiteral("jpg")},
        {"convert-png", {"convert"}, QStringLiteral("png")},
        {"decorate-card", {"decorate", "card", "--template", card}, QStringLiteral("png")},
        {"decorate-mask", {"decorate", "mask", "--mask", shape, "--MaskProc", "1"}, QStringLiteral("png")},
        {"decorate-accent", {"decorate", "accent", "--AcKind", "3", "--AcMode", "blur"}, QStringLiteral("png")},
        {"decorate-border",
         {"decorate", "border", "--texture", texture, "--FDepth", "1", "--BorderProc", "2", "--BordCont", "1"},
         QStringLiteral("png")},
        {"decorate-decorations",
         {"decorate", "decorations", "--add", clip + "@5,5", "--ClipTR", "100"},
         QStringLiteral("png")},
        {"text-layer", {"text-layer", "--text", "С днём рождения!\\n\\tи удачи", "--style", "3", "--Shadow", "1"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString threads = root + "/" + c.label + "-threads", children = root + "/" + c.label + "-children";
        const QStringList format = c.format.isEmpty() ? QStringList() : QStringList{"--format", c.format};
        const CliRun a = cli(QStringList{"batch"} + format + QStringList{"--"} + c.command + QStringList{in, threads});
        const CliRun b = cli(QStringList{"batch", "--processes"} + format + QStringList{"--"} + c.command
                             + QStringList{in, children});
        ASSERT_EQ(a.code, 0) << a.err.toStdString();
        ASSERT_EQ(b.code, 0) << b.err.toStdString();
        // What a command prints about each photo (frame and mosaic geometry) stays out of the summary.
        const QString summary = QStringLiteral("done %1, skipped 0, failed 0").arg(names.size());
        EXPECT_EQ(a.out.trimmed(), summary);
        EXPECT_EQ(b.out.trimmed(), summary);
        for (const QString &name : names) {
            const QString outName = c.format.isEmpty() ? name : QFileInfo(name).completeBaseName() + "." + c.format;
            const QString alone = root + "/" + c.label + "-alone-" + outName;
            ASSERT_EQ(cli(c.command + QStringList{in + "/" + name, alone}).code, 0);
            const QByteArray expected = bytesOf(alone);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(bytesOf(threads + "/" + outName), expected) << outName.toStdString();
            EXPECT_EQ(bytesOf(children + "/" + outName), expected) << outName.toStdString();
        }
    }
}

TEST(CliBatch, ExistingOutputsAreKeptLeftoversOfAKilledRunAreNot)
{
    const QString root = testsupport::scratchDir(QStringLiteral("cli-batch-skip"));
    const QString in = root + "/in", out = root + "/out";
    QDir().mkpath(in);
    QDir().mkpath(out);
    makePhotos(in, 3);
    // A finished output from before, and the temporary file of a write that was cut off.
    writeBytes(out + "/p000.jpg", "kept as it is");
    writeBytes(out + "/.p001.png.0badf00d.tmp", "half");

    const CliRun r = cli({"batch", "--", "op", "grey", in, out});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("done 2, skipped 1, failed 0"));
    EXPECT_EQ(bytesOf(out + "/p000.jpg"), QByteArray("kept as it is"));
    EXPECT_TRUE(platform::readPicture(out + "/p001.png").ok());
}

TEST(CliBatch, TwoInputsForOneOutputNameFailTheSecond)
{
    const QString root = testsupport::scratchDir(QStringLiteral("cli-batch-clash"));
    const QString in = root + "/in", out = root + "/out";
    QDir().mkpath(in);
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(20, 20, 1), in + "/a.jpg"), QString());
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(20, 20, 2), in + "/a.png"), QString());

    const CliRun r = cli({"batch", "--format", "bmp", "--", "convert", in, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("done 1, skipped 0, failed 1"));
    ASSERT_EQ(errorLines(r).size(), 1);
    EXPECT_TRUE(errorLines(r)[0].contains(QStringLiteral("a.bmp"))) << r.err.toStdString();
    EXPECT_EQ(platform::readPicture(out + "/a.bmp").image.pixel(0, 0),
              platform::readPicture(in + "/a.jpg").image.pixel(0, 0));
}

TEST(CliBatch, WrongCallsAreRefusedBeforeAnyWork)
{
    const QString root = testsupport::scratchDir(QStringLiteral("cli-batch-usage"));
    const QString in = root + "/in", out = root + "/out";
    QDir().mkpath(in);
    makePhotos(in, 2);
    struct Case {
        QStringList args;
        const char *said;
    } cases[] = {
        {{"batch", "--", "op", "grey", in, in}, "must not be the input folder"},
        {{"batch", "--", "no-such-command", in, out}, "unknown command for batch: no-such-command"},
        {{"batch", "--", "batch", "op", "grey", in, out}, "unknown command for batch: batch"},
        {{"batch", "--format", "xyz", "--", "convert", in, out}, "--format xyz"},
        {{"batch", "--jobs", "0", "--", "convert", in, out}, "--jobs must be"},
        {{"batch", "--memory", "1", "--", "convert", in, out}, "--memory must be"},
        {{"batch", "--", "convert", root + "/missing", out}, "is not a folder"},
        {{"batch", "--", "convert", in}, "usage: kadrion-cli batch"},
        {{"batch", "--fast", "--", "convert", in, out}, "unknown option --fast"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.said))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out + "/p000.jpg"));
    }
}

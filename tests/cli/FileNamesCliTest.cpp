// The command line with file names that are not UTF-8 and with paths that are not files.
#include "platform/codec/PictureIO.h"
#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::fileNameFromBytes;

namespace {

// "Мама" in Windows-1251.
const QByteArray kOldName("\xCC\xE0\xEC\xE0");

struct ShellRun {
    int code = -1; // -1: crashed or still running after the timeout
    QString out, err;
};

// Runs `script` in bash inside `dir`, with $C the command-line program and $N the old name's
// bytes: the names reach the program as bytes, as from a terminal.
ShellRun shell(const QString &dir, const QString &script, int timeoutMs = 60000)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("C=\"$1\"; N=$(printf '\\314\\340\\354\\340'); ") + script,
             QStringLiteral("-"), testsupport::binDir() + QStringLiteral("/kadrion-cli")});
    ShellRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = fileNameFromBytes(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString oldName(const QString &dir, const char *rest)
{
    return dir + QLatin1Char('/') + fileNameFromBytes(kOldName + rest);
}

bool isFile(const QString &path)
{
    return platform::pathKind(path) == platform::PathKind::Regular;
}

} // namespace

TEST(CliFileNames, ANameInAnOldEncodingGoesThroughEveryCommand)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-old-names"));
    const QImage photo = testsupport::samplePhoto(24, 16);
    platform::WriteOptions tagged;
    tagged.software = QStringLiteral("Старый архив");
    ASSERT_EQ(platform::writePicture(photo, oldName(dir, ".jpg"), tagged), QString());
    QDir().mkpath(dir + "/in");
    ASSERT_EQ(platform::writePicture(photo, oldName(dir + "/in", ".jpg")), QString());
    ASSERT_EQ(platform::writePicture(photo, dir + "/in/plain.jpg"), QString());
    QDir().mkpath(dir + "/templates");
    ASSERT_EQ(platform::writePicture(photo, oldName(dir + "/templates", ".png")), QString());
    ASSERT_EQ(platform::writePicture(photo, dir + "/templates/plain.png"), QString());
    QDir().mkpath(dir + "/twelve");
    for (int month = 1; month <= 12; ++month)
        ASSERT_EQ(platform::writePicture(
                      photo, oldName(dir + "/twelve", QString::asprintf("%02d.jpg", month).toLatin1().constData())),
                  QString());

    struct Case {
        const char *script;
        const char *said; // a part of stdout
        QStringList made; // files it must have written
    };
    const Case cases[] = {
        {"\"$C\" info \"$N.jpg\"", "width=24 height=16 format=jpeg software=Старый архив", {}},
        // The copy carries the source's metadata, read by its name too.
        {"\"$C\" convert \"$N.jpg\" \"$N-copy.jpg\" && \"$C\" info \"$N-copy.jpg\"",
         "software=Старый архив",
         {oldName(dir, "-copy.jpg")}},
        {"\"$C\" convert \"$N.jpg\" \"$N.png\"", "", {oldName(dir, ".png")}},
        {"\"$C\" convert \"$N.png\" \"$N.bmp\"", "", {oldName(dir, ".bmp")}},
        {"\"$C\" op grey \"$N.jpg\" \"$N-grey.jpg\"", "", {oldName(dir, "-grey.jpg")}},
        {"\"$C\" batch -- convert in out",
         "done 2, skipped 0, failed 0",
         {oldName(dir + "/out", ".jpg"), dir + "/out/plain.jpg"}},
        {"\"$C\" batch --processes --format png -- op grey in out-png",
         "done 2, skipped 0, failed 0",
         {oldName(dir + "/out-png", ".png"), dir + "/out-png/plain.png"}},
        {"\"$C\" import --kind decorations --group Old --root catalogue templates",
         "",
         {oldName(dir + "/catalogue/Decor/Old", ".png"), dir + "/catalogue/Decor/Old/plain.png"}},
        {"\"$C\" calendar-set --year 2027 --style 8 --width 240 --height 360 --dpi 50 --photos twelve --out set.pdf",
         "",
         {dir + "/set.pdf"}},
    };
    for (const Case &c : cases) {
        const ShellRun r = shell(dir, QString::fromUtf8(c.script));
        EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.said))) << c.script << "\n" << r.out.toStdString();
        for (const QString &path : c.made)
            EXPECT_TRUE(isFile(path)) << c.script << ": " << platform::shownFileName(path).toStdString();
    }
    EXPECT_EQ(platform::readPicture(oldName(dir + "/out", ".jpg")).image.size(), photo.size());

    // A name that is not there is named with its bytes shown, not as question marks.
    const ShellRun missing = shell(dir, QStringLiteral("\"$C\" info \"${N}x.jpg\""));
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("\\xCC\\xE0\\xEC\\xE0x.jpg"))) << missing.err.toStdString();
}

// A device, a FIFO with no writer or a folder where a file belongs: refused at once, never read.
// The timeout only keeps a program that hangs from hanging the test run.
TEST(CliFileNames, WhatIsNotAFileIsRefusedAtOnce)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-not-a-file"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/fifo.jpg").constData(), 0600), 0);
    QDir().mkpath(dir + "/folder.jpg");
    const char *scripts[] = {
        "\"$C\" info /dev/zero",
        "\"$C\" info fifo.jpg",
        "\"$C\" info folder.jpg",
        "\"$C\" convert fifo.jpg out.png",
        "\"$C\" convert /dev/zero out.jpg",
        "\"$C\" op grey fifo.jpg out.jpg",
        "\"$C\" calendar --kind month --year 2031 --month 5 --style 9 --width 60 --height 80 --events fifo.jpg"
        " --out out.png",
    };
    for (const char *script : scripts) {
        const ShellRun r = shell(dir, QString::fromUtf8(script), 10000);
        EXPECT_EQ(r.code, 1) << script << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(platform::kNotAFile)) << script << "\n" << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.png"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.jpg"));
}

TEST(CliFileNames, BatchSaysWhatItSkipsAndWhyItCannotStart)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-batch-entries"));
    QDir().mkpath(dir + "/in/sub.jpg");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(8, 8), dir + "/in/a.jpg"), QString());
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "/in/fifo.jpg").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir + "/in/loop2.jpg", dir + "/in/loop1.jpg"));
    ASSERT_TRUE(QFile::link(dir + "/in/loop1.jpg", dir + "/in/loop2.jpg"));

    const ShellRun r = shell(dir, QStringLiteral("\"$C\" batch -- convert in out"), 20000);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("done 1, skipped 4, failed 0"));
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{"in/fifo.jpg: пропущено — это не файл",
                                  "in/loop1.jpg: пропущено — слишком много символических ссылок в пути",
                                  "in/loop2.jpg: пропущено — слишком много символических ссылок в пути",
                                  "in/sub.jpg: пропущено — это папка"}));

    // An output folder that cannot be made: the cause, in Russian.
    const ShellRun blocked = shell(dir, QStringLiteral("\"$C\" batch -- convert in in/a.jpg/out"), 20000);
    EXPECT_EQ(blocked.code, 1);
    EXPECT_EQ(blocked.err.trimmed(), "Не удалось создать папку «in/a.jpg/out»: часть пути не является папкой");
}

// What a killed writer left beside its output: gone after the next good run, in a batch at its start
// even where the output itself is kept.
TEST(CliFileNames, AKilledWritersTemporaryGoesWithTheNextRun)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("cli-stale-temporary"));
    QDir().mkpath(dir + "/in");
    QDir().mkpath(dir + "/out");
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(16, 16), dir + "/in/a.jpg"), QString());
    ASSERT_EQ(platform::writePicture(testsupport::samplePhoto(16, 16), dir + "/out/a.jpg"), QString());
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const QString killed = QStringLiteral("/.a.png.kadrion-%1-0badf00d.tmp").arg(ended);
    const QString older = QStringLiteral("/.a.jpg.0badf00d.tmp");
    for (const QString &path : {dir + killed, dir + "/out" + killed, dir + "/out" + older}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
    }
    // The older form counts by its age: two minutes without a write.
    struct timeval aged[2];
    ::gettimeofday(&aged[0], nullptr);
    aged[0].tv_sec -= 120;
    aged[1] = aged[0];
    ASSERT_EQ(::utimes(QFile::encodeName(dir + "/out" + older).constData(), aged), 0);

    EXPECT_EQ(shell(dir, QStringLiteral("\"$C\" convert in/a.jpg a.png")).code, 0);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"a.png"});
    const ShellRun r = shell(dir, QStringLiteral("\"$C\" batch -- convert in out"));
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("done 0, skipped 1, failed 0"));
    EXPECT_EQ(QDir(dir + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{"a.jpg"});
}

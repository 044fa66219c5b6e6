// kadrion-cli calendar-set killed at any moment: the thirteen files (the PDF and
// the twelve pictures) are afterwards all the old set or all the new one.
#include "platform/codec/PictureIO.h"
#include "platform/files/SafeFileSet.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QList<QByteArray> readSet(const QStringList &files)
{
    QList<QByteArray> out;
    for (const QString &path : files) {
        QFile f(path);
        out << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return out;
}

void writeSet(const QStringList &files, const QList<QByteArray> &contents)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        QFile f(files[i]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents[i]);
    }
}

QStringList setFiles(const QString &dir)
{
    QStringList files{dir + QStringLiteral("/set.pdf")};
    for (int m = 1; m <= 12; ++m)
        files << dir + QStringLiteral("/2027-%1.png").arg(m, 2, 10, QLatin1Char('0'));
    return files;
}

} // namespace

TEST(CalendarSetKill, AKilledSetIsTheWholeOldOrTheWholeNewOne)
{
    if (!QFile::exists(testsupport::binDir() + QStringLiteral("/kadrion-cli")))
        GTEST_SKIP() << "kadrion-cli is not built";
    const QString root = testsupport::scratchDir(QStringLiteral("calendar-set-kill"));
    const QString photo = root + QStringLiteral("/photo.jpg");
    ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(640, 480), photo).isEmpty());
    auto args = [&](const QString &dir, const QStringList &title) {
        return QStringList{"calendar-set", "--year", "2027",           "--style",    "8",
                           "--width",      "600",    "--height",       "850",        "--photo",
                           photo,          "--out",  dir + "/set.pdf", "--pictures", dir}
               + title;
    };
    const QStringList oldTitle{"--title", "Старый"}, newTitle{"--title-year"};

    // The old set where the kills happen, and the new one made whole elsewhere for comparison.
    const QString dir = root + QStringLiteral("/set"), whole = root + QStringLiteral("/whole");
    QDir().mkpath(dir);
    QDir().mkpath(whole);
    ASSERT_EQ(testsupport::runProgram(QStringLiteral("kadrion-cli"), args(dir, oldTitle)).code, 0);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(testsupport::runProgram(QStringLiteral("kadrion-cli"), args(whole, newTitle)).code, 0);
    const qint64 runMs = clock.elapsed();
    const QStringList files = setFiles(dir);
    const QList<QByteArray> oldSet = readSet(files), newSet = readSet(setFiles(whole));
    ASSERT_NE(oldSet, newSet);
    const QString journal = platform::SafeFileSet::journalFor(files.first());

    // Kills spread from the start to past the usual end; the last run is not killed.
    constexpr int kRuns = 24;
    int olds = 0, news = 0;
    for (int run = 0; run <= kRuns; ++run) {
        writeSet(files, oldSet);
        QProcess p;
        p.start(testsupport::binDir() + QStringLiteral("/kadrion-cli"), args(dir, newTitle));
        ASSERT_TRUE(p.waitForStarted());
        const qint64 delay = runMs * run / (kRuns - 4);
        if (run < kRuns && !p.waitForFinished(int(delay)))
            p.kill(); // SIGKILL
        if (p.state() != QProcess::NotRunning)
            ASSERT_TRUE(p.waitForFinished(120000));
        if (run == kRuns)
            EXPECT_EQ(p.exitCode(), 0);
        const std::string at = "killed after " + std::to_string(delay) + " ms";

        // Without a journal the files are final as they are. The next set for
        // these files first clears up (staged files) or finishes (a switch).
        auto whole = [&](const QList<QByteArray> &seen) { return seen == oldSet || seen == newSet; };
        if (!QFile::exists(journal))
            EXPECT_TRUE(whole(readSet(files))) << at;
        ASSERT_EQ(platform::SafeFileSet::finishInterrupted(journal), QString()) << at;
        const QList<QByteArray> seen = readSet(files);
        EXPECT_TRUE(whole(seen)) << at;
        olds += seen == oldSet;
        news += seen == newSet;
        EXPECT_EQ(QDir(dir).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).join(' ').toStdString(), "")
            << at;
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

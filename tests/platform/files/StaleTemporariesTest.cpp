#include "platform/files/StaleTemporaries.h"
#include "platform/files/SafeFile.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// A process id that no longer runs: a child that has ended and been reaped.
pid_t endedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

void makeFile(const QString &path, int ageSeconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half");
    f.close();
    if (ageSeconds > 0) {
        struct timeval tv[2];
        ::gettimeofday(&tv[0], nullptr);
        tv[0].tv_sec -= ageSeconds;
        tv[1] = tv[0];
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), tv), 0);
    }
}

QStringList hiddenFiles(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(StaleTemporaries, TheWritersNameIsRecognisable)
{
    const QString name = QFileInfo(temporaryNameFor(QStringLiteral("/tmp/out.jpg"))).fileName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.out\\.jpg\\.kadrion-%1-[0-9a-f]{8}\\.tmp$").arg(::getpid()))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
}

// What a killed writer left is cleared by the next write to the target; a live one's is kept.
TEST(StaleTemporaries, ALaterWriteRemovesOnlyWhatIsStale)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("stale-temporaries"));
    const QString ended = QString::number(endedProcess());
    const QString self = QString::number(::getpid());
    const QString parent = QString::number(::getppid()); // runs as long as this test does
    struct Case {
        QString name;
        int age; // seconds since it was last written
        bool removed;
    };
    const Case cases[] = {
        {".out.jpg.kadrion-" + ended + "-0badf00d.tmp", 0, true},    // its writer was killed
        {".out.jpg.kadrion-" + parent + "-0badf00d.tmp", 0, false},  // another writer at work
        {".out.jpg.kadrion-" + parent + "-1badf00d.tmp", 120, true}, // a writer silent for two minutes
        {".out.jpg.kadrion-" + self + "-2badf00d.tmp", 120, false},  // this process's own
        {".out.jpg.0badf00d.tmp", 0, false},                         // the older form: by age alone
        {".out.jpg.1badf00d.tmp", 120, true},
        {".other.jpg.kadrion-" + ended + "-0badf00d.tmp", 0, false}, // another target's
        {".out.jpg.kadrion-" + ended + "-0badf00d.tmp.keep", 0, false},
        {".out.jpg.kadrion-x-0badf00d.tmp", 120, false},
    };
    for (const Case &c : cases)
        makeFile(dir + QLatin1Char('/') + c.name, c.age);
    // Something of that name that is not a file stays too.
    ASSERT_TRUE(QDir().mkpath(dir + "/.out.jpg.kadrion-" + ended + "-3badf00d.tmp"));

    ASSERT_EQ(writeFileSafely(dir + QStringLiteral("/out.jpg"), QByteArray("good")), QString());
    const QStringList left = hiddenFiles(dir);
    for (const Case &c : cases)
        EXPECT_EQ(left.contains(c.name), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("out.jpg")));
    EXPECT_TRUE(left.contains(".out.jpg.kadrion-" + ended + "-3badf00d.tmp"));

    // A whole folder: the other target's goes too.
    EXPECT_EQ(removeStaleTemporariesIn(dir), 1);
    EXPECT_FALSE(hiddenFiles(dir).contains(".other.jpg.kadrion-" + ended + "-0badf00d.tmp"));
}

/*
 * Writes process numbers into a mark file and checks how StartMark judges them: a mark from an
 * ended process, or one that cannot be read, means a failed start, while its own or a living
 * process's does not.
 */
#include "shell/StartMark.h"

#include "tests/support/TestImages.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace shell;

namespace {

// The number of a process that has certainly ended.
qint64 endedProcess()
{
    // The child leaves through _exit, so it runs none of the test program's exit handlers. Without
    // waitpid it would stay a zombie, whose number still counts as an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void writeMark(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(StartMark, TellsAStartThatNeverShowedItsWindow)
{
    const QString path = testsupport::scratchDir(QStringLiteral("start-mark")) + QStringLiteral("/Start.pid");
    StartMark mark(path);
    EXPECT_FALSE(mark.earlierStartFailed()) << "no mark: a first start";

    ASSERT_TRUE(mark.set());
    EXPECT_FALSE(mark.earlierStartFailed()) << "its own mark";
    mark.clear();
    EXPECT_FALSE(QFile::exists(path));

    writeMark(path, QByteArray::number(endedProcess()));
    EXPECT_TRUE(mark.earlierStartFailed()) << "a start that was killed before its window showed";

    // The parent process is alive while the test runs and is not this process.
    writeMark(path, QByteArray::number(qint64(::getppid())));
    EXPECT_FALSE(mark.earlierStartFailed()) << "another window still starting";
    mark.clear();
    EXPECT_TRUE(QFile::exists(path)) << "another process's mark is left alone";

    writeMark(path, "garbage");
    EXPECT_TRUE(mark.earlierStartFailed());
}

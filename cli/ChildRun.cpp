/*
 * Starts a program with posix_spawn, gathers its stderr through a pipe and waits for it to end.
 * The parent closes its own write end right after the spawn, or the read loop would never see end
 * of file.
 */
#include "ChildRun.h"

#include "platform/files/FileNames.h"
#include "platform/files/SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace cli {

ChildResult runChildProgram(const QString &program, const QStringList &args)
{
    ChildResult r;
    std::vector<QByteArray> bytes{platform::fileNameToBytes(program)};
    for (const QString &a : args)
        bytes.push_back(platform::fileNameToBytes(a));
    std::vector<char *> argv;
    // The pointers lead into `bytes`, which must be complete before this loop and must outlive the
    // spawn.
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made by dup2 as
    // stderr stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        r.startError = platform::systemErrorText(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        r.startError = platform::systemErrorText(spawned);
        return r;
    }
    char buffer[4096];
    // Drained before waitpid, since a child blocked on a full pipe would never exit.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            r.err.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.crashed = !WIFEXITED(status);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace cli

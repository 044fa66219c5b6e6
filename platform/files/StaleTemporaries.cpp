#include "platform/files/StaleTemporaries.h"

#include "platform/files/FileNames.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr time_t kStaleAfterSeconds = 60;

// Group 1: the target's name; 2: the writer's process id (absent in the older form).
const QRegularExpression &temporaryPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\.(.+)\\.(?:kadrion-(\\d+)-)?[0-9a-f]{8}\\.tmp$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Removes `dir`/`name` when it is one of our temporaries and stale; `target` empty takes any target.
bool removeWhenStale(const QString &dir, const QString &name, const QString &target)
{
    const QRegularExpressionMatch m = temporaryPattern().match(name);
    if (!m.hasMatch() || (!target.isEmpty() && m.captured(1) != target))
        return false;
    const QByteArray path = fileNameToBytes(dir + QLatin1Char('/') + name);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    const bool old = std::time(nullptr) - st.st_mtime > kStaleAfterSeconds;
    bool stale = old;
    if (m.hasCaptured(2)) {
        const qint64 pid = m.captured(2).toLongLong();
        if (pid == ::getpid())
            return false;
        stale = old || !processRuns(pid);
    }
    return stale && ::unlink(path.constData()) == 0;
}

// Names only: every write looks here, so only the candidates are looked at closer.
int removeStale(const QString &dir, const QString &target)
{
    DIR *d = ::opendir(fileNameToBytes(dir).constData());
    if (!d)
        return 0;
    const QByteArray prefix = '.' + fileNameToBytes(target);
    int removed = 0;
    while (const dirent *e = ::readdir(d)) {
        // Most entries are the folder's other files: told apart without a copy of the name.
        if (std::strncmp(e->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QByteArray name(e->d_name);
        if (name.endsWith(".tmp") && removeWhenStale(dir, fileNameFromBytes(name), target))
            ++removed;
    }
    ::closedir(d);
    return removed;
}

} // namespace

QString temporaryNameFor(const QString &target)
{
    const QFileInfo t(absoluteFileName(target));
    return t.absolutePath() + QStringLiteral("/.") + t.fileName()
           + QStringLiteral(".kadrion-%1-%2.tmp")
                 .arg(::getpid())
                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

int removeStaleTemporaries(const QString &target)
{
    const QFileInfo t(absoluteFileName(target));
    return removeStale(t.absolutePath(), t.fileName());
}

int removeStaleTemporariesIn(const QString &dir)
{
    return removeStale(dir, QString());
}

} // namespace platform

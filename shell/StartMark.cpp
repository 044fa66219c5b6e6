#include "shell/StartMark.h"

#include "platform/files/SafeFile.h"
#include "platform/files/SettingsFile.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace shell {

namespace {

qint64 markedProcess(const QString &path)
{
    const std::optional<QByteArray> bytes = platform::readSettingsFile(path, 64);
    if (!bytes)
        return 0;
    bool ok = false;
    const qint64 pid = bytes->trimmed().toLongLong(&ok);
    return ok ? pid : -1; // -1: a mark that names nobody still counts
}

} // namespace

bool StartMark::earlierStartFailed() const
{
    const qint64 pid = markedProcess(m_path);
    if (pid == 0)
        return false;
    if (pid < 0)
        return true;
    return pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool StartMark::set()
{
    return platform::writeFileSafely(m_path, QByteArray::number(qint64(::getpid()))).isEmpty();
}

void StartMark::clear()
{
    if (markedProcess(m_path) == ::getpid())
        QFile::remove(m_path);
}

} // namespace shell

#include "platform/files/RegularFile.h"

#include "platform/files/FileNames.h"
#include "platform/files/SystemErrors.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString tooLarge(qint64 size)
{
    return QStringLiteral("файл слишком велик (%1 МБ)").arg(size >> 20);
}

// The descriptor of `path` opened for reading when it is a regular file within the limit, else -1 and the cause.
int openChecked(const QString &path, qint64 maxBytes, QString &cause)
{
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = ::open(fileNameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        cause = systemErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        cause = systemErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        cause = kNotAFile;
    } else if (st.st_size > maxBytes) {
        cause = tooLarge(st.st_size);
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

PathKind pathKind(const QString &path)
{
    struct stat st {};
    if (::stat(fileNameToBytes(path).constData(), &st) != 0)
        return PathKind::Missing;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::NotRegular;
}

bool isFolder(const QString &path)
{
    struct stat st {};
    return ::stat(fileNameToBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isSymbolicLink(const QString &path)
{
    struct stat st {};
    return ::lstat(fileNameToBytes(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString openRegularFile(QFile &file, const QString &path, qint64 maxBytes)
{
    QString cause;
    const int fd = openChecked(path, maxBytes, cause);
    if (fd < 0)
        return cause;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("файл не удалось открыть");
    }
    return {};
}

QByteArray readRegularFile(const QString &path, qint64 maxBytes, QString &error)
{
    error.clear();
    QFile file;
    if (QString cause = openRegularFile(file, path, maxBytes); !cause.isEmpty()) {
        error = cause;
        return {};
    }
    errno = 0;
    // Room for the size found, and one byte past the limit to tell a file that grew beyond it.
    QByteArray data = file.read(std::min(maxBytes, file.size()) + 1);
    if (file.error() != QFileDevice::NoError) {
        error = fileErrorText(file, errno);
        return {};
    }
    if (data.size() > maxBytes) {
        error = tooLarge(data.size());
        return {};
    }
    return data;
}

} // namespace platform

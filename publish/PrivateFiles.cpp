/*
 * Sets owner-only modes through POSIX calls on the path's byte form and reports failures as text.
 */
#include "PrivateFiles.h"

#include "platform/files/FileNames.h"
#include "platform/files/SafeFile.h"
#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace publish {

QString makePrivate(const QString &path)
{
    const QByteArray name = platform::fileNameToBytes(path);
    struct stat st {};
    QString cause;
    // lstat does not follow links, so a dangling link counts as present and chmod, which follows
    // it, reports the failure.
    if (::lstat(name.constData(), &st) != 0)
        cause = platform::writeNewFileSynced(path, {}, 0600);
    else if (::chmod(name.constData(), 0600) != 0)
        cause = platform::systemErrorText(errno);
    return cause.isEmpty() ? cause : platform::fileWriteFailure(path, cause);
}

QString makePrivateFolder(const QString &dir)
{
    if (!QDir().mkpath(dir))
        return QStringLiteral("папку \"%1\" не удалось создать").arg(QDir::toNativeSeparators(dir));
    // mkpath also succeeds for an existing folder, so its mode is reset on each call.
    if (::chmod(platform::fileNameToBytes(dir).constData(), 0700) != 0)
        return platform::systemErrorText(errno);
    return {};
}

bool readableByOthers(const QString &path)
{
    struct stat st {};
    // A failed stat gives false; mode 0640 gives true, 0600 false.
    return ::stat(platform::fileNameToBytes(path).constData(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

} // namespace publish

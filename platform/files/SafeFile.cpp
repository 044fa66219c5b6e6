#include "SafeFile.h"

#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<qint64> g_faultAfter{-1};

QString causeText(int err)
{
    return systemErrorText(err);
}

// Writes all of [data, data + size) or reports why not; a short write is retried
// and a write that makes no progress is a failure (a full disk can look like that).
bool writeAll(int fd, const char *data, qint64 size, qint64 &written, int &err)
{
    while (size > 0) {
        qint64 chunk = size;
        const qint64 limit = g_faultAfter.load();
        if (limit >= 0) {
            if (written >= limit) {
                err = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, limit - written);
        }
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(chunk, 1 << 26)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        written += n;
    }
    return true;
}

// Starts the disk writing the bytes written since `started` once a few megabytes
// have piled up, so that the sync before the rename has little left to wait for.
// Only a hint: a file system without it simply syncs it all at the end.
void startWriteback(int fd, qint64 written, qint64 &started)
{
    constexpr qint64 kWritebackStep = qint64(8) << 20;
    if (written - started < kWritebackStep)
        return;
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, started, written - started, SYNC_FILE_RANGE_WRITE);
#endif
    started = written;
}

// Syncs (when `sync`) and closes `fd` after a write that went `ok`; a failure's errno lands in `err`.
bool syncAndClose(int fd, bool ok, int &err, bool sync = true)
{
    if (ok && sync && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    return ok;
}

} // namespace

void setWriteFaultAfterBytes(qint64 bytes)
{
    g_faultAfter.store(bytes);
}

QString fileWriteFailure(const QString &path, const QString &cause)
{
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(shownFileName(path), cause);
}

QString temporaryPathBeside(const QString &target)
{
    return temporaryNameFor(target);
}

QString resolveWriteTarget(const QString &path, QString &resolved)
{
    QFileInfo target(absoluteFileName(path));
    // Write through a symbolic link to the file it names, keeping the link.
    const QByteArray name = fileNameToBytes(target.absoluteFilePath());
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        QByteArray link(qsizetype(PATH_MAX), '\0');
        const ssize_t n = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (n > 0)
            target = QFileInfo(target.absoluteDir(), fileNameFromBytes(link.left(n)));
    }
    resolved = target.absoluteFilePath();
    if (isFolder(resolved))
        return fileWriteFailure(path, QStringLiteral("это папка"));
    const QString dir = QFileInfo(resolved).absolutePath();
    if (!isFolder(dir))
        return fileWriteFailure(path, QStringLiteral("папка \"%1\" не существует").arg(shownFileName(dir)));
    return {};
}

QString writeNewFileSynced(const QString &path, const QByteArray &data, unsigned mode)
{
    const QByteArray name = fileNameToBytes(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd < 0)
        return causeText(errno);
    qint64 written = 0;
    int err = 0;
    bool ok = writeAll(fd, data.constData(), data.size(), written, err);
    ok = syncAndClose(fd, ok, err);
    if (!ok) {
        ::unlink(name.constData());
        return causeText(err);
    }
    return {};
}

QString syncFolder(const QString &dir)
{
    const int fd = ::open(fileNameToBytes(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return causeText(errno);
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a folder
    const int err = errno;
    ::close(fd);
    return ok ? QString() : causeText(err);
}

QString writeFileSafely(const QString &path, const std::function<bool(const ChunkSink &, QString &)> &produce)
{
    QString finalPath;
    if (const QString err = resolveWriteTarget(path, finalPath); !err.isEmpty())
        return err;
    removeStaleTemporaries(finalPath);

    mode_t mode = 0666;
    struct stat st {};
    const QByteArray finalName = fileNameToBytes(finalPath);
    const bool existed = ::stat(finalName.constData(), &st) == 0;
    if (existed)
        mode = st.st_mode & 07777;
    // The sync before the rename keeps a power cut from leaving an empty file where a good
    // one was. A new name has nothing to lose that way: its data reaches the disk in the
    // kernel's own time, and a large result does not wait for it.
    const bool replacing = existed && st.st_size > 0;

    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        tempName = fileNameToBytes(temporaryPathBeside(finalPath));
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : mode);
        if (fd < 0 && errno != EEXIST)
            return fileWriteFailure(path, causeText(errno));
    }
    if (fd < 0)
        return fileWriteFailure(path, causeText(EEXIST));

    qint64 written = 0, writebackStarted = 0;
    int err = 0;
    QString produceError;
    const ChunkSink sink = [&](const char *data, qint64 size) {
        if (err != 0 || !writeAll(fd, data, size, written, err))
            return false;
        if (replacing)
            startWriteback(fd, written, writebackStarted);
        return true;
    };
    bool ok = produce(sink, produceError) && err == 0;
    if (ok && existed && ::fchmod(fd, mode) != 0) {
        // Keeping the old permissions is a courtesy; a file system without modes is fine.
    }
    ok = syncAndClose(fd, ok, err, replacing);
    if (ok && ::rename(tempName.constData(), finalName.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tempName.constData());
        if (err == 0 && produceError.isEmpty())
            produceError = QStringLiteral("запись прервана");
        return fileWriteFailure(path, err != 0 ? causeText(err) : produceError);
    }
    return {};
}

QString writeFileSafely(const QString &path, const QByteArray &data)
{
    return writeFileSafely(path, [&](const ChunkSink &sink, QString &) { return sink(data.constData(), data.size()); });
}

} // namespace platform

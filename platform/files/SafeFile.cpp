#include "SafeFile.h"

#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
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

QString failure(const QString &path, const QString &cause)
{
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), cause);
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

} // namespace

void setWriteFaultAfterBytes(qint64 bytes)
{
    g_faultAfter.store(bytes);
}

QString writeFileSafely(const QString &path, const std::function<bool(const ChunkSink &, QString &)> &produce)
{
    QFileInfo target(path);
    // Write through a symbolic link to the file it names, keeping the link.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    const QString finalPath = target.absoluteFilePath();
    if (target.isDir())
        return failure(path, QStringLiteral("это папка"));
    const QString dir = target.absolutePath();
    if (!QFileInfo(dir).isDir())
        return failure(path, QStringLiteral("папка \"%1\" не существует").arg(QDir::toNativeSeparators(dir)));

    mode_t mode = 0666;
    struct stat st {};
    const QByteArray finalName = QFile::encodeName(finalPath);
    const bool existed = ::stat(finalName.constData(), &st) == 0;
    if (existed)
        mode = st.st_mode & 07777;

    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        tempName = QFile::encodeName(
            dir + QStringLiteral("/.") + target.fileName()
            + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : mode);
        if (fd < 0 && errno != EEXIST)
            return failure(path, causeText(errno));
    }
    if (fd < 0)
        return failure(path, causeText(EEXIST));

    qint64 written = 0;
    int err = 0;
    QString produceError;
    const ChunkSink sink = [&](const char *data, qint64 size) {
        return err == 0 && writeAll(fd, data, size, written, err);
    };
    bool ok = produce(sink, produceError) && err == 0;
    if (ok && existed && ::fchmod(fd, mode) != 0) {
        // Keeping the old permissions is a courtesy; a file system without modes is fine.
    }
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(tempName.constData(), finalName.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tempName.constData());
        if (err == 0 && produceError.isEmpty())
            produceError = QStringLiteral("запись прервана");
        return failure(path, err != 0 ? causeText(err) : produceError);
    }
    return {};
}

QString writeFileSafely(const QString &path, const QByteArray &data)
{
    return writeFileSafely(path, [&](const ChunkSink &sink, QString &) { return sink(data.constData(), data.size()); });
}

} // namespace platform

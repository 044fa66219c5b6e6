/*
 * Transfers blocks of bytes between memory and fixed offsets of an open file, and opens a
 * temporary file whose name is removed at once.
 */
#include "RowFiles.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <cstdlib>
#include <unistd.h>

namespace platform::raster {

namespace {
constexpr qint64 kSpareRoom = qint64(256) << 20; // left free in the folder for everyone else
} // namespace

bool readFileAt(int fd, uchar *data, qint64 size, qint64 offset)
{
    for (qint64 done = 0; done < size;) {
        // One pread may return fewer bytes than asked, so the loop resumes at `done`.
        const ssize_t n = ::pread(fd, data + done, size_t(size - done), off_t(offset + done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool writeFileAt(int fd, const uchar *data, qint64 size, qint64 offset)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

UnnamedFile::UnnamedFile(qint64 size)
{
    if (QStorageInfo(QDir::tempPath()).bytesAvailable() < size + kSpareRoom)
        return;
    QByteArray name = QFile::encodeName(QDir::tempPath()) + "/kadrion-rows-XXXXXX";
    m_fd = ::mkstemp(name.data());
    // The open descriptor keeps the storage alive without a name; the system frees it at the last
    // close.
    if (m_fd >= 0)
        ::unlink(name.constData());
}

UnnamedFile::~UnnamedFile()
{
    close();
}

void UnnamedFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting to -1 lets the destructor run after an explicit close().
    m_fd = -1;
}

} // namespace platform::raster

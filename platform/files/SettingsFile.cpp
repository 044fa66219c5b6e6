#include "SettingsFile.h"
#include "platform/files/FileNames.h"

#include <QFile>
#include <QLoggingCategory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(settingsLog, "kadrion.settings", QtWarningMsg)

} // namespace

void logSettingsProblem(const QString &text)
{
    qCWarning(settingsLog).noquote() << text;
}

std::optional<QByteArray> readSettingsFile(const QString &path, qint64 maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(fileNameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        logSettingsProblem(QStringLiteral("%1 пропущен: это не обычный файл").arg(shownFileName(path)));
        return std::nullopt;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return f.read(maxBytes);
}

} // namespace platform

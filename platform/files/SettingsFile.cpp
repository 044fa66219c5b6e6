#include "SettingsFile.h"
#include "platform/files/FileNames.h"

#include <QFile>
#include <QLoggingCategory>

#include <limits>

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
    // Any size opens: a settings file larger than the limit is read up to it.
    QFile f;
    const QString cause = openRegularFile(f, path, std::numeric_limits<qint64>::max());
    if (cause == kNotAFile)
        logSettingsProblem(QStringLiteral("%1 пропущен: это не обычный файл").arg(shownFileName(path)));
    if (!cause.isEmpty())
        return std::nullopt;
    return f.read(maxBytes);
}

} // namespace platform

#pragma once
// Reading the program's own small files (Conf.ini, Recent.lst, lists) so that
// none of them can stop a start: a FIFO would block, a device never ends, and a
// folder is no text. Such an entry is treated as absent, with a warning in the
// "kadrion.settings" log category.
#include "platform/files/RegularFile.h" // PathKind, pathKind

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The first `maxBytes` of a regular file; nullopt when it is missing, unreadable or
// not a regular file (the last is logged). The open never waits on a FIFO.
std::optional<QByteArray> readSettingsFile(const QString &path, qint64 maxBytes);

// Logs one line about a settings file or entry that was set aside.
void logSettingsProblem(const QString &text);

} // namespace platform

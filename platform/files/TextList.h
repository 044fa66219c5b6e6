#pragma once
// Plain text lists (Recent.lst): one entry a line, lines ended by CR LF,
// read whole and written whole (SafeFile). Lines that are not valid UTF-8 are
// taken as Windows-1251; LF-only and CR-only line ends are accepted on read.
#include <QString>
#include <QStringList>

namespace platform {

// Missing or unreadable file: empty list. `maxLines` caps what is kept.
QStringList readTextList(const QString &path, int maxLines = 100000);
QStringList textListFromBytes(const QByteArray &bytes, int maxLines = 100000);
// Empty string on success, else the error message.
QString writeTextList(const QString &path, const QStringList &lines);

// Decodes 8-bit text: UTF-8 when valid, else Windows-1251.
QString decodeText(const QByteArray &bytes);

} // namespace platform

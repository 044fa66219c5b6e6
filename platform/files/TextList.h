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

// Lists of file names (Recent.lst): each line keeps the bytes of its name (FileNames.h)
// rather than being read as text, so a name in any encoding opens again. Only a regular
// file is read; anything else gives an empty list.
QStringList readPathList(const QString &path, int maxLines);
QString writePathList(const QString &path, const QStringList &names);

// Decodes 8-bit text: UTF-8 when valid, else Windows-1251.
QString decodeText(const QByteArray &bytes);

} // namespace platform

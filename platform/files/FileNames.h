#pragma once
// File names as the file system stores them: bytes, not text.
// Linux names are any bytes but '/' and NUL; Qt decodes them as UTF-8 and turns
// every byte that is not UTF-8 into U+FFFD, so a name from an old archive (e.g.
// Windows-1251 "\xCC\xE0\xEC\xE0.jpg") cannot be opened again by the name Qt gives.
// Here each such byte becomes the lone surrogate U+DC00 + byte (U+DC80..U+DCFF) instead;
// valid UTF-8 never decodes to a lone surrogate, so the mapping is one-to-one and
// fileNameToBytes(fileNameFromBytes(b)) == b for every b. Names that are UTF-8
// come out exactly as Qt gives them.
// A name carrying such bytes must reach the system through fileNameToBytes (or the
// helpers in RegularFile.h / FolderEntries.h): Qt's own file classes would encode it
// as U+FFFD again. Pure string functions (QFileInfo::fileName, suffix, …) are fine.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Bytes of a file name (argv, a folder entry, a line of a list) to the program's text.
QString fileNameFromBytes(const QByteArray &bytes);
QString fileNameFromBytes(const char *bytes);
// The exact bytes back; for ordinary text the same as toUtf8().
QByteArray fileNameToBytes(const QString &name);
// QFileInfo::absoluteFilePath for any name: Qt's own form gives U+FFFD for a relative one.
QString absoluteFileName(const QString &name);
// For messages: native separators, and each byte that is not UTF-8 as "\xCC".
QString shownFileName(const QString &name);
// True when the name holds bytes that are not UTF-8.
bool hasForeignBytes(const QString &name);

// The command line's arguments after the program name, byte-preserving.
QStringList argumentsFromBytes(int argc, const char *const *argv);

} // namespace platform

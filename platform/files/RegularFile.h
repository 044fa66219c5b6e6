#pragma once
// Reading only what is a regular file, and only as much as a limit allows.
// A device (/dev/zero), a FIFO or a folder named where a file is expected is
// refused at once with kNotAFile: it is opened without blocking and checked with
// fstat on the open descriptor, so a FIFO with no writer never hangs the reader
// and the check and the read concern the same file. The size is checked before
// anything is read. Names go to the system through fileNameToBytes.
#include <QByteArray>
#include <QString>

class QFile;

namespace platform {

inline const QString kNotAFile = QStringLiteral("это не файл");

// Enough for any text file the program reads (lists, calendars of dates).
constexpr qint64 kLargestTextFile = qint64(1) << 30;

enum class PathKind { Missing, Regular, NotRegular }; // NotRegular: folder, device, FIFO, socket
// What is at `path`, following symbolic links, without opening it; a broken link or a loop is Missing.
PathKind pathKind(const QString &path);
// True when `path` is a folder or a link to one.
bool isFolder(const QString &path);

// True when `path` itself is a symbolic link (whatever it leads to).
bool isSymbolicLink(const QString &path);

// Opens `path` read-only into `file` when it is a regular file of at most `maxBytes`.
// Empty on success, else the cause in Russian (kNotAFile, "файл слишком велик (N МБ)",
// or the system's cause); `file` is then left closed. The file, opened from its descriptor,
// has no fileName(); "/proc/self/fd/N" (N: file.handle()) names it while it is open.
QString openRegularFile(QFile &file, const QString &path, qint64 maxBytes);

// The whole of a regular file of at most `maxBytes`; on failure empty with `error` set to the cause.
QByteArray readRegularFile(const QString &path, qint64 maxBytes, QString &error);

} // namespace platform

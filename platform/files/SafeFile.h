#pragma once
// Writing files without ever destroying what was there.
// The data goes into a temporary file in the target's folder; every write's
// result is checked (a short write counts as a failure), the file is flushed
// to disk when it replaces one with contents, and only then renamed over the
// target. On any failure the target is left byte-identical and the temporary
// file is removed.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// Returns an empty string on success, else a message naming the file and the cause.
QString writeFileSafely(const QString &path, const QByteArray &data);

// Streaming form for large outputs: `produce` is called with a sink that it
// calls for every chunk; a sink returning false means the write failed and
// `produce` should stop. `produce` returns false (with an error text) to cancel.
using ChunkSink = std::function<bool(const char *data, qint64 size)>;
QString writeFileSafely(const QString &path, const std::function<bool(const ChunkSink &, QString &error)> &produce);

// The pieces for writing several files as one (SafeFileSet).
// "Не удалось записать файл "PATH": CAUSE".
QString fileWriteFailure(const QString &path, const QString &cause);
// Where `path` really writes (a symbolic link's file), or an error naming `path` when its
// folder is missing or it is a folder itself.
QString resolveWriteTarget(const QString &path, QString &resolved);
// A fresh hidden name in the target's folder (StaleTemporaries.h).
QString temporaryPathBeside(const QString &target);
// Creates `path` (it must not exist) with the permission bits `mode`, writes `data` and
// syncs it to disk; on failure removes it. Returns the cause, or empty on success.
QString writeNewFileSynced(const QString &path, const QByteArray &data, unsigned mode);
// Syncs a folder, so that renames and removals in it survive a power cut; returns the cause or empty.
QString syncFolder(const QString &dir);

// For tests: when set, the writer fails after this many bytes as a full disk would.
// Negative (the default) disables the fault.
void setWriteFaultAfterBytes(qint64 bytes);

} // namespace platform

#pragma once
// Writing files without ever destroying what was there.
// The data goes into a temporary file in the target's folder; every write's
// result is checked (a short write counts as a failure), the file is flushed
// to disk, and only then renamed over the target. On any failure the target is
// left byte-identical and the temporary file is removed.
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

// For tests: when set, the writer fails after this many bytes as a full disk would.
// Negative (the default) disables the fault.
void setWriteFaultAfterBytes(qint64 bytes);

} // namespace platform

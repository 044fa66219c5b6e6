#pragma once
// Russian texts for the causes the system reports when a file cannot be read or
// written. The system's own (English) text goes to the "kadrion.files" log
// category (info level, off unless QT_LOGGING_RULES turns it on).
#include <QString>

class QFileDevice;

namespace platform {

// The cause for an errno value: "файловая система доступна только для чтения", …
// An unknown value gives the system's text.
QString systemErrorText(int err);

// The cause for a failed QFile operation, from the errno it left behind when
// there is one, else from Qt's error kind.
QString fileErrorText(const QFileDevice &file, int savedErrno);

} // namespace platform

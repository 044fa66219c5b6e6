#pragma once
// Files and folders for the user alone: the uploaded copies, the history and a
// settings file that holds secrets. The safe writer keeps an existing file's
// mode, so a file made 0600 before its first write stays 0600 from then on.
#include <QString>

namespace publish {

// Creates `path` empty with mode 0600 when it is missing, else sets its mode to 0600.
// Empty on success, else a Russian message naming the file.
QString makePrivate(const QString &path);
// Creates the folder (and its parents) when missing and sets its mode to 0700.
QString makePrivateFolder(const QString &dir);
// True when the group or others may read the file.
bool readableByOthers(const QString &path);

} // namespace publish

#pragma once
// The entries of a folder with the names the file system gives (FileNames.h), each
// with what it is, so that callers can say why an entry is not read instead of
// leaving it out silently. Not recursive; "." and ".." are left out, hidden names kept.
#include <QString>
#include <vector>

namespace platform {

enum class EntryKind {
    Regular,    // a file, or a link to one
    Folder,     // a folder, or a link to one
    Other,      // device, FIFO, socket
    BrokenLink, // a symbolic link to nothing
    LinkLoop,   // symbolic links that lead in a circle
};

struct FolderEntry {
    QString name; // the name alone
    EntryKind kind = EntryKind::Regular;
};

// Sorted by name (QString order, letter case as `cs` says). Empty with `error` set when the folder cannot be read.
std::vector<FolderEntry> folderEntries(const QString &dir, QString *error = nullptr,
                                       Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Creates `dir` and the folders above it that are missing. Empty on success, else the cause.
QString makeFolderPath(const QString &dir);
// True when both names lead to the same existing folder or file.
bool isSameFile(const QString &a, const QString &b);

// Why an entry that is not a file is left: "это папка", "это не файл", …
QString entrySkipReason(EntryKind kind);

} // namespace platform

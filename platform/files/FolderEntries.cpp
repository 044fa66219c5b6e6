/*
 * Lists a folder with the kind of each entry, creates folder paths and compares files, calling the
 * POSIX functions directly so that names keep their exact bytes. Listing and creating report a
 * failure as text from systemErrorText, and an empty text means success; entrySkipReason likewise
 * gives an empty text for a regular file.
 */
#include "platform/files/FolderEntries.h"

#include "platform/files/FileNames.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SystemErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {

struct DirCloser {
    void operator()(DIR *d) const { ::closedir(d); }
};

EntryKind kindOf(int dirFd, const char *name)
{
    struct stat st {};
    // With flags 0 the call follows symbolic links, so a link to a file counts as Regular.
    if (::fstatat(dirFd, name, &st, 0) == 0) {
        if (S_ISREG(st.st_mode))
            return EntryKind::Regular;
        return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
    }
    return errno == ELOOP ? EntryKind::LinkLoop : EntryKind::BrokenLink;
}

} // namespace

std::vector<FolderEntry> folderEntries(const QString &dir, QString *error, Qt::CaseSensitivity cs)
{
    std::vector<FolderEntry> out;
    const std::unique_ptr<DIR, DirCloser> d(::opendir(fileNameToBytes(dir).constData()));
    if (!d) {
        if (error)
            *error = systemErrorText(errno);
        return out;
    }
    // The descriptor belongs to d and is closed with it, so it must not be closed separately.
    const int fd = ::dirfd(d.get());
    while (const dirent *e = ::readdir(d.get())) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        out.push_back({fileNameFromBytes(e->d_name), kindOf(fd, e->d_name)});
    }
    std::sort(out.begin(), out.end(),
              [cs](const FolderEntry &a, const FolderEntry &b) { return a.name.compare(b.name, cs) < 0; });
    if (error)
        error->clear();
    return out;
}

QString makeFolderPath(const QString &dir)
{
    QByteArray path = fileNameToBytes(dir);
    // Without this, a/b/ would have a/b as its parent below; a lone slash is kept.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? QString() : systemErrorText(ENOTDIR);
    // Parents are made first: for /a/b/c the recursion goes up to /a at most, whose only slash is
    // at 0.
    if (const qsizetype slash = path.lastIndexOf('/'); slash > 0)
        if (const QString cause = makeFolderPath(fileNameFromBytes(path.left(slash))); !cause.isEmpty())
            return cause;
    // EEXIST is accepted because another process may have made the folder since the stat.
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        return systemErrorText(errno);
    return {};
}

bool isSameFile(const QString &a, const QString &b)
{
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file, so hard and symbolic links to it match; if either
    // stat fails the answer is false.
    return ::stat(fileNameToBytes(a).constData(), &sa) == 0 && ::stat(fileNameToBytes(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString entrySkipReason(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Regular:
        return {};
    case EntryKind::Folder:
        return QStringLiteral("это папка");
    case EntryKind::Other:
        return kNotAFile;
    case EntryKind::BrokenLink:
        return QStringLiteral("ссылка ведёт к несуществующему файлу");
    case EntryKind::LinkLoop:
        return systemErrorText(ELOOP);
    }
    return {};
}

} // namespace platform

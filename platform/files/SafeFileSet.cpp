/*
 * Replaces a group of files in two phases, with a journal on disk saying which phase was reached.
 * The calls go begin(), write() for each index, then commit(); the destructor discards a set that
 * began but did not reach its renames. Names, targets, temporary paths, modes and written flags
 * are parallel lists sharing one index. begin() first runs finishInterrupted(), which reads the
 * journal an earlier set left and removes its staged files or completes its renames.
 */
#include "SafeFileSet.h"

#include "platform/files/FileNames.h"
#include "platform/files/SafeFile.h"
#include "platform/files/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// These strings stay on disk between runs and are compared exactly; after a change, begin() would
// refuse a journal left by an earlier run.
constexpr char kJournalHeader[] = "kadrion-file-set";
constexpr char kStaging[] = "staging";
constexpr char kSwitching[] = "switching";

QString realWrite(const QString &temp, const QByteArray &data, unsigned mode)
{
    return writeNewFileSynced(temp, data, mode);
}

// Replaces an existing target in one step, but works only within one file system, which is why
// each temporary file lies beside its target.
QString realRename(const QString &from, const QString &to)
{
    if (::rename(fileNameToBytes(from).constData(), fileNameToBytes(to).constData()) != 0)
        return systemErrorText(errno);
    return {};
}

// The result is ignored because the file may well not exist, as with a temporary file that was
// planned but not yet written.
void removeFile(const QString &path)
{
    ::unlink(fileNameToBytes(path).constData());
}

QString syncFoldersOf(const QStringList &files)
{
    // Each folder is synced once, however many of the files lie in it.
    QSet<QString> done;
    for (const QString &f : files) {
        const QString dir = QFileInfo(f).absolutePath();
        if (done.contains(dir))
            continue;
        done.insert(dir);
        if (const QString err = syncFolder(dir); !err.isEmpty())
            return fileWriteFailure(f, err);
    }
    return {};
}

QString journalTemp(const QString &journal)
{
    return journal + QStringLiteral(".tmp");
}

// temps[i] belongs to targets[i]; readJournal appends to both lists together, so they stay equally
// long.
struct Journal {
    QByteArray state;
    QStringList temps, targets;
};

// One pair a line, each path percent-encoded so that any file name survives.
bool readJournal(const QString &path, Journal &j)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    if (lines.size() < 2 || lines[0] != kJournalHeader)
        return false;
    j.state = lines[1];
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        // A space can only be the separator, since one inside a path is stored as %20. Any other
        // number of parts makes the whole journal unreadable.
        const QList<QByteArray> pair = lines[i].split(' ');
        if (pair.size() != 2)
            return false;
        j.temps << QString::fromUtf8(QByteArray::fromPercentEncoding(pair[0]));
        j.targets << QString::fromUtf8(QByteArray::fromPercentEncoding(pair[1]));
    }
    // Unknown states are refused here, so finishInterrupted can take whatever is not staging as
    // switching.
    return j.state == kStaging || j.state == kSwitching;
}

} // namespace

SafeFileSet::SafeFileSet(const QStringList &targets, Io io)
    : m_names(targets), m_journal(targets.isEmpty() ? QString() : journalFor(targets.first())), m_io(std::move(io))
{
    if (!m_io.write)
        m_io.write = realWrite;
    if (!m_io.rename)
        m_io.rename = realRename;
}

SafeFileSet::~SafeFileSet()
{
    discard();
}

QString SafeFileSet::journalFor(const QString &firstTarget)
{
    const QFileInfo f(firstTarget);
    // "/out/p1.tif" gives "/out/.p1.tif.kadrion-set". The name comes from the target as given,
    // before links are followed, so a later set finds it from the same first name.
    return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".kadrion-set");
}

QString SafeFileSet::begin()
{
    if (m_names.isEmpty())
        return QStringLiteral("Не задано, какие файлы записать");
    // Must come before the loop below: finishing an old switch may replace the very targets whose
    // permissions are recorded there.
    if (const QString err = finishInterrupted(m_journal); !err.isEmpty())
        return err;
    for (const QString &name : m_names) {
        QString target;
        if (const QString err = resolveWriteTarget(name, target); !err.isEmpty())
            return err;
        struct stat st {};
        // A replaced file keeps its permissions; a new one gets the usual ones.
        m_modes.push_back(::stat(fileNameToBytes(target).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0666u);
        m_targets << target;
        m_temps << temporaryPathBeside(target);
    }
    // One char per file, not packed bits, so that threads writing different indexes never touch
    // the same byte.
    m_written.assign(size_t(m_names.size()), 0);
    // The journal goes to disk before any temporary file exists, so a kill during write() leaves a
    // list of what to remove.
    if (const QString err = writeJournal(kStaging); !err.isEmpty())
        return err;
    m_begun = true;
    return {};
}

QString SafeFileSet::write(int index, const QByteArray &data)
{
    if (!m_begun || m_done || index < 0 || index >= m_names.size())
        return fileWriteFailure(m_names.value(index), QStringLiteral("запись прервана"));
    const QString &temp = m_temps[index];
    // The real operation creates the file exclusively: a second write of the same index fails,
    // while one that failed removed its file and can be tried again.
    if (const QString cause = m_io.write(temp, data, m_modes[size_t(index)]); !cause.isEmpty())
        return fileWriteFailure(m_names[index], cause);
    ::chmod(fileNameToBytes(temp).constData(), mode_t(m_modes[size_t(index)])); // past the umask, as before
    m_written[size_t(index)] = 1;
    return {};
}

QString SafeFileSet::commit()
{
    for (size_t i = 0; i < m_written.size(); ++i)
        if (!m_begun || m_done || !m_written[i])
            return fileWriteFailure(m_names.value(qsizetype(i)), QStringLiteral("запись прервана"));
    // The temporary files' names must be on disk before the journal sends anyone to them.
    if (const QString err = syncFoldersOf(m_temps); !err.isEmpty())
        return err;
    if (const QString err = writeJournal(kSwitching); !err.isEmpty())
        return err;
    // From here on the set only goes forward: a failed rename leaves the journal for the next set.
    m_done = true;
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        if (const QString cause = m_io.rename(m_temps[i], m_targets[i]); !cause.isEmpty())
            return fileWriteFailure(m_names[i], cause);
    // The renames must be on disk before the journal goes; otherwise a power cut could keep the
    // removal, lose a rename and leave a mixed set with no record.
    if (const QString err = syncFoldersOf(m_targets); !err.isEmpty())
        return err;
    removeFile(m_journal);
    return syncFoldersOf({m_journal});
}

void SafeFileSet::discard()
{
    if (!m_begun || m_done)
        return;
    m_done = true;
    // The journal goes last, so that a kill in between still leaves the names of the remaining
    // temporary files.
    for (const QString &temp : m_temps)
        removeFile(temp);
    removeFile(m_journal);
}

QString SafeFileSet::writeJournal(const char *state) const
{
    QByteArray text = QByteArray(kJournalHeader) + '\n' + state + '\n';
    // Encoding turns a space into %20 and a line break into %0A, so neither can break the line
    // format; '/' stays readable.
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        text += m_temps[i].toUtf8().toPercentEncoding("/") + ' ' + m_targets[i].toUtf8().toPercentEncoding("/") + '\n';
    // Its own temporary file has a fixed name, so that one left by a kill is found and removed.
    const QString temp = journalTemp(m_journal);
    // The file is created exclusively, so a leftover under this fixed name would make the write
    // fail.
    removeFile(temp);
    QString cause = writeNewFileSynced(temp, text, 0666);
    // Renaming swaps the journal whole, so a reader finds either the staging or the switching
    // text, never a part. It bypasses m_io, so a replaced rename sees only the set's own files.
    if (cause.isEmpty())
        cause = realRename(temp, m_journal);
    if (!cause.isEmpty()) {
        removeFile(temp);
        return fileWriteFailure(m_journal, cause);
    }
    return syncFoldersOf({m_journal});
}

QString SafeFileSet::finishInterrupted(const QString &journalPath)
{
    removeFile(journalTemp(journalPath));
    if (!QFileInfo::exists(journalPath))
        return {};
    Journal j;
    // An unreadable journal is left in place and reported, which also stops begin().
    if (!readJournal(journalPath, j))
        return fileWriteFailure(journalPath, QStringLiteral("файл незавершённой записи повреждён"));
    if (j.state == kStaging) {
        for (const QString &temp : j.temps)
            removeFile(temp);
    } else {
        // A missing temporary file was renamed before the interruption.
        for (qsizetype i = 0; i < j.temps.size(); ++i)
            if (QFileInfo::exists(j.temps[i]))
                if (const QString cause = realRename(j.temps[i], j.targets[i]); !cause.isEmpty())
                    return fileWriteFailure(j.targets[i], cause);
        if (const QString err = syncFoldersOf(j.targets); !err.isEmpty())
            return err;
    }
    // Reached only when the work above succeeded. After a failed rename the journal remains, and a
    // repeated call skips the files already moved.
    removeFile(journalPath);
    return syncFoldersOf({journalPath});
}

} // namespace platform

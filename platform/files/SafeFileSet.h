#pragma once
// Files that belong together (the pages of one job) replaced as one, so that a
// reader never finds some of them new and the rest old.
//
// Every target gets a temporary file beside it. A journal beside the first
// target names them all before anything is written ("staging"), and is
// rewritten as "switching" once every temporary file is complete and synced;
// only then are they renamed over their targets, and the journal is removed.
// A process killed while staging leaves the old files; one killed while
// switching leaves the journal. Either way the next set with the same first
// target (or finishInterrupted) clears it up first: staged files are removed,
// a switch is finished. So with no journal on disk the targets are all old or
// all new. Renames stay in each target's folder, so targets may lie on
// different file systems.
//
// Not meant for two processes writing the same set at the same time.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

class SafeFileSet {
public:
    // What the set does to the disk, replaceable in tests; an unset member is the real operation.
    // Each returns the cause of a failure, or empty.
    struct Io {
        std::function<QString(const QString &temp, const QByteArray &data, unsigned mode)> write; // create + sync
        std::function<QString(const QString &from, const QString &to)> rename;
    };

    explicit SafeFileSet(const QStringList &targets, Io io = {});
    ~SafeFileSet(); // discards unless committed
    SafeFileSet(const SafeFileSet &) = delete;
    SafeFileSet &operator=(const SafeFileSet &) = delete;

    // Clears up an interrupted set under the same journal, checks every target's
    // folder and records the plan. The error names the file.
    QString begin();
    // The contents of targets[index]; safe from several threads for different indexes.
    QString write(int index, const QByteArray &data);
    // After every target was written: switches them all.
    QString commit();
    // Removes the temporary files and the journal; the targets stay as they were.
    void discard();

    QString journalPath() const { return m_journal; }
    // The journal of a set whose first target is `firstTarget`: a hidden file beside it.
    static QString journalFor(const QString &firstTarget);
    // Finishes what a killed set left under `journalPath`; nothing there: nothing to do.
    static QString finishInterrupted(const QString &journalPath);

private:
    QString writeJournal(const char *state) const;

    QStringList m_names;            // the targets as given, for messages
    QStringList m_targets, m_temps; // where they really are, and their temporary files
    std::vector<unsigned> m_modes;
    std::vector<char> m_written;
    QString m_journal;
    Io m_io;
    bool m_begun = false, m_done = false;
};

} // namespace platform

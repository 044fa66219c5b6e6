/*
 * Checks that a group of files is replaced as a whole or stays as it was, even when a write fails
 * or the process dies midway. A set goes through begin(), one write() for each target, and
 * commit(); the targets change only in the last step. A journal named after the first target lets
 * a later set with that same first target clear up or finish an interrupted one. The Io hooks
 * replace single file operations so that the tests can fail them at a chosen call.
 */
#include "platform/files/SafeFileSet.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The marker keeps a missing target apart from an empty one, and since it matches neither
    // expected content, state() then reports "mixed".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The pattern picks names with a leading dot, which the targets here never have, so whatever it
// finds was left by a set.
QStringList hiddenLeftovers(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Three targets in two folders, each holding "old N".
struct Fixture {
    QString a, b;
    QStringList targets;
    explicit Fixture(const QString &name)
    {
        a = testsupport::scratchDir(name);
        b = a + QStringLiteral("/sub");
        QDir().mkpath(b);
        // The order matters: the index is the number passed to write() and the one in the
        // contents, and the first path decides where the journal is.
        targets = {a + QStringLiteral("/set.pdf"), b + QStringLiteral("/1.png"), b + QStringLiteral("/2.png")};
        for (int i = 0; i < targets.size(); ++i) {
            QFile f(targets[i]);
            f.open(QIODevice::WriteOnly);
            f.write("old " + QByteArray::number(i));
        }
        ::chmod(QFile::encodeName(targets[1]).constData(), 0640);
    }
    // "old" or "new" when every target is, else "mixed".
    QByteArray state() const
    {
        for (const char *kind : {"old ", "new "}) {
            bool all = true;
            for (int i = 0; i < targets.size(); ++i)
                all = all && readAll(targets[i]) == kind + QByteArray::number(i);
            if (all)
                return QByteArray(kind).trimmed();
        }
        return "mixed";
    }
    bool clean() const { return hiddenLeftovers(a).isEmpty() && hiddenLeftovers(b).isEmpty(); }
    QString writeAll(SafeFileSet &set) const
    {
        // Stops at the first error, so the targets after it are never written and the set stays
        // incomplete.
        for (int i = 0; i < targets.size(); ++i)
            if (const QString err = set.write(i, "new " + QByteArray::number(i)); !err.isEmpty())
                return err;
        return {};
    }
};

} // namespace

TEST(SafeFileSet, SwitchesEveryTargetKeepingPermissions)
{
    const Fixture f(QStringLiteral("safefileset-ok"));
    SafeFileSet set(f.targets);
    ASSERT_EQ(set.begin(), QString());
    EXPECT_TRUE(QFile::exists(SafeFileSet::journalFor(f.targets[0])));
    ASSERT_EQ(f.writeAll(set), QString());
    EXPECT_EQ(f.state(), "old"); // nothing moves before the commit
    ASSERT_EQ(set.commit(), QString());
    EXPECT_EQ(f.state(), "new");
    EXPECT_TRUE(f.clean());
    // The target had mode 0640 before the switch. The replacement must not become readable for
    // others, as a newly created file often would.
    EXPECT_EQ(QFileInfo(f.targets[1]).permissions() & QFile::ReadOther, QFile::Permissions());

    // A missing folder is refused before anything is written.
    SafeFileSet missing({f.a + QStringLiteral("/no/such.png")});
    EXPECT_TRUE(missing.begin().contains(QStringLiteral("such.png")));
}

// A writer that fails at each target in turn, and a set given up half-written:
// the targets stay old and nothing is left beside them.
TEST(SafeFileSet, FailedOrAbandonedWritesLeaveTheOldSet)
{
    const Fixture f(QStringLiteral("safefileset-fail"));
    // Calls count from 0 in target order. With failing = 1, target 0 is staged, target 1 returns
    // the error and target 2 is never tried, so the message must name 1.png.
    for (int failing = 0; failing < 3; ++failing) {
        std::atomic<int> calls{0};
        SafeFileSet::Io io;
        io.write = [&](const QString &temp, const QByteArray &data, unsigned) -> QString {
            if (calls++ == failing)
                return QStringLiteral("нет места на диске");
            QFile out(temp);
            // NewOnly refuses a file that already exists, so a temporary file that wasn't cleared
            // would show up as a failed write.
            if (!out.open(QIODevice::NewOnly))
                return QStringLiteral("cannot create");
            return out.write(data) == data.size() ? QString() : QStringLiteral("short write");
        };
        {
            // The set lives in its own block so that it is destroyed before the check for
            // leftovers.
            SafeFileSet set(f.targets, io);
            ASSERT_EQ(set.begin(), QString());
            const QString err = f.writeAll(set);
            EXPECT_TRUE(err.contains(QFileInfo(f.targets[failing]).fileName())) << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("нет места"))) << err.toStdString();
            EXPECT_FALSE(set.commit().isEmpty()); // not every target was written
        }
        EXPECT_EQ(f.state(), "old") << "failing " << failing;
        EXPECT_TRUE(f.clean()) << "failing " << failing;
    }
}

// A process killed while staging leaves its temporary files; one killed while
// switching leaves a half-switched set. The next set with the same first target
// removes the former and finishes the latter.
TEST(SafeFileSet, TheNextSetClearsUpAKilledOne)
{
    const Fixture f(QStringLiteral("safefileset-killed"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SafeFileSet set(f.targets);
        // Two of the three targets are staged and commit() is never called, so the journal
        // describes a set that must be dropped, not finished.
        const bool ok = set.begin().isEmpty() && set.write(0, "new 0").isEmpty() && set.write(1, "new 1").isEmpty();
        _exit(ok ? 0 : 1); // no destructors: as if killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code carries the child's result, because a failed check inside the child would not
    // reach this process.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(f.state(), "old");
    EXPECT_FALSE(f.clean());
    // With no commit begun, finishing means removing the staged files; the targets keep their old
    // contents.
    EXPECT_EQ(SafeFileSet::finishInterrupted(SafeFileSet::journalFor(f.targets[0])), QString());
    EXPECT_EQ(f.state(), "old");
    EXPECT_TRUE(f.clean());

    // The value is the number of renames that succeed before the interruption. With 0 every target
    // is still old; with 1 or 2 the first ones are new and the rest old, which state() calls
    // "mixed".
    for (int renamed = 0; renamed < 3; ++renamed) {
        SafeFileSet::Io io;
        int calls = 0;
        io.rename = [&](const QString &from, const QString &to) -> QString {
            if (calls++ == renamed)
                return QStringLiteral("прервано");
            // QFile::rename() doesn't overwrite, so the old target has to be removed first.
            return QFile::remove(to) && QFile::rename(from, to) ? QString() : QStringLiteral("rename");
        };
        {
            SafeFileSet set(f.targets, io);
            ASSERT_EQ(set.begin(), QString());
            ASSERT_EQ(f.writeAll(set), QString());
            EXPECT_FALSE(set.commit().isEmpty());
        }
        EXPECT_EQ(f.state(), renamed == 0 ? "old" : "mixed");
        // Only the first target is named, yet begin() must complete all three: the journal is
        // found through that first path and covers the rest of the interrupted set.
        SafeFileSet next({f.targets[0]});
        ASSERT_EQ(next.begin(), QString());
        EXPECT_EQ(f.state(), "new") << "after " << renamed << " renames";
        // Gives up the new set, which has written nothing, so that its own journal doesn't count
        // as a leftover in the next check.
        next.discard();
        EXPECT_TRUE(f.clean());
        // Puts the old contents back, since each round expects to start from a set that is wholly
        // old.
        for (int i = 0; i < f.targets.size(); ++i) {
            QFile out(f.targets[i]);
            out.open(QIODevice::WriteOnly);
            out.write("old " + QByteArray::number(i));
        }
    }
}

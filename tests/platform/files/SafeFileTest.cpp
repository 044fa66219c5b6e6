#include "platform/files/SafeFile.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList leftovers(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SafeFile, WritesAndReplaces)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("safefile-basic"));
    const QString path = dir + QStringLiteral("/a.txt");
    ASSERT_EQ(writeFileSafely(path, QByteArray("first")), QString());
    ASSERT_EQ(writeFileSafely(path, QByteArray("second, longer")), QString());
    EXPECT_EQ(readAll(path), QByteArray("second, longer"));
    EXPECT_EQ(leftovers(dir), QStringList{QStringLiteral("a.txt")});
}

TEST(SafeFile, InjectedShortWriteKeepsOldFile)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("safefile-fault"));
    const QString path = dir + QStringLiteral("/b.bin");
    ASSERT_EQ(writeFileSafely(path, QByteArray("original")), QString());
    setWriteFaultAfterBytes(100);
    const QString err = writeFileSafely(path, QByteArray(10000, 'x'));
    setWriteFaultAfterBytes(-1);
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(err.contains(QStringLiteral("b.bin")));
    EXPECT_EQ(readAll(path), QByteArray("original"));
    EXPECT_EQ(leftovers(dir), QStringList{QStringLiteral("b.bin")});
}

TEST(SafeFile, MissingFolderAndDirectoryTargetAreErrors)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("safefile-missing"));
    EXPECT_FALSE(writeFileSafely(dir + QStringLiteral("/no/such/c.txt"), QByteArray("x")).isEmpty());
    QDir(dir).mkdir(QStringLiteral("sub"));
    EXPECT_FALSE(writeFileSafely(dir + QStringLiteral("/sub"), QByteArray("x")).isEmpty());
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/sub")).isDir());
}

TEST(SafeFile, FullFilesystemKeepsOldFile)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("safefile-tmpfs"));
    const QByteArray mp = QFile::encodeName(dir);
    if (geteuid() != 0 || ::mount("tmpfs", mp.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString path = dir + QStringLiteral("/d.bin");
    const QString first = writeFileSafely(path, QByteArray(8000, 'a'));
    const QString err = writeFileSafely(path, QByteArray(200000, 'b'));
    const QByteArray kept = readAll(path);
    const QStringList rest = leftovers(dir);
    ::umount(mp.constData());
    EXPECT_EQ(first, QString());
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(kept, QByteArray(8000, 'a'));
    EXPECT_EQ(rest, QStringList{QStringLiteral("d.bin")});
}

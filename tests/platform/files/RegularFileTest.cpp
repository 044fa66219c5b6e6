/*
 * Checks that only regular files are read, that size limits hold, and that folder listings name
 * the kind of each entry. The first test runs one table of paths through the reader, the opener
 * and the kind queries, which must agree with each other. The second builds a folder with links, a
 * loop, a FIFO and a hidden file and compares the whole listing. An empty error text means success
 * throughout.
 */
#include "platform/files/RegularFile.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/SystemErrors.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// The function must return void because the fatal ASSERT macros use a plain return. That return
// leaves only this helper; the calling test goes on.
void writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

} // namespace

// A FIFO with no writer must not block: nothing here would ever end if it did.
TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("regular-file"));
    writeBytes(dir + QStringLiteral("/small.txt"), "12345");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/small.txt"), dir + QStringLiteral("/link.txt")));

    struct Case {
        QString path;
        qint64 limit;
        QString cause; // empty: read
        PathKind kind;
    };
    // The limit is inclusive: small.txt has 5 bytes, so 5 lets it through and 4 refuses it, and
    // the message shows its size as 0 megabytes. The FIFO and /dev/zero must be refused for their
    // kind, since their size says nothing about how much a read would give. A link counts as the
    // file it leads to.
    const Case cases[] = {
        {dir + "/small.txt", 5, {}, PathKind::Regular},
        {dir + "/link.txt", 5, {}, PathKind::Regular},
        {dir + "/small.txt", 4, QStringLiteral("файл слишком велик (0 МБ)"), PathKind::Regular},
        {dir + "/fifo", 1 << 20, kNotAFile, PathKind::NotRegular},
        {QStringLiteral("/dev/zero"), 1 << 20, kNotAFile, PathKind::NotRegular},
        {dir, 1 << 20, kNotAFile, PathKind::NotRegular},
        {dir + "/missing", 1 << 20, systemErrorText(ENOENT), PathKind::Missing},
    };
    for (const Case &c : cases) {
        const std::string name = c.path.toStdString();
        QString cause;
        const QByteArray data = readRegularFile(c.path, c.limit, cause);
        EXPECT_EQ(cause, c.cause) << name;
        // A refused file gives no data at all, not the part that would fit the limit.
        EXPECT_EQ(data, c.cause.isEmpty() ? QByteArray("12345") : QByteArray()) << name;
        EXPECT_EQ(pathKind(c.path), c.kind) << name;
        EXPECT_EQ(isFolder(c.path), c.path == dir) << name;
        QFile file;
        // The opener returns the cause itself, while the reader fills an argument; both must give
        // the same text, and the file stays closed when there is a cause.
        EXPECT_EQ(openRegularFile(file, c.path, c.limit), c.cause) << name;
        EXPECT_EQ(file.isOpen(), c.cause.isEmpty()) << name;
    }
}

TEST(FolderEntries, EachEntrySaysWhatItIs)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("folder-entries"));
    writeBytes(dir + QStringLiteral("/b.jpg"), "x");
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/sub.jpg")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo.jpg")).constData(), 0600), 0);
    // The two links point at each other, so following either never reaches a file. The link to
    // gone.jpg differs: its path ends at a name that doesn't exist.
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/loop2.jpg"), dir + QStringLiteral("/loop1.jpg")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/loop1.jpg"), dir + QStringLiteral("/loop2.jpg")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/gone.jpg"), dir + QStringLiteral("/broken.jpg")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/b.jpg"), dir + QStringLiteral("/a.jpg")));
    writeBytes(dir + QStringLiteral("/.hidden"), "x");

    QString error;
    std::vector<std::pair<QString, EntryKind>> got;
    for (const FolderEntry &e : folderEntries(dir, &error))
        got.emplace_back(e.name, e.kind);
    EXPECT_EQ(error, QString());
    // The listing comes sorted by name and includes hidden files. Entries that can't be shown are
    // still listed with their kind, and a.jpg is Regular because its link leads to one.
    const std::vector<std::pair<QString, EntryKind>> expected{
        {".hidden", EntryKind::Regular},       {"a.jpg", EntryKind::Regular},  {"b.jpg", EntryKind::Regular},
        {"broken.jpg", EntryKind::BrokenLink}, {"fifo.jpg", EntryKind::Other}, {"loop1.jpg", EntryKind::LinkLoop},
        {"loop2.jpg", EntryKind::LinkLoop},    {"sub.jpg", EntryKind::Folder}};
    EXPECT_EQ(got, expected);
    // Regular entries alone have no reason to be skipped; each other kind must supply a text.
    for (const auto &[name, kind] : expected)
        EXPECT_EQ(entrySkipReason(kind).isEmpty(), kind == EntryKind::Regular) << name.toStdString();

    // An empty result alone could also mean an empty folder, so the error text is what tells a
    // missing one apart.
    EXPECT_TRUE(folderEntries(dir + QStringLiteral("/missing"), &error).empty());
    EXPECT_EQ(error, systemErrorText(ENOENT));
    // A folder is made with the ones above it; a file in the way is named as the cause.
    EXPECT_EQ(makeFolderPath(dir + QStringLiteral("/new/deeper/")), QString());
    EXPECT_TRUE(isFolder(dir + QStringLiteral("/new/deeper")));
    // b.jpg is a regular file, so no folder can be made below it.
    EXPECT_EQ(makeFolderPath(dir + QStringLiteral("/b.jpg/x")), systemErrorText(ENOTDIR));
    // Two different paths count as one file when a link leads from one to the other.
    EXPECT_TRUE(isSameFile(dir + QStringLiteral("/a.jpg"), dir + QStringLiteral("/b.jpg")));
    EXPECT_FALSE(isSameFile(dir + QStringLiteral("/b.jpg"), dir));
}

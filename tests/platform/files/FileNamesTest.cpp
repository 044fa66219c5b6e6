/*
 * Checks that file names survive as bytes, whatever their encoding, from a folder listing through
 * reading and writing back to the disk. One test converts names in memory; the other takes a
 * Windows-1251 name through the listing, the reader and the safe writer. Files are created and
 * looked up with plain system calls where the name conversion itself is under test.
 */
#include "platform/files/FileNames.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeFile.h"
#include "tests/support/TestImages.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

// "Мама" in Windows-1251, as names from old archives have it.
const QByteArray kCp1251Name("\xCC\xE0\xEC\xE0.jpg");

bool createRaw(const QByteArray &path, const QByteArray &data)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure. On the next line close() stands first in the condition so
    // that the descriptor is closed even when the write failed.
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    return ::close(fd) == 0 && ok;
}

} // namespace

TEST(FileNames, EveryByteStringComesBackExactly)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *shown; // as a message shows it
    };
    // The malformed cases are ones a lax decoder might accept: C0 AF would become a slash, ED A0
    // 80 the surrogate U+D800, and F4 90 80 80 the value U+110000. The overlong literal is split
    // in two because the hex escape would otherwise take in the letter b.
    const Case cases[] = {
        {"ASCII", "photo.jpg", "photo.jpg"},
        {"UTF-8 Cyrillic", "\xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE.jpg", "Лето.jpg"},
        {"Windows-1251", kCp1251Name, "\\xCC\\xE0\\xEC\\xE0.jpg"},
        {"UTF-8 and a stray byte", "\xD0\x9B\xFF.png", "Л\\xFF.png"},
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         "a\\xC0\\xAFb"},
        {"encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"cut sequence at the end", "\xE2\x82", "\\xE2\\x82"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"four-byte character", "\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7"},
    };
    for (const Case &c : cases) {
        const QString name = fileNameFromBytes(c.bytes);
        EXPECT_EQ(fileNameToBytes(name), c.bytes) << c.what;
        EXPECT_EQ(shownFileName(name), QString::fromUtf8(c.shown)) << c.what;
        // Valid UTF-8 reads exactly as Qt reads it, so ordinary names are unchanged.
        const QString qt = QString::fromUtf8(c.bytes);
        // Both sides must agree: the name equals Qt's reading exactly when Qt needed no
        // replacement character, so invalid bytes must give a different string.
        EXPECT_EQ(name == qt, !qt.contains(QChar(0xFFFD))) << c.what;
    }
    // Text that never came from bytes is encoded as UTF-8.
    EXPECT_EQ(fileNameToBytes(QStringLiteral("Фото.jpg")), QStringLiteral("Фото.jpg").toUtf8());
}

TEST(FileNames, AForeignNameIsListedOpenedAndWritten)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("filenames-bytes"));
    const QByteArray dirBytes = fileNameToBytes(dir);
    ASSERT_TRUE(createRaw(dirBytes + '/' + kCp1251Name, "old archive"));

    const std::vector<FolderEntry> entries = folderEntries(dir);
    // One entry is expected, which relies on the scratch folder being empty at the start.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(fileNameToBytes(entries[0].name), kCp1251Name);
    EXPECT_EQ(entries[0].kind, EntryKind::Regular);

    const QString path = dir + QLatin1Char('/') + entries[0].name;
    QString error;
    EXPECT_EQ(readRegularFile(path, 100, error), QByteArray("old archive")) << error.toStdString();
    EXPECT_EQ(pathKind(path), PathKind::Regular);

    // Written under the same bytes, and a relative name keeps them too.
    ASSERT_EQ(writeFileSafely(path, QByteArray("replaced")), QString());
    EXPECT_EQ(readRegularFile(path, 100, error), QByteArray("replaced"));
    // The current folder belongs to the whole process. The check before it is restored is an
    // EXPECT, which doesn't return, so a failure can't leave later tests in this folder.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    const QString relative = fileNameFromBytes(QByteArray("\xE0-2.jpg"));
    EXPECT_EQ(writeFileSafely(relative, QByteArray("second")), QString());
    QDir::setCurrent(old);
    // Looks the file up by its raw bytes, so a wrong name can't be hidden by the same conversion
    // being used twice.
    EXPECT_EQ(::access((dirBytes + "/\xE0-2.jpg").constData(), F_OK), 0);
    EXPECT_EQ(folderEntries(dir).size(), 2u);
}

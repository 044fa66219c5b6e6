#include "platform/files/SettingsFile.h"

#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

TEST(SettingsFile, ReadsOnlyRegularFilesAndNeverWaits)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("settings-file"));
    const QString regular = dir + QStringLiteral("/Conf.ini");
    QFile f(regular);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Base]\r\nPanel=Left\r\n");
    f.close();
    const QString fifo = dir + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    EXPECT_EQ(readSettingsFile(regular, 1024), QByteArray("[Base]\r\nPanel=Left\r\n"));
    EXPECT_EQ(readSettingsFile(regular, 6), QByteArray("[Base]"));
    EXPECT_FALSE(readSettingsFile(fifo, 1024)) << "a FIFO with no writer must not block";
    EXPECT_FALSE(readSettingsFile(QStringLiteral("/dev/zero"), 1024));
    EXPECT_FALSE(readSettingsFile(dir, 1024));
    EXPECT_FALSE(readSettingsFile(dir + QStringLiteral("/absent"), 1024));

    EXPECT_EQ(pathKind(regular), PathKind::Regular);
    EXPECT_EQ(pathKind(fifo), PathKind::NotRegular);
    EXPECT_EQ(pathKind(QStringLiteral("/dev/zero")), PathKind::NotRegular);
    EXPECT_EQ(pathKind(dir), PathKind::NotRegular);
    EXPECT_EQ(pathKind(dir + QStringLiteral("/absent")), PathKind::Missing);
}

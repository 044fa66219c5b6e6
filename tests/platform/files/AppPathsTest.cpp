// Where an installed copy and a build copy find their data, and where the
// program adds to its catalogue when the data folder cannot be written.
#include "platform/files/AppPaths.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct PathsReset {
    ~PathsReset() { platform::setPathOverrides({}, {}, {}); }
};

} // namespace

TEST(AppPaths, InstalledCopyReadsShareKadrionBuildCopyItsOwnFolder)
{
    const QString root = testsupport::scratchDir(QStringLiteral("app-paths-layout"));
    QDir(root).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/prefix/bin")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/prefix/share/kadrion")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/build/bin")));

    EXPECT_EQ(platform::dataDirFor(root + QStringLiteral("/prefix/bin")),
              root + QStringLiteral("/prefix/share/kadrion/"));
    EXPECT_EQ(platform::dataDirFor(root + QStringLiteral("/build/bin")), root + QStringLiteral("/build/bin/"));
}

TEST(AppPaths, ReadOnlyDataFolderSendsAdditionsToTheUsersFolder)
{
    const QString root = testsupport::scratchDir(QStringLiteral("app-paths-readonly"));
    const QString data = root + QStringLiteral("/data/"), user = root + QStringLiteral("/user/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Cards")));
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("Cards")));
    const PathsReset reset;
    platform::setPathOverrides(data, root + QStringLiteral("/settings/"), root + QStringLiteral("/home/"), user);

    EXPECT_EQ(platform::writableDataDir(), data);
    EXPECT_EQ(platform::dataFolders(QStringLiteral("Cards")), QStringList({data + "Cards", user + "Cards"}));
    EXPECT_EQ(platform::dataFolders(QStringLiteral("Masks")), QStringList({data + "Masks"}));

    QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    const bool stillWritable = ::access(QFile::encodeName(data).constData(), W_OK) == 0;
    if (!stillWritable) {
        EXPECT_EQ(platform::writableDataDir(), user);
    }
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (stillWritable)
        GTEST_SKIP() << "permissions do not bind this user (root); the install test runs the read-only prefix";
}

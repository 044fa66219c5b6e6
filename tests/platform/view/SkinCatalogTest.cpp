#include "platform/view/SkinCatalog.h"

#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

struct SkinFolder : ::testing::Test {
    QString dir;
    void SetUp() override
    {
        dir = testsupport::scratchDir("skins");
        QDir d(dir);
        for (const char *n : {"морской", "Graphite", "Empty", "beta"})
            d.mkdir(QString::fromUtf8(n));
        writeText(dir + QString::fromUtf8("/морской/Options.dat"), "QWidget { color: navy; }");
        writeText(dir + "/Graphite/Options.dat", "QWidget { color: gray; }");
        writeText(dir + "/beta/Options.dat", "from folder");
        writeText(dir + "/Alpha.asz", "QWidget { color: red; }");
        writeText(dir + "/beta.asz", "from file");
        writeText(dir + QString::fromUtf8("/Закат.ASZ"), "upper-case extension");
        writeText(dir + "/readme.txt", "not a skin");
        writeText(dir + "/Options.dat", "a stray file, not a folder");
    }
};

} // namespace

TEST_F(SkinFolder, ListsFoldersWithOptionsAndPackedFilesSortedWithoutCase)
{
    EXPECT_EQ(listSkins(dir),
              (QStringList{"Alpha", "beta", "Graphite", QString::fromUtf8("Закат"), QString::fromUtf8("морской")}));
}

TEST_F(SkinFolder, FolderSkinWinsOverAPackedFileOfTheSameName)
{
    EXPECT_EQ(readSkinStyleSheet(dir, "beta"), "from folder");
    EXPECT_EQ(readSkinStyleSheet(dir, "Alpha"), "QWidget { color: red; }");
    EXPECT_EQ(readSkinStyleSheet(dir, QString::fromUtf8("морской")), "QWidget { color: navy; }");
}

TEST_F(SkinFolder, UnknownOrEscapingNamesAreNotSkins)
{
    QString error;
    EXPECT_TRUE(readSkinStyleSheet(dir, "Empty", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(skinFile(dir, "alpha").isEmpty()); // names are compared exactly
    EXPECT_TRUE(skinFile(dir, "../skins/Graphite").isEmpty());
    EXPECT_TRUE(skinFile(dir, "..").isEmpty());
    EXPECT_TRUE(skinFile(dir, "").isEmpty());
}

TEST(SkinCatalog, MissingFolderListsNothing)
{
    EXPECT_TRUE(listSkins(testsupport::scratchDir("skins-none") + "/absent").isEmpty());
    EXPECT_TRUE(listSkins(QString()).isEmpty());
}

TEST(SkinCatalog, ShippedSkinsAreListed)
{
    const QStringList shipped = listSkins(QStringLiteral(KADRION_SOURCE_DIR "/assets/data/Skins"));
    EXPECT_GE(shipped.size(), 5);
    EXPECT_TRUE(shipped.contains(QString::fromUtf8("Светлый")));
    EXPECT_TRUE(shipped.contains(QString::fromUtf8("Тёмный графит")));
}

// kadrion-cli import and templates as whole processes over a scratch catalogue:
// the files written, the refusals that write nothing, and the manager's deletes.
#include "tests/cli/CliRun.h"
#include "tests/support/LayeredFiles.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString layeredFolder(const QString &base)
{
    const QString dir = base + QStringLiteral("/Зима");
    EXPECT_TRUE(testsupport::writeLayeredFolder(dir, {"one.png", "two.png", "three.psd"}, 40, 30));
    return dir;
}

} // namespace

TEST(CliTemplates, ImportWritesTheKindsFilesAndRefusesBadValues)
{
    const QString base = testsupport::scratchDir(QStringLiteral("cli-import"));
    const QString folder = layeredFolder(base);
    const QString root = base + QStringLiteral("/catalogue");

    // Without --group the folder's own name is the group.
    CliRun r = cli({"import", "--kind", "cards", "--sequence", "--quality", "85", "--root", root, folder});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(testsupport::filesBelow(root),
              (QStringList{"Cards/Зима/.imported", "Cards/Зима/Template0.jpg", "Cards/Зима/Template0.jpg.jpeg",
                           "Cards/Зима/Template1.jpg", "Cards/Зима/Template1.jpg.jpeg", "Cards/Зима/Template2.jpg",
                           "Cards/Зима/Template2.jpg.jpeg"}));
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 6);

    r = cli({"import", "--kind", "frames", "--group", "Морозные", "--root", root, folder});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(root + "/TempFrames/Морозные/three.jpg.jpeg"));

    const QStringList before = testsupport::filesBelow(base);
    const QList<QStringList> refused = {
        {"import", "--kind", "cards", "--group", "../../out", "--root", root, folder},
        {"import", "--kind", "decorations", "--group", "CON", "--root", root, folder},
        {"import", "--kind", "cards", "--group", "Зима ", "--root", root, folder},
        {"import", "--kind", "cards", "--group", "Зима", "--quality", "101", "--root", root, folder},
        {"import", "--kind", "cards", "--group", "Зима", "--quality", "abc", "--root", root, folder},
        {"import", "--kind", "posters", "--group", "Зима", "--root", root, folder},
        {"import", "--kind", "cards", "--group", "Зима", "--root", root, base + "/missing"},
        {"import", "--kind", "cards", "--root", root},
    };
    for (const QStringList &args : refused) {
        r = cli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_EQ(testsupport::filesBelow(base), before);
    r = cli({"import", "--kind", "cards", "--group", "a/b/c", "--root", root, folder});
    EXPECT_TRUE(r.err.contains(QStringLiteral("Название группы"))) << r.err.toStdString();
}

TEST(CliTemplates, ListDeleteAndDeleteGroup)
{
    const QString base = testsupport::scratchDir(QStringLiteral("cli-templates"));
    const QString folder = layeredFolder(base);
    const QString root = base + QStringLiteral("/catalogue");
    ASSERT_EQ(cli({"import", "--kind", "decorations", "--group", "Снежинки", "--root", root, folder}).code, 0);
    ASSERT_EQ(cli({"import", "--kind", "cards", "--group", "Снежинки", "--root", root, folder}).code, 0);

    CliRun r = cli({"templates", "--root", root, "--kind", "decorations", "--list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("Снежинки\t")), 3);

    // One card goes, its mask stays; a mask is not a template to delete.
    r = cli({"templates", "--root", root, "--kind", "cards", "--group", "Снежинки", "--delete", "one.jpg"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + "/Cards/Снежинки/one.jpg"));
    EXPECT_TRUE(QFileInfo::exists(root + "/Cards/Снежинки/one.jpg.jpeg"));
    r = cli({"templates", "--root", root, "--kind", "cards", "--group", "Снежинки", "--delete", "one.jpg.jpeg"});
    EXPECT_NE(r.code, 0);
    r = cli({"templates", "--root", root, "--kind", "cards", "--group", "Снежинки", "--delete", root + "/../x.jpg"});
    EXPECT_NE(r.code, 0);

    // A group with a sub-folder keeps the folder and the sub-folder.
    QDir().mkpath(root + "/Cards/Снежинки/Вложенная");
    r = cli({"templates", "--root", root, "--kind", "cards", "--delete-group", "Снежинки"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Группа успешно удалена.")));
    EXPECT_TRUE(QFileInfo(root + "/Cards/Снежинки/Вложенная").isDir());
    EXPECT_TRUE(QDir(root + "/Cards/Снежинки").entryList(QDir::Files).isEmpty());

    r = cli({"templates", "--root", root, "--kind", "decorations", "--delete-group", "Снежинки"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Группа успешно удалена.")));
    EXPECT_FALSE(QFileInfo::exists(root + "/Decor/Снежинки"));

    for (const QStringList &args : QList<QStringList>{
             {"templates", "--root", root, "--kind", "cards", "--delete-group", ".."},
             {"templates", "--root", root, "--kind", "cards", "--delete-group", "../Cards"},
             {"templates", "--root", root, "--kind", "masks", "--delete-group", "Снежинки"},
             {"templates", "--root", root, "--kind", "cards", "--list", "--delete", "x.jpg"},
         }) {
        r = cli(args);
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(root + "/Cards").isDir());
}

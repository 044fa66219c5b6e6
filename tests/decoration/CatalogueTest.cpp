#include "decoration/Catalogue.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace decoration;

namespace {

void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList names(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

QStringList groupNames(const std::vector<CatalogueGroup> &groups)
{
    QStringList out;
    for (const CatalogueGroup &g : groups)
        out << g.name;
    return out;
}

} // namespace

TEST(Catalogue, GroupsAreLongNamesWithoutExtension)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue-groups"));
    for (const char *dir : {"ab", "abc", "a.bcd", "Универсальные", "Дни рождения", "zz"})
        QDir().mkpath(root + QStringLiteral("/Cards/") + QString::fromUtf8(dir));
    touch(root + QStringLiteral("/Cards/plainfile")); // a file is never a group

    EXPECT_EQ(groupNames(ListCatalogueGroups(CatalogueKind::Cards, {root})),
              (QStringList{QStringLiteral("abc"), QStringLiteral("Дни рождения"), QStringLiteral("Универсальные")}));
    // Kinds without groups have none, however their folder looks.
    QDir().mkpath(root + QStringLiteral("/Masks/Some group"));
    EXPECT_TRUE(ListCatalogueGroups(CatalogueKind::Masks, {root}).empty());
}

TEST(Catalogue, MissingFoldersGiveNothing)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue-missing")) + QStringLiteral("/none");
    for (const CatalogueFolder &row : catalogueFolders()) {
        EXPECT_TRUE(ListCatalogueGroups(row.kind, {root}).empty()) << row.folder.toStdString();
        EXPECT_TRUE(listCatalogue(row.kind, {root}).empty()) << row.folder.toStdString();
        EXPECT_TRUE(listCatalogue(row.kind, {root}, QStringLiteral("Группа")).empty()) << row.folder.toStdString();
    }
    EXPECT_TRUE(catalogueGroupNames(QString()).isEmpty());
}

TEST(Catalogue, ListsReadablePicturesOfThePatternWithoutRegardToCase)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue-files"));
    const QString group = root + QStringLiteral("/Cards/Универсальные/");
    touch(group + QStringLiteral("b.jpg"));
    touch(group + QStringLiteral("b.jpg.jpeg")); // its mask
    touch(group + QStringLiteral("A.JPG"));
    touch(group + QStringLiteral("A.JPG.JPEG"));
    touch(group + QStringLiteral("c.png")); // not the cards' pattern
    touch(group + QStringLiteral("notes.txt"));
    QDir().mkpath(group + QStringLiteral("d.jpg")); // a folder, not a file

    const std::vector<CatalogueEntry> cards =
        listCatalogue(CatalogueKind::Cards, {root}, QStringLiteral("Универсальные"));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(QFileInfo(cards[0].picture).fileName(), QStringLiteral("A.JPG"));
    EXPECT_EQ(QFileInfo(cards[0].mask).fileName(), QStringLiteral("A.JPG.JPEG"));
    EXPECT_EQ(QFileInfo(cards[1].mask).fileName(), QStringLiteral("b.jpg.jpeg"));
    EXPECT_TRUE(cards[0].hasMask());
    EXPECT_TRUE(cards[1].hasMask());

    // "*.*" takes every readable picture and nothing else.
    touch(root + QStringLiteral("/Masks/readme.txt"));
    touch(root + QStringLiteral("/Masks/Star.PNG"));
    EXPECT_EQ(names(cataloguePictures(CatalogueKind::Masks, {root})), QStringList{QStringLiteral("Star.PNG")});
}

TEST(Catalogue, MaskRulesAndMissingMasks)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue-masks"));
    touch(root + QStringLiteral("/TempFrames/Classic/gold.jpg"));
    touch(root + QStringLiteral("/Custom/Leaves.jpg"));
    touch(root + QStringLiteral("/Custom/inmask/leaves.JPG"));
    touch(root + QStringLiteral("/Custom/Leaves.INI"));
    touch(root + QStringLiteral("/Custom/Sea.jpg"));

    const std::vector<CatalogueEntry> frames =
        listCatalogue(CatalogueKind::TempFrames, {root}, QStringLiteral("Classic"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].hasMask());
    EXPECT_EQ(frames[0].mask, frames[0].picture + QStringLiteral(".jpeg")); // the path it should have

    const std::vector<CatalogueEntry> collages = listCatalogue(CatalogueKind::Custom, {root});
    ASSERT_EQ(collages.size(), 2u); // the descriptor and the masks folder are not collages
    EXPECT_EQ(collages[0].mask, root + QStringLiteral("/Custom/inmask/leaves.JPG"));
    EXPECT_TRUE(collages[0].hasMask());
    EXPECT_FALSE(collages[1].hasMask());
    EXPECT_TRUE(listCatalogue(CatalogueKind::SFrames, {root}).empty());
}

TEST(Catalogue, GroupedKindWithoutGroupListsItsOwnFolder)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue-flat"));
    touch(root + QStringLiteral("/TempFrames/loose.jpg"));
    touch(root + QStringLiteral("/TempFrames/Group/inside.jpg"));
    EXPECT_EQ(names(cataloguePictures(CatalogueKind::TempFrames, {root})), QStringList{QStringLiteral("loose.jpg")});
    EXPECT_EQ(names(cataloguePictures(CatalogueKind::TempFrames, {root}, QStringLiteral("group"))),
              QStringList{QStringLiteral("inside.jpg")});
    // A group name is never a path.
    EXPECT_TRUE(cataloguePictures(CatalogueKind::TempFrames, {root + QStringLiteral("/TempFrames/Group")},
                                  QStringLiteral("../Group"))
                    .isEmpty());
}

TEST(Catalogue, SecondRootIsListedBesideTheFirst)
{
    const QString base = testsupport::scratchDir(QStringLiteral("catalogue-roots"));
    const QString shipped = base + QStringLiteral("/shipped");
    const QString user = base + QStringLiteral("/user");
    touch(shipped + QStringLiteral("/Cards/Праздники/a.jpg"));
    touch(shipped + QStringLiteral("/Cards/Универсальные/u.jpg"));
    touch(user + QStringLiteral("/cards/праздники/b.jpg")); // the same group, spelt differently
    touch(user + QStringLiteral("/cards/Мои/m.jpg"));

    const std::vector<CatalogueGroup> groups = ListCatalogueGroups(CatalogueKind::Cards, {shipped, user});
    ASSERT_EQ(groupNames(groups),
              (QStringList{QStringLiteral("Праздники"), QStringLiteral("Универсальные"), QStringLiteral("Мои")}));
    EXPECT_EQ(groups[0].folders.size(), 2);
    EXPECT_EQ(names(cataloguePictures(CatalogueKind::Cards, {shipped, user}, QStringLiteral("Праздники"))),
              (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    EXPECT_EQ(names(cataloguePictures(CatalogueKind::Cards, {shipped, user}, QStringLiteral("Мои"))),
              QStringList{QStringLiteral("m.jpg")});
}

TEST(Catalogue, ResolvesLetterCaseComponentByComponent)
{
    const QString root = testsupport::scratchDir(QStringLiteral("catalogue-case"));
    touch(root + QStringLiteral("/decor/Цветы/Rose.png"));
    EXPECT_EQ(resolveCatalogueName(root, QStringLiteral("Decor/цветы/rose.PNG")),
              root + QStringLiteral("/decor/Цветы/Rose.png"));
    // Past the first missing component the spelling is kept as asked.
    EXPECT_EQ(resolveCatalogueName(root, QStringLiteral("Decor/Нет/rose.png")),
              root + QStringLiteral("/decor/Нет/rose.png"));
}

// The catalogue the build ships: every card and frame template has its mask, every
// collage its mask, and there is something to list for every kind.
TEST(Catalogue, ShippedCatalogueIsComplete)
{
    const QStringList roots{testsupport::binDir()};
    if (!QFileInfo::exists(testsupport::binDir() + QStringLiteral("/Cards")))
        GTEST_SKIP() << "no shipped catalogue in " << testsupport::binDir().toStdString();
    for (const CatalogueFolder &row : catalogueFolders()) {
        if (row.grouped) {
            const std::vector<CatalogueGroup> groups = ListCatalogueGroups(row.kind, roots);
            ASSERT_FALSE(groups.empty()) << row.folder.toStdString();
            for (const CatalogueGroup &g : groups)
                for (const CatalogueEntry &e : listCatalogue(row.kind, roots, g.name))
                    EXPECT_TRUE(row.mask == MaskRule::None || e.hasMask()) << e.picture.toStdString();
        } else {
            const std::vector<CatalogueEntry> entries = listCatalogue(row.kind, roots);
            EXPECT_FALSE(entries.empty()) << row.folder.toStdString();
            for (const CatalogueEntry &e : entries)
                EXPECT_TRUE(row.mask == MaskRule::None || e.hasMask()) << e.picture.toStdString();
        }
    }
    const std::vector<CatalogueGroup> cards = ListCatalogueGroups(CatalogueKind::Cards, roots);
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(),
                            [](const CatalogueGroup &g) { return g.name == QStringLiteral("Универсальные"); }));
}

#include "decoration/ImpTemp.h"
#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ManTempa.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "tests/support/LayeredFiles.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace decoration;
namespace texts = decoration::texts;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two layered PNGs and one layered PSD, beside files the import must not take.
QString sourceFolder(const QString &base)
{
    const QString dir = base + QStringLiteral("/Источники/Осень");
    EXPECT_TRUE(testsupport::writeLayeredFolder(dir, {"lily.png", "Rose.PNG", "tulip.psd"}, 64, 48));
    writeBytes(dir + QStringLiteral("/notes.txt"), "not a picture");
    EXPECT_TRUE(platform::writePicture(testsupport::samplePhoto(16, 16), dir + QStringLiteral("/photo.jpg")).isEmpty());
    return dir;
}

struct KindCase {
    TemplateKind kind;
    ImportNaming naming;
    QStringList expected; // relative to the root, sorted
};

void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << decoration::templateKindInfo(c.kind).cliName.toStdString()
        << (c.naming == ImportNaming::Keep ? " keeping names" : " numbered");
}

class ImportKinds : public ::testing::TestWithParam<KindCase> {};

} // namespace

TEST(ImportTemplates, SourcesNamesAndGroupSuggestion)
{
    const QString base = testsupport::scratchDir(QStringLiteral("sources"));
    const QString folder = sourceFolder(base);
    EXPECT_EQ(importSourceFiles(folder), (QStringList{"lily.png", "Rose.PNG", "tulip.psd"}));
    EXPECT_TRUE(importSourceFiles(base + QStringLiteral("/missing")).isEmpty());

    EXPECT_EQ(suggestedGroupName(QStringLiteral("/home/user/Шаблоны/Осень/")), QStringLiteral("Осень"));
    EXPECT_EQ(suggestedGroupName(folder), QStringLiteral("Осень"));

    EXPECT_EQ(importOutputName(QStringLiteral("a.b.psd"), 4, ImportNaming::Keep), QStringLiteral("a.b"));
    EXPECT_EQ(importOutputName(QStringLiteral("a.b.psd"), 4, ImportNaming::Sequence), QStringLiteral("Template4"));
}

TEST_P(ImportKinds, WritesExactlyTheFilesOfItsKind)
{
    const KindCase &c = GetParam();
    const QString base = testsupport::scratchDir(QStringLiteral("kinds"));
    const QString folder = sourceFolder(base);
    const QString root = base + QStringLiteral("/catalogue");

    ImportSettings s;
    s.kind = c.kind;
    s.group = QStringLiteral("Новая группа");
    s.naming = c.naming;
    s.quality = 90;
    std::vector<int> steps;
    const ImportReport r =
        importTemplates(root, folder, importSourceFiles(folder), s, [&](int i, const ImportedFile &f) {
            steps.push_back(i);
            EXPECT_FALSE(f.picture.isNull());
        });
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join('\n').toStdString();
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(testsupport::filesBelow(root), c.expected);

    const TemplateKindInfo &k = templateKindInfo(c.kind);
    // The first source, "lily.png", is "lily" or "Template0".
    const QString firstName =
        (c.naming == ImportNaming::Keep ? QStringLiteral("lily") : QStringLiteral("Template0")) + k.extension;
    const QStringList firsts = c.expected.filter(QLatin1Char('/') + firstName);
    ASSERT_FALSE(firsts.isEmpty());
    const QString first = root + QLatin1Char('/') + firsts.front();
    const QImage expected = testsupport::flattenLayers(testsupport::templateLayers(64, 48, 1));
    const platform::ReadResult written = platform::readPicture(first);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    if (k.extension == QLatin1String(".png")) {
        // Decorations keep their transparency exactly.
        EXPECT_TRUE(testsupport::compareImages(written.image.convertToFormat(QImage::Format_ARGB32), expected, 0,
                                               QStringLiteral("import-decoration")));
        // The layered Photoshop file gives its composite, transparency included.
        const QString fromPsd =
            QFileInfo(first).path() + QLatin1Char('/')
            + (c.naming == ImportNaming::Keep ? QStringLiteral("tulip") : QStringLiteral("Template2")) + k.extension;
        const platform::ReadResult psd = platform::readPicture(fromPsd);
        ASSERT_TRUE(psd.ok()) << psd.error.toStdString();
        EXPECT_TRUE(testsupport::compareImages(psd.image.convertToFormat(QImage::Format_ARGB32),
                                               testsupport::flattenLayers(testsupport::templateLayers(64, 48, 3)), 0,
                                               QStringLiteral("import-decoration-psd")));
    } else {
        EXPECT_EQ(written.image.size(), QSize(64, 48));
        // The card's colour where it is opaque (a corner), within JPEG's error.
        const QRgb corner = written.image.pixel(2, 40);
        EXPECT_NEAR(qRed(corner), qRed(expected.pixel(2, 40)), 12);
        EXPECT_NEAR(qBlue(corner), qBlue(expected.pixel(2, 40)), 12);
    }
    if (k.writesMask) {
        // The mask is the transparency: white where the card covers, black in its window.
        const platform::ReadResult mask = platform::readPicture(first + QStringLiteral(".jpeg"));
        ASSERT_TRUE(mask.ok());
        EXPECT_GE(qRed(mask.image.pixel(2, 40)), 245);
        EXPECT_LE(qRed(mask.image.pixel(32, 24)), 10);
        EXPECT_EQ(qRed(mask.image.pixel(32, 24)), qGreen(mask.image.pixel(32, 24)));
        // The pages find every picture with its mask.
        const std::vector<CatalogueEntry> entries = listCatalogue(k.catalogue, {root}, s.group);
        ASSERT_EQ(entries.size(), 3u);
        for (const CatalogueEntry &e : entries)
            EXPECT_TRUE(e.hasMask()) << e.picture.toStdString();
    } else {
        EXPECT_EQ(cataloguePictures(k.catalogue, {root}, k.grouped ? s.group : QString()).size(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImportKinds,
    ::testing::Values(
        KindCase{TemplateKind::Cards,
                 ImportNaming::Sequence,
                 {"Cards/Новая группа/.imported", "Cards/Новая группа/Template0.jpg",
                  "Cards/Новая группа/Template0.jpg.jpeg", "Cards/Новая группа/Template1.jpg",
                  "Cards/Новая группа/Template1.jpg.jpeg", "Cards/Новая группа/Template2.jpg",
                  "Cards/Новая группа/Template2.jpg.jpeg"}},
        KindCase{TemplateKind::Cards,
                 ImportNaming::Keep,
                 {"Cards/Новая группа/.imported", "Cards/Новая группа/Rose.jpg", "Cards/Новая группа/Rose.jpg.jpeg",
                  "Cards/Новая группа/lily.jpg", "Cards/Новая группа/lily.jpg.jpeg", "Cards/Новая группа/tulip.jpg",
                  "Cards/Новая группа/tulip.jpg.jpeg"}},
        KindCase{TemplateKind::Frames,
                 ImportNaming::Keep,
                 {"TempFrames/Новая группа/.imported", "TempFrames/Новая группа/Rose.jpg",
                  "TempFrames/Новая группа/Rose.jpg.jpeg", "TempFrames/Новая группа/lily.jpg",
                  "TempFrames/Новая группа/lily.jpg.jpeg", "TempFrames/Новая группа/tulip.jpg",
                  "TempFrames/Новая группа/tulip.jpg.jpeg"}},
        KindCase{TemplateKind::Masks, ImportNaming::Keep, {"Masks/Rose.jpg", "Masks/lily.jpg", "Masks/tulip.jpg"}},
        KindCase{TemplateKind::Decorations,
                 ImportNaming::Sequence,
                 {"Decor/Новая группа/.imported", "Decor/Новая группа/Template0.png",
                  "Decor/Новая группа/Template1.png", "Decor/Новая группа/Template2.png"}}));

TEST(ImportTemplates, RefusesUnsafeGroupNamesAndWritesNothing)
{
    struct Case {
        QString name;
        QString message; // empty: accepted
    };
    const Case cases[] = {
        {"", texts::kGroupNameEmpty},
        {"   ", texts::kGroupNameEmpty},
        {"..", texts::kGroupNameDots},
        {"../Cards", texts::kGroupNameSeparator},
        {"a/b/c", texts::kGroupNameSeparator},
        {"a\\bcd", texts::kGroupNameSeparator},
        {"Осень\t2026", texts::kGroupNameControl},
        {QStringLiteral("Осень") + QChar(0x7f), texts::kGroupNameControl},
        {"abc\n", texts::kGroupNameControl},
        {"Осень.", texts::kGroupNameTrailing},
        {"Осень ", texts::kGroupNameTrailing},
        {"CON", texts::kGroupNameReserved.arg("CON")},
        {"nul", texts::kGroupNameReserved.arg("nul")},
        {"Com7", texts::kGroupNameReserved.arg("Com7")},
        {"lpt1.txt", texts::kGroupNameReserved.arg("lpt1.txt")},
        {"ab", texts::kGroupNameUnlisted},
        {"v1.2", texts::kGroupNameUnlisted},
        {"Новая группа", {}},
        {"Осень 2026", {}},
        {"abc", {}},
        {"CONSOLE", {}},
        {"COM10", {}},
        {" Зима", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupNameProblem(c.name), c.message) << c.name.toStdString();

    const QString base = testsupport::scratchDir(QStringLiteral("unsafe"));
    const QString folder = sourceFolder(base);
    const QString root = base + QStringLiteral("/catalogue");
    QDir().mkpath(root);
    const QStringList before = testsupport::filesBelow(base);
    for (const QString &group : {QStringLiteral("../../evil"), QStringLiteral(".."), QStringLiteral("a/b/c")}) {
        for (TemplateKind kind : {TemplateKind::Cards, TemplateKind::Frames, TemplateKind::Decorations}) {
            ImportSettings s;
            s.kind = kind;
            s.group = group;
            const ImportReport r = importTemplates(root, folder, importSourceFiles(folder), s);
            EXPECT_TRUE(r.refused);
            EXPECT_TRUE(r.written.isEmpty());
        }
    }
    ImportSettings badQuality;
    badQuality.group = QStringLiteral("Новая группа");
    badQuality.quality = 19;
    EXPECT_EQ(importTemplates(root, folder, importSourceFiles(folder), badQuality).errors,
              QStringList{texts::kImportQualityRange});
    EXPECT_EQ(testsupport::filesBelow(base), before);
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Masks have no group: whatever the name field holds is not used.
    ImportSettings masks;
    masks.kind = TemplateKind::Masks;
    masks.group = QStringLiteral("..");
    EXPECT_EQ(importTemplates(root, folder, importSourceFiles(folder), masks).imported, 3);
    EXPECT_EQ(testsupport::filesBelow(root), (QStringList{"Masks/Rose.jpg", "Masks/lily.jpg", "Masks/tulip.jpg"}));
}

TEST(ImportTemplates, NeverWritesThroughALinkOutOfTheCatalogue)
{
    const QString base = testsupport::scratchDir(QStringLiteral("links"));
    const QString folder = sourceFolder(base);
    const QString root = base + QStringLiteral("/catalogue");
    const QString outside = base + QStringLiteral("/outside");
    QDir().mkpath(outside);
    QDir().mkpath(root + QStringLiteral("/Cards"));
    QDir().mkpath(root + QStringLiteral("/Decor/Звёзды"));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Cards/Чужая")));
    writeBytes(outside + QStringLiteral("/lily.png"), "outside file");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/lily.png"), root + QStringLiteral("/Decor/Звёзды/lily.png")));

    // A group folder that leads elsewhere: refused before anything is written.
    ImportSettings cards;
    cards.group = QStringLiteral("Чужая");
    const ImportReport r = importTemplates(root, folder, importSourceFiles(folder), cards);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(testsupport::filesBelow(outside), QStringList{"lily.png"});

    // A target file that is a link: that one is refused, the others are written.
    ImportSettings decor;
    decor.kind = TemplateKind::Decorations;
    decor.group = QStringLiteral("Звёзды");
    const ImportReport d = importTemplates(root, folder, importSourceFiles(folder), decor);
    EXPECT_FALSE(d.refused);
    EXPECT_EQ(d.imported, 2);
    ASSERT_EQ(d.errors.size(), 1);
    EXPECT_TRUE(d.errors[0].contains(QStringLiteral("lily.png")));
    EXPECT_EQ(readBytes(outside + QStringLiteral("/lily.png")), QByteArray("outside file"));
}

TEST(ImportTemplates, UnreadableSourceIsReportedAndTheRestGoOn)
{
    const QString base = testsupport::scratchDir(QStringLiteral("broken"));
    const QString folder = sourceFolder(base);
    writeBytes(folder + QStringLiteral("/broken.psd"), "8BPS broken");
    const QString root = base + QStringLiteral("/catalogue");
    ImportSettings s;
    s.kind = TemplateKind::Masks;
    const ImportReport r = importTemplates(root, folder, importSourceFiles(folder), s);
    EXPECT_EQ(r.imported, 3);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].contains(QStringLiteral("broken.psd")));
    EXPECT_EQ(testsupport::filesBelow(root), (QStringList{"Masks/Rose.jpg", "Masks/lily.jpg", "Masks/tulip.jpg"}));
}

TEST(TemplateManager, DeletesATemplateButLeavesItsMaskAndRefusesOtherFiles)
{
    const QString base = testsupport::scratchDir(QStringLiteral("delete-one"));
    const QString root = base + QStringLiteral("/catalogue");
    const QString group = root + QStringLiteral("/Cards/Осень");
    const QImage pic = testsupport::samplePhoto(8, 8);
    const QString outside = base + QStringLiteral("/outside");
    QDir().mkpath(group);
    QDir().mkpath(outside);
    for (const char *name : {"a.jpg", "a.jpg.jpeg", "b.jpg"})
        ASSERT_TRUE(platform::writePicture(pic, group + QLatin1Char('/') + QString::fromUtf8(name)).isEmpty());
    writeBytes(root + QStringLiteral("/Conf.ini"), "[Base]");
    ASSERT_TRUE(platform::writePicture(pic, outside + QStringLiteral("/x.jpg")).isEmpty());
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Cards/Ссылка")));

    const QStringList roots{root};
    EXPECT_EQ(managerGroups(TemplateKind::Cards, roots), (QStringList{"Осень", "Ссылка"}));
    EXPECT_EQ(managerTemplates(TemplateKind::Cards, roots, QStringLiteral("Осень")),
              (QStringList{group + "/a.jpg", group + "/b.jpg"}));

    EXPECT_EQ(deleteTemplate(TemplateKind::Cards, roots, QStringLiteral("Осень"), group + "/a.jpg"), QString());
    EXPECT_FALSE(QFileInfo::exists(group + "/a.jpg"));
    EXPECT_TRUE(QFileInfo::exists(group + "/a.jpg.jpeg"));

    // Only what the manager lists for that kind and group can go.
    const QString refused[] = {group + "/a.jpg.jpeg", root + "/Conf.ini",           group + "/../Осень/../../Conf.ini",
                               outside + "/x.jpg",    root + "/Cards/Ссылка/x.jpg", QString()};
    for (const QString &path : refused)
        EXPECT_FALSE(deleteTemplate(TemplateKind::Cards, roots, QStringLiteral("Осень"), path).isEmpty())
            << path.toStdString();
    // A linked group folder leading outside is named, but its pictures are neither listed nor deleted.
    EXPECT_TRUE(managerTemplates(TemplateKind::Cards, roots, QStringLiteral("Ссылка")).isEmpty());
    EXPECT_FALSE(
        deleteTemplate(TemplateKind::Cards, roots, QStringLiteral("Ссылка"), root + "/Cards/Ссылка/x.jpg").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(root + "/Conf.ini"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/x.jpg"));
    EXPECT_TRUE(QFileInfo::exists(group + "/b.jpg"));
}

TEST(TemplateManager, DeleteGroupTakesOnlyThePlainFilesOfThatOneFolder)
{
    const QString base = testsupport::scratchDir(QStringLiteral("delete-group"));
    const QString root = base + QStringLiteral("/catalogue");
    const QString outside = base + QStringLiteral("/outside");
    writeBytes(outside + QStringLiteral("/target.jpg"), "linked target");
    writeBytes(outside + QStringLiteral("/other.jpg"), "outside file");
    writeBytes(root + QStringLiteral("/Cards/Соседняя/keep.jpg"), "neighbour");

    // A group with plain files, a hidden file, a sub-folder and a link to a file outside.
    const QString mixed = root + QStringLiteral("/Cards/Старая");
    for (const char *name : {"a.jpg", "a.jpg.jpeg", ".hidden"})
        writeBytes(mixed + QLatin1Char('/') + QString::fromUtf8(name), "x");
    writeBytes(mixed + QStringLiteral("/sub/inner.jpg"), "inner");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target.jpg"), mixed + QStringLiteral("/link.jpg")));

    const QStringList roots{root};
    const GroupDeletion m = deleteTemplateGroup(TemplateKind::Cards, roots, QStringLiteral("старая"));
    EXPECT_EQ(m.error, QString());
    EXPECT_EQ(m.filesDeleted, 3);
    EXPECT_FALSE(m.removed);
    EXPECT_EQ(testsupport::filesBelow(mixed), (QStringList{"link.jpg", "sub/inner.jpg"}));
    EXPECT_EQ(readBytes(outside + QStringLiteral("/target.jpg")), QByteArray("linked target"));

    // A group folder that is itself a link is refused; nothing behind it goes.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/Cards/Внешняя")));
    const GroupDeletion l = deleteTemplateGroup(TemplateKind::Cards, roots, QStringLiteral("Внешняя"));
    EXPECT_FALSE(l.error.isEmpty());
    EXPECT_EQ(l.filesDeleted, 0);
    EXPECT_EQ(testsupport::filesBelow(outside), (QStringList{"other.jpg", "target.jpg"}));

    // Names that would lead elsewhere, and a group that is not there.
    for (const QString &name : {QStringLiteral(".."), QStringLiteral("../Cards"), QStringLiteral("."),
                                QStringLiteral(""), QStringLiteral("Нет такой")})
        EXPECT_FALSE(deleteTemplateGroup(TemplateKind::Cards, roots, name).error.isEmpty()) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Cards/Соседняя/keep.jpg")));

    // A group of plain files only: the folder goes too.
    const QString plain = root + QStringLiteral("/Decor/Цветы");
    for (const char *name : {"a.png", "b.png"})
        writeBytes(plain + QLatin1Char('/') + QString::fromUtf8(name), "x");
    const GroupDeletion p = deleteTemplateGroup(TemplateKind::Decorations, roots, QStringLiteral("Цветы"));
    EXPECT_EQ(p.error, QString());
    EXPECT_EQ(p.filesDeleted, 2);
    EXPECT_TRUE(p.removed);
    EXPECT_FALSE(QFileInfo::exists(plain));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Decor")));
}

TEST(ImportTemplates, PerUserCatalogueIsListedBesideTheShippedOne)
{
    const QString base = testsupport::scratchDir(QStringLiteral("per-user"));
    const QString shipped = base + QStringLiteral("/share");
    const QString own = base + QStringLiteral("/user");
    QDir().mkpath(shipped + QStringLiteral("/Cards/Новый год"));
    platform::setPathOverrides(shipped, base + QStringLiteral("/conf"), base + QStringLiteral("/home"), own);
    EXPECT_EQ(catalogueRoots(), QStringList{platform::dataDir()}); // no per-user folder yet

    const QString folder = sourceFolder(base);
    ImportSettings s;
    s.group = QStringLiteral("Новый год");
    EXPECT_EQ(importTemplates(own, folder, importSourceFiles(folder), s).imported, 3);
    ImportSettings other = s;
    other.group = QStringLiteral("Свои");
    EXPECT_EQ(importTemplates(own, folder, importSourceFiles(folder), other).imported, 3);

    const QStringList roots = catalogueRoots();
    ASSERT_EQ(roots.size(), 2);
    const std::vector<CatalogueGroup> groups = ListCatalogueGroups(CatalogueKind::Cards, roots);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, QStringLiteral("Новый год"));
    EXPECT_EQ(groups[0].folders.size(), 2); // the shipped group and the user's additions are one
    EXPECT_EQ(groups[1].name, QStringLiteral("Свои"));
    EXPECT_EQ(cataloguePictures(CatalogueKind::Cards, roots, QStringLiteral("Новый год")).size(), 3);
    platform::setPathOverrides({}, {}, {}, {});
}

TEST(TemplateManager, DeletionAsksFirstAndTakesOnlyTheChosenFolder)
{
    const QString base = testsupport::scratchDir(QStringLiteral("confirm-delete"));
    const QString shipped = base + QStringLiteral("/share");
    const QString own = base + QStringLiteral("/user");

    struct Case {
        int row; // 0 the shipped folder, 1 the user's import of the same name
        std::vector<bool> answers;
        int questionsAsked;
        bool shippedLeft, ownLeft;
    };
    const Case cases[] = {
        {1, {false}, 1, true, true},       {1, {true}, 1, true, false},       {0, {false}, 1, true, true},
        {0, {true, false}, 2, true, true}, {0, {true, true}, 2, false, true},
    };
    for (const Case &c : cases) {
        for (const QString &root : {shipped, own}) {
            const QString path = root + QStringLiteral("/Cards/Новый год/a.jpg");
            QDir().mkpath(QFileInfo(path).path());
            ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(8, 8), path).isEmpty());
        }
        const std::vector<ManagerGroup> groups = managerGroupList(TemplateKind::Cards, {shipped, own}, {shipped});
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(managerGroupCaption(groups[0]), QStringLiteral("Новый год (встроенная)"));
        EXPECT_EQ(managerGroupCaption(groups[1]), QStringLiteral("Новый год"));

        QStringList asked;
        const ConfirmedGroupDeletion r =
            confirmAndDeleteGroup(TemplateKind::Cards, groups[size_t(c.row)], [&](const QString &q) {
                asked << q;
                return c.answers.at(size_t(asked.size() - 1));
            });
        const std::string label = "row " + std::to_string(c.row) + ", answers " + std::to_string(c.answers.size());
        EXPECT_EQ(asked.size(), c.questionsAsked) << label;
        EXPECT_EQ(asked.value(0), QStringLiteral("Удалить группу «Новый год» и все её шаблоны?")) << label;
        if (asked.size() > 1)
            EXPECT_TRUE(asked[1].contains(QStringLiteral("встроенная"))) << label;
        EXPECT_EQ(r.declined, c.answers.back() == false) << label;
        EXPECT_EQ(QFileInfo::exists(shipped + "/Cards/Новый год"), c.shippedLeft) << label;
        EXPECT_EQ(QFileInfo::exists(own + "/Cards/Новый год"), c.ownLeft) << label;
    }
    EXPECT_TRUE(managerGroupList(TemplateKind::Masks, {shipped, own}, {shipped}).empty());

    // A group the import made inside the program's own folder is the user's, not shipped.
    ImportSettings mine;
    mine.group = QStringLiteral("Свои");
    const QString folder = sourceFolder(base);
    ASSERT_EQ(importTemplates(shipped, folder, importSourceFiles(folder), mine).imported, 3);
    QDir().mkpath(shipped + "/Cards/Новый год");
    ASSERT_TRUE(platform::writePicture(testsupport::samplePhoto(8, 8), shipped + "/Cards/Новый год/a.jpg").isEmpty());
    const std::vector<ManagerGroup> after = managerGroupList(TemplateKind::Cards, {shipped}, {shipped});
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(managerGroupCaption(after[0]), QStringLiteral("Новый год (встроенная)"));
    EXPECT_EQ(managerGroupCaption(after[1]), QStringLiteral("Свои"));
    EXPECT_EQ(groupDeletionQuestions(after[1]).size(), 1);
    EXPECT_EQ(templateDeletionQuestion(QStringLiteral("/x/Cards/Зима/Снег.jpg")),
              QStringLiteral("Удалить шаблон «Снег»?"));
}

TEST(ImportTemplates, SummaryNamesTheCountAndTheGroup)
{
    ImportReport r;
    r.imported = 3;
    ImportSettings s;
    s.group = QStringLiteral("Мои открытки");
    EXPECT_EQ(importSummary(r, s), QStringLiteral("Импортировано шаблонов: 3 в группу «Мои открытки»"));
    s.kind = TemplateKind::Masks;
    EXPECT_EQ(importSummary(r, s), QStringLiteral("Импортировано шаблонов: 3 в раздел «Маски»"));
}

TEST(TemplateManager, ThumbnailShowsTheWindowOfTheMask)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("manager-thumb"));
    // A red card whose mask opens a window in its middle third.
    QImage card(90, 60, QImage::Format_RGB888);
    card.fill(Qt::red);
    QImage mask(90, 60, QImage::Format_Grayscale8);
    mask.fill(255);
    for (int y = 20; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            mask.setPixel(x, y, 0);
    const QString file = dir + QStringLiteral("/card.jpg");
    ASSERT_TRUE(platform::writePicture(card, file).isEmpty());
    platform::WriteOptions lossless;
    lossless.jpegQuality = 100;
    ASSERT_TRUE(platform::writePicture(mask, file + QStringLiteral(".jpeg"), lossless).isEmpty());

    const QImage thumb = managerThumbnail(TemplateKind::Cards, file, {45, 45});
    ASSERT_EQ(thumb.size(), QSize(45, 30));
    const QColor frame = thumb.pixelColor(3, 3);
    const QColor window = thumb.pixelColor(22, 15);
    EXPECT_GT(frame.red(), 200);
    EXPECT_LT(frame.green(), 60);
    EXPECT_GT(window.green(), 180); // the chequered ground, white or grey, shows through
    EXPECT_EQ(window.alpha(), 255);

    // A mask picture has no mask of its own: it is shown as it is.
    EXPECT_EQ(managerThumbnail(TemplateKind::Masks, file, {45, 45}).pixelColor(22, 15).green(), frame.green());
    EXPECT_TRUE(managerThumbnail(TemplateKind::Cards, dir + QStringLiteral("/none.jpg"), {45, 45}).isNull());
}

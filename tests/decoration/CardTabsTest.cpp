// The card page's tabs from the catalogue: a tab per group in the catalogue's
// order, and which one is open at start and after a re-read.
#include "decoration/CardTabs.h"
#include "tests/support/TestImages.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace decoration;

namespace {

QString catalogueOf(const char *name, std::initializer_list<const char *> groups)
{
    const QString root = testsupport::scratchDir(QString::fromUtf8(name));
    QDir().mkpath(root + QStringLiteral("/Cards"));
    for (const char *g : groups)
        QDir().mkpath(root + QStringLiteral("/Cards/") + QString::fromUtf8(g));
    return root;
}

} // namespace

TEST(CardTabs, OneTabPerGroupInOrderAndTheOpenOne)
{
    const struct {
        const char *name;
        std::initializer_list<const char *> groups;
        const char *shown; // the group shown before a re-read
        QStringList captions;
        int current;
    } cases[] = {
        {"card-tabs-shipped",
         {"Универсальные", "Свадьба", "8 Марта", "Новый год", "День рождения", "xy", "a.b"},
         "",
         {"8 Марта", "День рождения", "Новый год", "Свадьба", "Универсальные"},
         4},
        // Folder names are captions as they are; the open group is found without regard to case.
        {"card-tabs-case", {"универсальные", "Весна"}, "", {"Весна", "универсальные"}, 1},
        {"card-tabs-kept", {"Универсальные", "Весна", "Осень"}, "ОСЕНЬ", {"Весна", "Осень", "Универсальные"}, 1},
        {"card-tabs-gone", {"Универсальные", "Весна"}, "Осень", {"Весна", "Универсальные"}, 1},
        {"card-tabs-first", {"Осень", "Весна"}, "", {"Весна", "Осень"}, 0},
        {"card-tabs-none", {}, "Весна", {}, -1},
    };
    for (const auto &c : cases) {
        const CardTabs tabs = cardTabs({catalogueOf(c.name, c.groups)}, QString::fromUtf8(c.shown));
        EXPECT_EQ(tabs.captions, c.captions) << c.name;
        EXPECT_EQ(tabs.current, c.current) << c.name;
    }
}

TEST(CardTabs, GroupsOfBothRootsAreOneTabEach)
{
    const QString shipped = catalogueOf("card-tabs-shipped-root", {"Универсальные", "Свадьба"});
    const QString user = catalogueOf("card-tabs-user-root", {"свадьба", "Мои открытки"});
    const CardTabs tabs = cardTabs({shipped, user});
    EXPECT_EQ(tabs.captions, (QStringList{QStringLiteral("Свадьба"), QStringLiteral("Универсальные"),
                                          QStringLiteral("Мои открытки")}));
    EXPECT_EQ(tabs.current, 1);
}

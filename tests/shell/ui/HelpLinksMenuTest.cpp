// The main window's "Справка" menu with the web links of the data folder's
// links file: only those with an address, after "Справка", opened on the desktop.
#include "page/HelpLinks.h"
#include "platform/files/AppPaths.h"
#include "shell/ui/Main.h"
#include "tests/support/TestImages.h"
#include "tests/support/UrlSink.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

TEST(MainWindowHelpMenu, WebLinksWithAnAddressStandBetweenHelpAndAbout)
{
    const QString root = testsupport::scratchDir(QStringLiteral("shell-help-links"));
    for (const char *dir : {"data", "settings", "home"})
        QDir(root).mkpath(QString::fromLatin1(dir));
    const struct {
        const char *file;
        QStringList entries;
    } cases[] = {
        {"[Links]\nSite=https://kadrion.example/\nMail=team@kadrion.example\n",
         {"N9", "ProgramPage", "WriteToDevelopers", "-", "N45"}},
        {"[Links]\nSite=kadrion.example\nMail=\n", {"N9", "ProgramPage", "-", "N45"}},
        {"[Links]\nSite=\nMail=\n", {"N9", "-", "N45"}},
    };
    testsupport::UrlSink sink({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")});
    platform::setPathOverrides(root + "/data/", root + "/settings/", root + "/home/");
    for (const auto &k : cases) {
        QFile f(root + QStringLiteral("/data/") + page::kHelpLinksFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.file);
        f.close();
        shell::TForm1 form;
        const QMenu *help = form.findChild<QMenu *>(QStringLiteral("N4"));
        ASSERT_NE(help, nullptr);
        QStringList entries;
        for (QAction *a : help->actions()) {
            entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (a->objectName() == QStringLiteral("ProgramPage")
                || a->objectName() == QStringLiteral("WriteToDevelopers"))
                a->trigger();
        }
        EXPECT_EQ(entries, k.entries) << k.file;
    }
    platform::setPathOverrides({}, {}, {});
    EXPECT_EQ(sink.opened, (QList<QUrl>{QUrl(QStringLiteral("https://kadrion.example/")),
                                        QUrl(QStringLiteral("mailto:team@kadrion.example")),
                                        QUrl(QStringLiteral("http://kadrion.example"))}));
}

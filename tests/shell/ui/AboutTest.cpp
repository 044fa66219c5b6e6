// The About box names the version the build was made from.
#include "shell/ui/About.h"
#include "platform/Version.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(About, ShowsTheBuildVersion)
{
    shell::TAbout about;
    QStringList shown;
    for (const QLabel *label : about.findChildren<QLabel *>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Версия ") + QLatin1String(platform::kVersion)))
        << shown.join('|').toStdString();
}

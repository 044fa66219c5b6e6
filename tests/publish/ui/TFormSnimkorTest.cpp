#include "platform/widgets/ThumbnailGrid.h"
#include "publish/UploadHistory.h"
#include "publish/ui/TFormSnimkor.h"
#include "tests/publish/PhpService.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace publish;

namespace {

const auto *g_env = ::testing::AddGlobalTestEnvironment(new PhpService);

QString writeSettings(const QString &dir, int port)
{
    const QString path = dir + QStringLiteral("/Service.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[Service]\r\nAddress=http://127.0.0.1:%1/ok\r\nKey=%2\r\nLogin=tester\r\nPassword=%3\r\nTimeout=5\r\n")
                .arg(port)
                .arg(kTestKey, kTestPassword)
                .toUtf8());
    return path;
}

} // namespace

TEST(TFormSnimkorWindow, UploadShowsLinksAndHistorySurvivesReopening)
{
    if (!PhpService::instance || !PhpService::instance->ok)
        GTEST_SKIP() << "php is not available";
    const QString home = testsupport::scratchDir(QStringLiteral("snimkor-window"));
    const QString settings = writeSettings(home, PhpService::instance->port);
    {
        TFormSnimkor w;
        w.setHomeDir(home);
        w.setSettingsFile(settings);
        EXPECT_EQ(w.RecentPhoto->count(), 0);
        w.prepare(testsupport::samplePhoto(120, 90));
        EXPECT_TRUE(w.ResPan->isHidden());
        w.PhotoName->setText(QStringLiteral("Дача"));
        w.sBitBtn1Click();
        EXPECT_FALSE(w.ResPan->isHidden());
        EXPECT_TRUE(w.PhotoUrl->text().endsWith(QStringLiteral("/page")));
        EXPECT_TRUE(w.RSize->text().endsWith(QStringLiteral("/max.jpg")));
        EXPECT_TRUE(w.Size240->text().endsWith(QStringLiteral("/240.jpg")));
        EXPECT_TRUE(w.Size150->text().endsWith(QStringLiteral("/150.jpg")));
        EXPECT_TRUE(w.Progs->isHidden());
        ASSERT_EQ(w.RecentPhoto->count(), 1);
        EXPECT_EQ(w.RecentPhoto->caption(0), QStringLiteral("Дача"));
    }
    // A new window (a restart) reads the history back.
    TFormSnimkor again;
    again.setHomeDir(home);
    ASSERT_EQ(again.RecentPhoto->count(), 1);
    EXPECT_EQ(again.RecentPhoto->caption(0), QStringLiteral("Дача"));
    again.RecentPhoto->setSelectedIndex(0);
    EXPECT_TRUE(again.Hisla->text().endsWith(QStringLiteral("/page")));
    again.DeleteFromListClick();
    EXPECT_EQ(again.RecentPhoto->count(), 0);
    EXPECT_TRUE(UploadHistory(home + QStringLiteral("/Conf.ini")).entries().empty());
}

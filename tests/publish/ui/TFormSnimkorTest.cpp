#include "publish/ui/TFormSnimkor.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "publish/UploadHistory.h"
#include "tests/publish/FakeSecretStore.h"
#include "tests/publish/PhpService.h"
#include "tests/support/UrlSink.h"

#include "publish/MainSnimkor.h"
#include "publish/ServiceAccount.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace publish;

namespace {

const auto *g_env = ::testing::AddGlobalTestEnvironment(new PhpService);

QString writeSettings(const QString &dir, int port, const QString &mode = QStringLiteral("ok"))
{
    const QString path = dir + QStringLiteral("/Service.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral(
                "[Service]\r\nAddress=http://127.0.0.1:%1/%4\r\nKey=%2\r\nLogin=tester\r\nPassword=%3\r\nTimeout=3\r\n")
                .arg(port)
                .arg(kTestKey, kTestPassword, mode)
                .toUtf8());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// A desktop without a secret store: the settings file keeps the secrets.
struct NoSecretStore : FakeSecretStore {
    NoSecretStore() { running = false; }
};

// Answers every message box the window opens, keeping its text.
struct MessageCatcher {
    QStringList texts;
    QTimer timer;
    MessageCatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                // The text may quote the service: it must not be read as markup.
                EXPECT_EQ(box->textFormat(), Qt::PlainText) << box->text().toStdString();
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }
};

QStringList copiesIn(const QString &home)
{
    return QDir(home).entryList({QStringLiteral("*.jpg")}, QDir::Files);
}

QPushButton *openButtonOf(QLineEdit *field)
{
    for (QPushButton *b : field->parentWidget()->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Открыть ссылку"))
            return b;
    return nullptr;
}

} // namespace

TEST(TFormSnimkorWindow, UploadShowsLinksAndHistorySurvivesReopening)
{
    if (!PhpService::instance || !PhpService::instance->ok)
        GTEST_SKIP() << "php is not available";
    const QString home = testsupport::scratchDir(QStringLiteral("snimkor-window"));
    const QString settings = writeSettings(home, PhpService::instance->port);
    {
        NoSecretStore noStore;
        TFormSnimkor w;
        w.setSecretStore(&noStore);
        w.setHomeDir(home);
        w.setSettingsFile(settings);
        EXPECT_EQ(w.RecentPhoto->count(), 0);
        w.prepare(testsupport::samplePhoto(120, 90));
        EXPECT_TRUE(w.ResPan->isHidden());
        w.PhotoName->setText(QStringLiteral("Дача"));
        w.sendPhoto();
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
    again.deleteFromHistory();
    EXPECT_EQ(again.RecentPhoto->count(), 0);
    EXPECT_TRUE(UploadHistory(home + QStringLiteral("/Conf.ini")).entries().empty());
}

TEST(TFormSnimkorWindow, SecondPressIgnoredAndClosingCancelsTheSend)
{
    // A server that takes the connection and never answers keeps the send waiting.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        silent.nextPendingConnection();
        ++connections;
    });
    const QString home = testsupport::scratchDir(QStringLiteral("snimkor-close"));
    const QString settings = writeSettings(home, silent.serverPort(), QString());
    MessageCatcher messages;
    NoSecretStore noStore;
    TFormSnimkor w;
    w.setSecretStore(&noStore);
    w.setHomeDir(home);
    w.setSettingsFile(settings);
    w.prepare(testsupport::samplePhoto(64, 48));
    w.show();
    w.PhotoName->setText(QStringLiteral("Дача"));
    QTimer::singleShot(300, &w, [&] {
        w.sendPhoto(); // pressed again while the first send waits
        QTimer::singleShot(200, &w, [&] { w.reject(); });
    });
    QElapsedTimer t;
    t.start();
    w.sendPhoto();
    EXPECT_LT(t.elapsed(), 2500); // ended by the close, not by the time-out
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(connections, 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.RecentPhoto->count(), 0);
    EXPECT_TRUE(copiesIn(home).isEmpty());

    // Cancel keeps the window open and says so.
    w.prepare(testsupport::samplePhoto(64, 48));
    w.show();
    w.PhotoName->setText(QStringLiteral("Дача"));
    QTimer::singleShot(300, &w, [&] { w.CancelSend->click(); });
    w.sendPhoto();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages.texts, QStringList{kCancelledMessage});
    EXPECT_TRUE(w.sBitBtn1->isEnabled());
    EXPECT_FALSE(w.CancelSend->isEnabled());
}

TEST(TFormSnimkorWindow, FailedSendAfterASuccessShowsNoStaleLinks)
{
    if (!PhpService::instance || !PhpService::instance->ok)
        GTEST_SKIP() << "php is not available";
    const QString home = testsupport::scratchDir(QStringLiteral("snimkor-fail"));
    MessageCatcher messages;
    NoSecretStore noStore;
    TFormSnimkor w;
    w.setSecretStore(&noStore);
    w.setHomeDir(home);
    w.setSettingsFile(writeSettings(home, PhpService::instance->port));
    w.prepare(testsupport::samplePhoto(64, 48));
    w.PhotoName->setText(QStringLiteral("Дача"));
    // The user types on while the send waits for the service.
    QTimer::singleShot(0, &w, [&] { w.PhotoName->setText(QStringLiteral("Другое")); });
    w.sendPhoto();
    ASSERT_FALSE(w.ResPan->isHidden()) << messages.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w.RecentPhoto->count(), 1);
    EXPECT_EQ(w.RecentPhoto->caption(0), QStringLiteral("Дача"));

    writeSettings(home, PhpService::instance->port, QStringLiteral("e500"));
    w.sendPhoto();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(kUploadFailedPrefix)) << messages.texts[0].toStdString();
    EXPECT_FALSE(messages.texts[0].contains(kTestKey));
    EXPECT_FALSE(messages.texts[0].contains(kTestPassword));
    EXPECT_TRUE(w.ResPan->isHidden());
    EXPECT_FALSE(w.Progs->isHidden());
    EXPECT_LT(w.Progs->value(), w.Progs->maximum());
    EXPECT_EQ(w.RecentPhoto->count(), 1);
    EXPECT_EQ(UploadHistory(home + QStringLiteral("/Conf.ini")).entries().size(), 1u);
    EXPECT_EQ(copiesIn(home).size(), 1);
}

TEST(TFormSnimkorWindow, LinksOpenOnlyAsWebAddresses)
{
    testsupport::UrlSink sink({"http", "https", "file", "javascript", "smb"});
    TFormSnimkor w;
    w.setHomeDir(testsupport::scratchDir(QStringLiteral("snimkor-links")));
    QPushButton *open = openButtonOf(w.RSize);
    ASSERT_NE(open, nullptr);
    for (const char *link : {"file:///bin/sh", "javascript:alert(1)", "smb://host/share", "  https://photos.test/a "}) {
        w.RSize->setText(QString::fromLatin1(link));
        open->click();
    }
    EXPECT_EQ(sink.opened, QList<QUrl>{QUrl(QStringLiteral("https://photos.test/a"))});
}

TEST(TFormSnimkorWindow, AccountTabKeepsSecretsInTheStore)
{
    if (!PhpService::instance || !PhpService::instance->ok)
        GTEST_SKIP() << "php is not available";
    const QString home = testsupport::scratchDir(QStringLiteral("snimkor-account"));
    const QString settings = writeSettings(home, PhpService::instance->port);
    MessageCatcher messages;
    FakeSecretStore store;
    TFormSnimkor w;
    w.setSecretStore(&store);
    w.setHomeDir(home);
    w.setSettingsFile(settings);
    w.Pags->setCurrentIndex(2);
    // The file's secrets moved into the store, said once.
    EXPECT_EQ(w.ServiceKey->text(), kTestKey);
    EXPECT_EQ(w.ServicePassword->echoMode(), QLineEdit::Password);
    ASSERT_EQ(messages.texts, QStringList{kSecretsMovedNotice.arg(settings)});
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains(kTestKey.toLatin1()) || text.contains(kTestPassword.toLatin1())) << text.toStdString();

    // A plain http address elsewhere is refused before anything is saved.
    w.ServiceAddress->setText(QStringLiteral("http://photos.example"));
    w.SaveAccount->click();
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[1].contains(QStringLiteral("https://")));
    EXPECT_EQ(loadServiceSettings(settings).address,
              QStringLiteral("http://127.0.0.1:%1/ok").arg(PhpService::instance->port));

    w.loadAccount();
    store.entries.clear();
    w.SaveAccount->click();
    EXPECT_EQ(messages.texts.value(2), kSavedInStoreText);
    EXPECT_EQ(store.entries.size(), 2);

    // The send reads the secrets from the store alone: the file has none.
    w.prepare(testsupport::samplePhoto(64, 48));
    w.PhotoName->setText(QStringLiteral("Дача"));
    w.sendPhoto();
    EXPECT_FALSE(w.ResPan->isHidden()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.texts.size(), 3);
}

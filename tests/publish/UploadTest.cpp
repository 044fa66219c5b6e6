#include "platform/codec/PictureIO.h"
#include "platform/files/IniFile.h"
#include "publish/MainSnimkor.h"
#include "publish/UploadHistory.h"
#include "tests/publish/PhpService.h"
#include "tests/support/TestImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>

using namespace publish;

namespace {

const auto *g_env = ::testing::AddGlobalTestEnvironment(new PhpService);

const QString kKey = kTestKey;
const QString kPass = kTestPassword;

UploadLinks pageLink(const QString &page)
{
    UploadLinks l;
    l.page = page;
    return l;
}

ServiceSettings settingsFor(const QString &address)
{
    return testAccount(address);
}

class Upload : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PhpService::instance || !PhpService::instance->ok)
            GTEST_SKIP() << "php is not available";
        home = testsupport::scratchDir(
            QStringLiteral("upload-home-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        history = home + QStringLiteral("/Conf.ini");
    }
    QString base(const char *mode) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(PhpService::instance->port).arg(QLatin1String(mode));
    }
    UploadOutcome send(const QString &address, const QImage &pic = testsupport::samplePhoto(64, 48))
    {
        PhotoUploader up(settingsFor(address), home, history);
        return up.send(pic, QStringLiteral("Закат"), QStringLiteral("у моря"), QStringLiteral("море, лето"));
    }
    void expectNothingRecorded(const UploadOutcome &o)
    {
        EXPECT_FALSE(o.ok);
        EXPECT_FALSE(o.message.isEmpty());
        EXPECT_FALSE(o.message.contains(kKey));
        EXPECT_FALSE(o.message.contains(kPass));
        EXPECT_TRUE(UploadHistory(history).entries().empty());
        // A copy that was never uploaded is not left behind.
        EXPECT_TRUE(QDir(home).entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty());
    }
    QString home, history;
};

} // namespace

TEST(UploadPieces, SplitAtCarriageReturnsOutsideQuotes)
{
    EXPECT_EQ(splitResponse(QStringLiteral("a\r\nb\r\nc\r\nd")), (QStringList{"a", "\nb", "\nc", "\nd"}));
    EXPECT_EQ(splitResponse(QStringLiteral("\"x\ry\"\rz")), (QStringList{"\"x\ry\"", "z"}));
    EXPECT_EQ(splitResponse(QString()), QStringList{QString()});
}

TEST(UploadPieces, CopyWidthAndSecrets)
{
    EXPECT_EQ(uploadCopy(QImage(1200, 800, QImage::Format_RGB888)).size(), QSize(1200, 800));
    EXPECT_EQ(uploadCopy(QImage(3000, 2000, QImage::Format_RGB888)).size(), QSize(1600, 1067));
    const QString t =
        withoutSecrets(QStringLiteral("Error transferring http://h/api/login.php?key=abc&pass=7654321 - x 7654321"),
                       {QStringLiteral("abc"), QStringLiteral("7654321")});
    EXPECT_EQ(t, QStringLiteral("Error transferring http://h/api/login.php - x ***"));
}

TEST(UploadHistoryFile, LowestFreeSectionReusedAndOverflow)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("upload-history"));
    UploadHistory h(dir + QStringLiteral("/Conf.ini"));
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << dir + QStringLiteral("/%1.jpg").arg(i);
        QFile f(files.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(h.record(files.last(), QStringLiteral("c%1").arg(i), pageLink(QStringLiteral(" u%1 ").arg(i))), i);
    }
    EXPECT_EQ(h.urlOf(files[1]), QStringLiteral("u1"));
    EXPECT_EQ(h.remove(files[1]), QString());
    EXPECT_EQ(h.urlOf(files[1]), QString());
    EXPECT_EQ(h.entries().size(), 2u);
    EXPECT_EQ(h.freeSection(), 1);
    EXPECT_EQ(h.record(files[1], QStringLiteral("again"), UploadLinks()), 1);

    platform::IniFile full;
    for (int s = 0; s <= UploadHistory::kLastSection; ++s)
        full.writeString(QString::number(s), QStringLiteral("FileName"), QStringLiteral("x"));
    ASSERT_EQ(full.save(dir + QStringLiteral("/Full.ini")), QString());
    UploadHistory hf(dir + QStringLiteral("/Full.ini"));
    EXPECT_EQ(hf.record(files[0], QStringLiteral("late"), pageLink(QStringLiteral("L"))),
              UploadHistory::kOverflowSection);
    EXPECT_EQ(hf.urlOf(files[0]), QStringLiteral("L"));
}

TEST(UploadHistoryFile, ReusedSectionKeepsKeyOrderAndStaleEntriesGo)
{
    const QString dir = testsupport::scratchDir(QStringLiteral("upload-history-reuse"));
    const QString path = dir + QStringLiteral("/Conf.ini");
    const QString a = dir + QStringLiteral("/1.jpg"), b = dir + QStringLiteral("/2.jpg");
    for (const QString &f : {a, b}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    UploadHistory h(path);
    UploadLinks old;
    old.page = QStringLiteral("old-page");
    old.full = QStringLiteral("old-max");
    ASSERT_EQ(h.record(a, QStringLiteral("old"), old), 0);
    ASSERT_EQ(h.remove(a), QString());
    UploadLinks fresh;
    fresh.page = QStringLiteral("new-page");
    ASSERT_EQ(h.record(b, QStringLiteral("new"), fresh), 0);
    const platform::IniFile ini(path);
    EXPECT_EQ(ini.keys(QStringLiteral("0")), (QStringList{"FileName", "Caption", "Url", "Max", "Size240", "Size150"}));
    EXPECT_EQ(ini.readString(QStringLiteral("0"), QStringLiteral("Max")), QString());

    // The copy of an entry was deleted by hand and its number came round again:
    // the new upload must not be listed twice, nor under the old caption and link.
    const QString c = dir + QStringLiteral("/3.jpg");
    ASSERT_EQ(h.record(c, QStringLiteral("gone"), pageLink(QStringLiteral("gone-page"))), 1);
    {
        QFile file(c);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(h.record(c, QStringLiteral("again"), pageLink(QStringLiteral("again-page"))), 1);
    const auto entries = h.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].caption, QStringLiteral("again"));
    EXPECT_EQ(h.urlOf(c), QStringLiteral("again-page"));
}

TEST_F(Upload, SendsAndRecordsTheFourLinks)
{
    const UploadOutcome o = send(base("ok"), testsupport::samplePhoto(3000, 2000));
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    const QString b = QStringLiteral("http://photos.test/%D0%97%D0%B0%D0%BA%D0%B0%D1%82");
    EXPECT_EQ(o.pageCaption, b + QStringLiteral("/page"));
    EXPECT_EQ(o.links.full, b + QStringLiteral("/max.jpg"));
    EXPECT_EQ(o.links.size240, b + QStringLiteral("/240.jpg"));
    EXPECT_EQ(o.links.size150, b + QStringLiteral("/150.jpg"));
    EXPECT_EQ(o.section, 0);

    const auto uploaded = platform::readPicture(PhpService::instance->log + QStringLiteral("/last.jpg"));
    ASSERT_TRUE(uploaded.ok());
    EXPECT_EQ(uploaded.image.size(), QSize(1600, 1067));
    EXPECT_EQ(platform::readExifSoftware(o.fileName), QStringLiteral("Кадрион - http://kadrion.test/"));
    QFile fields(PhpService::instance->log + QStringLiteral("/last.txt"));
    ASSERT_TRUE(fields.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(fields.readAll()), QStringLiteral("Закат\nу моря\nморе, лето\n"));

    const auto entries = UploadHistory(history).entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Закат"));
    EXPECT_EQ(entries[0].links.page, b + QStringLiteral("/page"));
    const QByteArray stored = [&] {
        QFile f(history);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(stored.contains(kKey.toUtf8()));
    EXPECT_FALSE(stored.contains(kPass.toUtf8()));
}

TEST_F(Upload, QuotedAndShortAnswersStillSucceed)
{
    UploadOutcome q = send(base("quoted"));
    ASSERT_TRUE(q.ok) << q.message.toStdString();
    EXPECT_EQ(q.pageCaption, QStringLiteral("http://photos.test/\"a\rb\""));
    EXPECT_EQ(q.links.size150, QStringLiteral("s"));
    UploadOutcome f = send(base("few"));
    ASSERT_TRUE(f.ok) << f.message.toStdString();
    EXPECT_TRUE(f.links.size240.isEmpty());
    EXPECT_FALSE(f.links.full.isEmpty());
}

TEST_F(Upload, FaultsEndWithAMessageAndNoHistory)
{
    struct Case {
        const char *mode;
        QString expected; // empty: any message
    } cases[] = {
        {"loginfail",
         kLoginFailedPrefix + QStringLiteral("Служба размещения ответила ошибкой 500 (Internal Server Error)")},
        {"e500",
         kUploadFailedPrefix + QStringLiteral("Служба размещения ответила ошибкой 500 (Internal Server Error)")},
        {"html", kErrorPageMessage},
        {"flood", kTooLongAnswerMessage},
        {"complaint", kEmptyAnswerMessage + QStringLiteral(" Ответ службы: Wrong key ***")},
        {"trunc", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const UploadOutcome o = send(base(c.mode));
        expectNothingRecorded(o);
        if (!c.expected.isEmpty())
            EXPECT_EQ(o.message, c.expected);
        else
            EXPECT_TRUE(o.message.startsWith(kUploadFailedPrefix)) << o.message.toStdString();
    }
    // Nothing listening.
    expectNothingRecorded(send(QStringLiteral("http://127.0.0.1:%1").arg(freePort())));
}

TEST_F(Upload, SilentAndResettingPeers)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    QElapsedTimer t;
    t.start();
    const UploadOutcome o = send(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    expectNothingRecorded(o);
    EXPECT_EQ(o.message, kConnectionMessage);
    EXPECT_LT(t.elapsed(), 10000);

    QTcpServer reset;
    ASSERT_TRUE(reset.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&reset, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = reset.nextPendingConnection();
        linger l{1, 0};
        ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
        s->abort();
        s->deleteLater();
    });
    expectNothingRecorded(send(QStringLiteral("http://127.0.0.1:%1").arg(reset.serverPort())));
}

TEST_F(Upload, UntrustedCertificateIsNeverIgnored)
{
    if (!QSslSocket::supportsSsl() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "no TLS here";
    // A self-signed certificate for 127.0.0.1, as a man in the middle would present.
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                   home + QStringLiteral("/key.pem"), "-out", home + QStringLiteral("/cert.pem")});
    ASSERT_TRUE(openssl.waitForFinished(20000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile certFile(home + QStringLiteral("/cert.pem")), keyFile(home + QStringLiteral("/key.pem"));
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int handshakes = 0;
    qint64 requestBytes = 0; // anything the client sent after a finished handshake
    QObject::connect(&server, &QSslServer::startedEncryptionHandshake, [&] { ++handshakes; });
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        auto *sock = qobject_cast<QSslSocket *>(server.nextPendingConnection());
        QObject::connect(sock, &QIODevice::readyRead,
                         [sock, &requestBytes] { requestBytes += sock->readAll().size(); });
    });
    const UploadOutcome o = send(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()));
    expectNothingRecorded(o);
    EXPECT_EQ(o.message, kConnectionMessage);
    EXPECT_GE(handshakes, 1);
    EXPECT_EQ(requestBytes, 0); // the key and password never went over the untrusted connection
}

TEST_F(Upload, UnwritableHomeEndsWithAMessage)
{
    // A plain file where the folder should be: the folder cannot be made.
    const QString blocker = home + QStringLiteral("/blocker");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PhotoUploader up(settingsFor(base("ok")), blocker + QStringLiteral("/KadrionHome"), history);
    const UploadOutcome o = up.send(testsupport::samplePhoto(16, 16), QStringLiteral("Закат"), QString(), QString());
    expectNothingRecorded(o);
    EXPECT_TRUE(o.message.contains(QStringLiteral("KadrionHome"))) << o.message.toStdString();
}

TEST_F(Upload, MissingNameOrSettings)
{
    PhotoUploader up(settingsFor(base("ok")), home, history);
    EXPECT_EQ(up.send(testsupport::samplePhoto(8, 8), QString(), {}, {}).message, kNameMissingMessage);
    ServiceSettings bad = settingsFor(base("ok"));
    bad.key.clear();
    bad.password = QStringLiteral("12");
    const QString p = bad.problem();
    EXPECT_TRUE(p.contains(QStringLiteral("Key")));
    EXPECT_TRUE(p.contains(QStringLiteral("Password")));
    EXPECT_FALSE(p.contains(QStringLiteral("12")));
    // The message names the file that was read, so the user knows which one to edit.
    const QString missingFile = home + QStringLiteral("/Нет.ini");
    EXPECT_TRUE(loadServiceSettings(missingFile).problem().contains(QDir::toNativeSeparators(missingFile)));
}

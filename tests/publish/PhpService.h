#pragma once
// The PHP test double of the photo-hosting service (server/router.php), started
// once per test program on a free port of 127.0.0.1.
#include "publish/ServiceSettings.h"
#include "tests/support/TestImages.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

inline const QString kTestKey = QStringLiteral("0123456789abcdef0123456789abcdef");
inline const QString kTestPassword = QStringLiteral("1234567");

// The test account at `address`, as the PHP service and the loopback services expect it.
inline publish::ServiceSettings testAccount(const QString &address)
{
    publish::ServiceSettings s;
    s.address = address;
    s.key = kTestKey;
    s.login = QStringLiteral("tester");
    s.password = kTestPassword;
    s.site = QStringLiteral("http://kadrion.test/");
    s.timeoutSeconds = 2;
    return s;
}

inline int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

inline bool waitForPort(int port)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QTcpSocket sock;
        sock.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (sock.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// The PHP test service, started once for the whole suite.
class PhpService : public ::testing::Environment {
public:
    static inline PhpService *instance = nullptr;
    QProcess php;
    int port = 0;
    QString log;
    bool ok = false;

    void SetUp() override
    {
        instance = this;
        if (QStandardPaths::findExecutable(QStringLiteral("php")).isEmpty())
            return;
        port = freePort();
        // ctest runs test cases as parallel processes: one folder per server.
        log = testsupport::scratchDir(QStringLiteral("upload-server-%1").arg(port));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KADRION_TEST_LOG"), log);
        php.setProcessEnvironment(env);
        php.setStandardErrorFile(log + QStringLiteral("/server.log"));
        php.setStandardOutputFile(QProcess::nullDevice());
        php.start(QStringLiteral("php"), {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                                          QStringLiteral(KADRION_SOURCE_DIR "/tests/publish/server/router.php")});
        ok = php.waitForStarted(5000) && waitForPort(port);
    }
    void TearDown() override
    {
        php.kill();
        php.waitForFinished(3000);
    }
};

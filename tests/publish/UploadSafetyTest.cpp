/*
 * Checks what an upload must refuse and what it must not give away: plain HTTP to other machines,
 * redirects to another origin, malformed, endless or missing answers, and local copies that others
 * could read. The address and answer rules are tested on tables. The other tests run whole sends
 * against LoopbackService objects, which count connections and keep the bytes received, so a
 * refusal shows in what reached the peer as well as in the message. UploadHistory is then opened
 * on the Conf.ini of the same home folder to see whether anything was recorded.
 */
#include "publish/MainSnimkor.h"
#include "publish/ServiceAddress.h"
#include "publish/ServiceAnswer.h"
#include "publish/UploadErrors.h"
#include "publish/UploadHistory.h"
#include "tests/publish/LoopbackService.h"
#include "tests/publish/PhpService.h"
#include "tests/support/TestImages.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkInterface>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace publish;
using Request = LoopbackService::Request;

namespace {

// A well-formed answer: the links to the page, the full size, the 240 and the 150 size, split by
// CRLF and with no line end after the last. Some tests spoil its line ends on purpose.
const QByteArray kLinks = "https://photos.test/p\r\nhttps://photos.test/max.jpg\r\nhttps://photos.test/240.jpg\r\n"
                          "https://photos.test/150.jpg";

// Login and upload both happen inside send(). The history goes to Conf.ini in `home`, where a test
// can read it afterwards, so tests that share a folder between sends also share the history.
UploadOutcome sendTo(const QString &address, const QString &home)
{
    PhotoUploader up(testAccount(address), home, home + QStringLiteral("/Conf.ini"));
    return up.send(testsupport::samplePhoto(32, 24), QStringLiteral("Закат"), {}, {});
}

// A failed stat gives 0, which differs from the modes expected below, so a missing file fails the
// check.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Everything the secrets look like on the wire.
bool holdsASecret(const QByteArray &bytes)
{
    // Both values are plain ASCII letters and digits, which percent-encoding leaves alone, so a
    // query or a form shows them exactly like this.
    return bytes.contains(kTestKey.toLatin1()) || bytes.contains(kTestPassword.toLatin1());
}

} // namespace

TEST(UploadAddress, PlainHttpOnlyOnThisMachine)
{
    const struct {
        const char *address;
        bool allowed;
    } cases[] = {
        {"https://photos.example/api", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.45.6.7", true},
        {"http://[::1]:9000", true},
        {"http://LocalHost.", true},
        {"http://photos.example", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhost.example.com", false},
        {"http://10.0.0.1", false},
        {"HTTP://photos.example/?key=abc", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        const QString problem = plainHttpProblem(QUrl(QString::fromLatin1(c.address)));
        EXPECT_EQ(problem.isEmpty(), c.allowed) << problem.toStdString();
        if (!c.allowed) {
            EXPECT_TRUE(problem.contains(QStringLiteral("https://")));
            // The message may show the address but not its query, because that is where the key
            // would stand.
            EXPECT_FALSE(problem.contains(QStringLiteral("key=")));
        }
    }
    // An origin is scheme, host and port. Case does not count, 443 equals a missing https port,
    // and path and query play no part. The refusals that follow differ in scheme, port and host in
    // turn.
    EXPECT_TRUE(sameOrigin(QUrl("https://h.example/a"), QUrl("HTTPS://H.example:443/b?c")));
    EXPECT_FALSE(sameOrigin(QUrl("https://h.example"), QUrl("http://h.example")));
    EXPECT_FALSE(sameOrigin(QUrl("http://h.example"), QUrl("http://h.example:8080")));
    EXPECT_FALSE(sameOrigin(QUrl("http://h.example"), QUrl("http://g.example")));
}

TEST(UploadAddress, PlainHttpToAnotherMachineConnectsNowhere)
{
    // An address of this machine that is not loopback: the rule must refuse it, yet a connection
    // would arrive here and be counted. Which one the loop ends on does not matter.
    QHostAddress own;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            own = a;
    if (own.isNull())
        GTEST_SKIP() << "this machine has no address besides loopback";
    LoopbackService service([](const Request &) { return LoopbackService::reply("200 OK", kLinks); }, own);
    const QString home = testsupport::scratchDir(QStringLiteral("upload-plain-http"));
    const UploadOutcome o = sendTo(service.address(), home);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, kPlainHttpMessage.arg(service.address()));
    // The refusal has to come before a connection is opened, since the very first request, the
    // login, carries the secrets in its query.
    EXPECT_EQ(service.connections, 0);
}

TEST(UploadAnswer, LinesSplitByCarriageReturns)
{
    const QString key = kTestKey;
    // Page and full size are the least that is accepted; missing small sizes stay empty. The
    // answer with one bare LF is refused although cutting at CR gives three pieces, because the
    // middle piece holds two links. A blank second line counts as a missing link. From a complaint
    // only the first line is quoted, with the key blanked out.
    const struct {
        QString text;
        QString error; // empty: read
        QString page, full, size150;
    } cases[] = {
        {QString::fromLatin1(kLinks),
         {},
         "https://photos.test/p",
         "https://photos.test/max.jpg",
         "https://photos.test/150.jpg"},
        {"http://a/p\r\nhttp://a/m", {}, "http://a/p", "http://a/m", ""},
        // A link's query may carry the key; nothing with a query is shown or recorded.
        {"http://a/p?s=" + key + "\r\nhttp://a/m#x\r\n", {}, "http://a/p", "http://a/m", ""},
        {"http://a/p\nhttp://a/m\nhttp://a/240\nhttp://a/150", kBadAnswerMessage},
        {"http://a/p\r\nhttp://a/m\nhttp://a/240\r\nhttp://a/150", kBadAnswerMessage},
        {"http://a/p", kBadAnswerMessage},
        {"http://a/p\r\n  \r\nhttp://a/240", kBadAnswerMessage},
        {"", kEmptyAnswerMessage},
        {"<html><body>down</body></html>", kErrorPageMessage},
        {"Wrong key " + key + "\nmore", kEmptyAnswerMessage + " Ответ службы: Wrong key ***"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ServiceAnswer a = readServiceAnswer(c.text, {key});
        EXPECT_EQ(a.error, c.error);
        // Refused rows leave the link columns empty, so there is nothing to compare.
        if (!c.error.isEmpty())
            continue;
        EXPECT_EQ(a.links.page, c.page);
        EXPECT_EQ(a.links.full, c.full);
        EXPECT_EQ(a.links.size150, c.size150);
        EXPECT_FALSE(a.pageCaption.contains(key));
    }
}

// Qt's client may lose a redirected request sent again over the same connection;
// the service closes it, so each case shows the rule and not that race.
const QByteArray kClose = "Connection: close\r\n";

// A redirect at login (302) or at the upload (307, which sends the form again)
// to another port, host or scheme reaches nothing there; within the service it is followed.
TEST(UploadRedirects, OnlyTheConfiguredOriginIsFollowed)
{
    // Another host that is loopback too: plain HTTP to it is allowed, so only the origin rule can
    // stop the redirect.
    LoopbackService other([](const Request &) { return LoopbackService::reply("200 OK", kLinks); },
                          QHostAddress(QStringLiteral("127.0.0.2")));
    LoopbackService otherPort([](const Request &) { return LoopbackService::reply("200 OK", kLinks); });
    const QString home = testsupport::scratchDir(QStringLiteral("upload-redirects"));
    // "localhost" reaches the same machine and port but is another host name, so it counts as
    // elsewhere. A bare path stays on the service's own origin. Keep the refused rows before the
    // followed ones: they share one history file, which must still be empty when a refused row
    // looks at it.
    const struct {
        bool atLogin;
        QString target; // with "%1" for the service's own port
        bool followed;
    } cases[] = {
        {true, otherPort.address("/api/login.php?key=x"), false},
        {false, otherPort.address("/api/upload.php"), false},
        {true, other.address("/api/login.php"), false},
        {false, other.address("/api/upload.php?key=x"), false},
        {false, QStringLiteral("https://127.0.0.1:%1/api/upload.php"), false},
        {false, QStringLiteral("http://localhost:%1/api/upload.php"), false},
        {true, QStringLiteral("/moved/api/login.php"), true},
        {false, QStringLiteral("http://127.0.0.1:%1/moved/api/upload.php"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString() + (c.atLogin ? " at login" : " at upload"));
        // Captured by reference below, because the port is filled in only after the service
        // listens; no request comes before sendTo.
        QString target = c.target;
        LoopbackService service([&](const Request &r) {
            // Marks the request that already followed the redirect. Without it, the service would
            // move that one again and never give a real answer.
            const bool moved = r.head.contains(" /moved/");
            if (r.isLogin() == c.atLogin && !moved)
                return LoopbackService::reply(c.atLogin ? "302 Found" : "307 Temporary Redirect", "",
                                              "Location: " + target.toUtf8() + "\r\n" + kClose);
            return LoopbackService::reply("200 OK", r.isLogin() ? "0" : kLinks);
        });
        if (target.contains(QLatin1String("%1")))
            target = target.arg(service.port());
        const UploadOutcome o = sendTo(service.address(), home);
        // Both services live through the whole loop, so a stray connection from one row would also
        // fail the rows after it.
        EXPECT_EQ(other.connections + otherPort.connections, 0);
        EXPECT_EQ(o.ok, c.followed) << o.message.toStdString();
        if (!c.followed) {
            EXPECT_EQ(o.message, kRedirectElsewhereMessage.arg(originText(QUrl(target))));
            EXPECT_FALSE(o.message.contains(QStringLiteral("key=")));
            EXPECT_TRUE(UploadHistory(home + QStringLiteral("/Conf.ini")).entries().empty());
        }
    }
    EXPECT_FALSE(holdsASecret(other.received));
    EXPECT_FALSE(holdsASecret(otherPort.received));

    // A service that keeps moving the request: the send gives up after a few hops.
    LoopbackService loop([](const Request &r) {
        // The second word of the request line is the path just asked for. Sending the client back
        // to it keeps each hop on the allowed origin, so the limit on hops is what ends the send.
        return LoopbackService::reply("302 Found", "", "Location: " + r.head.split(' ').value(1) + "\r\n" + kClose);
    });
    const UploadOutcome o = sendTo(loop.address(), home);
    EXPECT_FALSE(o.ok);
    // The login itself is redirected, so the message has the login prefix and the upload is never
    // tried.
    EXPECT_EQ(o.message, kLoginFailedPrefix + kRedirectText) << o.message.toStdString();
}

TEST(UploadReplies, CapStatusAndSilenceWhileReading)
{
    const QString home = testsupport::scratchDir(QStringLiteral("upload-replies"));
    // A gigabyte answer is cut off as soon as it passes the cap, not after it was read.
    LoopbackService flood([](const Request &r) {
        if (r.isLogin())
            return LoopbackService::reply("200 OK", "0");
        // Headers alone, announcing 1073741824 bytes, the same 2^30 as floodBytes. The body
        // follows from keepFlooding, which runs each time earlier bytes have been written.
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
    });
    flood.floodBytes = qint64(1) << 30;
    UploadOutcome o = sendTo(flood.address(), home);
    EXPECT_EQ(o.message, kTooLongAnswerMessage);
    EXPECT_LT(flood.flooded, 16 << 20); // a little over the cap in socket buffers, not the gigabyte

    // The service's status at login is its answer, not a connection problem.
    LoopbackService broken([](const Request &r) {
        return r.isLogin() ? LoopbackService::reply("500 Internal Server Error", "down")
                           : LoopbackService::reply("200 OK", kLinks);
    });
    o = sendTo(broken.address(), home);
    EXPECT_EQ(o.message,
              kLoginFailedPrefix + QStringLiteral("Служба размещения ответила ошибкой 500 (Internal Server Error)"));
    // One request means that the failed login ended the send before the photo was posted.
    EXPECT_EQ(broken.requests.size(), 1);

    // The lines split by LF only: refused, nothing recorded.
    LoopbackService lf([](const Request &r) {
        return LoopbackService::reply("200 OK",
                                      r.isLogin() ? QByteArray("0") : QByteArray(kLinks).replace("\r\n", "\n"));
    });
    o = sendTo(lf.address(), home);
    EXPECT_EQ(o.message, kBadAnswerMessage);
    // The earlier sends of this test used the same folder, so an empty history covers them as
    // well.
    EXPECT_TRUE(UploadHistory(home + QStringLiteral("/Conf.ini")).entries().empty());

    // An upload that is never answered times out without Qt complaining about the closed reply.
    static QStringList warnings;
    // The list is static because Qt takes a plain function as message handler, and a lambda
    // converts to one only if it captures nothing. It is cleared because a static list would
    // outlast a repeated run.
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { warnings << m; });
    // The login gets its answer; for the upload an empty array makes LoopbackService write nothing
    // and keep the connection open.
    LoopbackService silent(
        [](const Request &r) { return r.isLogin() ? LoopbackService::reply("200 OK", "0") : QByteArray(); });
    ServiceSettings quick = testAccount(silent.address());
    // This send waits out the whole timeout, so one second is used instead of the account's two.
    quick.timeoutSeconds = 1;
    PhotoUploader up(quick, home, home + QStringLiteral("/Conf.ini"));
    o = up.send(testsupport::samplePhoto(32, 24), QStringLiteral("Закат"), {}, {});
    // Put back before the checks, so that later messages are no longer collected here.
    qInstallMessageHandler(previous);
    EXPECT_EQ(o.message, kConnectionMessage);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(UploadReplies, CopiesAndHistoryAreTheUsersAlone)
{
    // KadrionHome is not made by the test, so the mode found on it is the uploader's doing.
    const QString home = testsupport::scratchDir(QStringLiteral("upload-private")) + QStringLiteral("/KadrionHome");
    LoopbackService service(
        [](const Request &r) { return LoopbackService::reply("200 OK", r.isLogin() ? "0" : kLinks); });
    const UploadOutcome o = sendTo(service.address(), home);
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(o.links.size240, QStringLiteral("https://photos.test/240.jpg"));
    EXPECT_EQ(modeOf(home), 0700u);
    // The copy and the history are closed to others by their own modes, not just by the folder
    // around them.
    EXPECT_EQ(modeOf(o.fileName), 0600u);
    EXPECT_EQ(modeOf(home + QStringLiteral("/Conf.ini")), 0600u);
    // Every secret went to the configured service: the login's query and the form's key.
    ASSERT_EQ(service.requests.size(), 2);
    EXPECT_TRUE(holdsASecret(service.requests[0].head));
    EXPECT_TRUE(service.requests[1].body.contains(kTestKey.toLatin1()));
}

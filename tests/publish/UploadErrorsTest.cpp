/*
 * Checks that a failed upload is explained in Russian, without the address's query or the secrets.
 * The first test feeds uploadErrorText a table of errors, statuses and reasons; the second sends a
 * photo with PhotoUploader to a LoopbackService that accepts the login and refuses the upload, and
 * so sees the same text as the caller of send() gets it, behind kUploadFailedPrefix.
 */
#include "publish/UploadErrors.h"
#include "publish/MainSnimkor.h"
#include "tests/publish/LoopbackService.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

using namespace publish;
using E = QNetworkReply::NetworkError;

TEST(UploadErrors, StatusOrTransportClassInRussian)
{
    // Longer than kMaxReasonLength, so the expected text is its first part and an ellipsis.
    const QString longReason(300, QLatin1Char('x'));
    // White space is folded, so "  odd\r\n reason " becomes "odd reason" and cannot break the
    // message into lines; an empty reason drops the parentheses. In the secret's row the blanked
    // reason is kMaxReasonLength - 4 letters plus the four characters " ***", which just fits
    // without an ellipsis. Cutting first would have kept " sec".
    const struct {
        E error;
        int status;
        QString reason;
        QString expected;
    } cases[] = {
        {E::InternalServerError, 500, "Internal Server Error",
         "Служба размещения ответила ошибкой 500 (Internal Server Error)"},
        {E::ContentNotFoundError, 404, "Not Found", "Служба размещения ответила ошибкой 404 (Not Found)"},
        {E::ServiceUnavailableError, 503, "", "Служба размещения ответила ошибкой 503"},
        {E::UnknownServerError, 599, "  odd\r\n reason ", "Служба размещения ответила ошибкой 599 (odd reason)"},
        {E::ContentAccessDenied, 403, longReason,
         kHttpStatusText.arg(403) + " (" + longReason.left(kMaxReasonLength) + "…)"},
        // The secret is blanked out before the cut, which would otherwise leave part of it.
        {E::ContentAccessDenied, 403, longReason.left(kMaxReasonLength - 4) + " secret-key",
         kHttpStatusText.arg(403) + " (" + longReason.left(kMaxReasonLength - 4) + " ***)"},
        {E::ConnectionRefusedError, 0, "", kRefusedText},
        {E::TimeoutError, 0, "", kTimedOutText},
        {E::HostNotFoundError, 0, "", kHostNotFoundText},
        {E::SslHandshakeFailedError, 0, "", kTlsText},
        {E::RemoteHostClosedError, 0, "", kClosedText},
        {E::ProxyNotFoundError, 0, "", kProxyText},
        {E::TooManyRedirectsError, 302, "Found", kRedirectText}, // a redirect status is no error status
        {E::UnknownNetworkError, 0, "", "Ошибка сети (код 99)"},
        {E::NoError, 200, "OK", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(uploadErrorText(c.error, c.status, c.reason, {QStringLiteral("secret-key")}), c.expected);
    }
}

namespace {

// Logs in anyone, answers every upload with `statusLine` once the whole request has arrived.
LoopbackService::Answer statusService(const QByteArray &statusLine)
{
    // The status line is captured by value because the function outlives this call and runs only
    // when a request arrives. A login body of "0" lets the uploader go on to the upload.
    return [statusLine](const LoopbackService::Request &r) {
        return r.isLogin() ? LoopbackService::reply("200 OK", "0") : LoopbackService::reply(statusLine, "no");
    };
}

} // namespace

TEST(UploadErrors, ServiceStatusReachesTheMessageWithoutAddressOrSecrets)
{
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef");
    // "502 " has no reason phrase and so gets no parentheses. In the last row the first key
    // disappears with the query, while the second stands alone and is replaced by ***.
    const struct {
        QByteArray statusLine;
        QString expected;
    } cases[] = {
        {"500 Internal Server Error", "Служба размещения ответила ошибкой 500 (Internal Server Error)"},
        {"413 Payload Too Large", "Служба размещения ответила ошибкой 413 (Payload Too Large)"},
        {"502 ", "Служба размещения ответила ошибкой 502"},
        // A reason phrase that echoes the request keeps neither the query nor the key.
        {"400 Bad http://h/api/upload.php?key=" + key.toLatin1() + " x " + key.toLatin1(),
         "Служба размещения ответила ошибкой 400 (Bad http://h/api/upload.php x ***)"},
    };
    const QString home = testsupport::scratchDir(QStringLiteral("upload-errors"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statusLine.toStdString());
        // Each row needs its own service, as the answer is fixed at construction. It lives on the
        // test's thread and can answer only while send() lets events run.
        LoopbackService service(statusService(c.statusLine));
        ServiceSettings s;
        s.address = service.address();
        s.key = key;
        s.login = QStringLiteral("tester");
        s.password = QStringLiteral("1234567");
        s.timeoutSeconds = 5;
        PhotoUploader up(s, home, home + QStringLiteral("/Conf.ini"));
        const UploadOutcome o = up.send(testsupport::samplePhoto(32, 24), QStringLiteral("Закат"), {}, {});
        EXPECT_FALSE(o.ok);
        // Comparing the whole message also rules out an address or a key anywhere in it.
        EXPECT_EQ(o.message, kUploadFailedPrefix + c.expected);
    }
}

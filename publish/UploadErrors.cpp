/*
 * Maps the outcome of a request to one message for the user. The HTTP status is considered first,
 * then the transport error is looked up in a table, and a code absent from the table is shown as a
 * number.
 */
#include "UploadErrors.h"

#include "MainSnimkor.h"

#include <utility>
#include <vector>

namespace publish {

namespace {

using E = QNetworkReply::NetworkError;

const QString *textOf(E error)
{
    // Built once, on first use. It holds pointers to the header's constants, so several codes can
    // share one text and null can mean "not listed".
    static const std::vector<std::pair<E, const QString *>> table{
        {E::ConnectionRefusedError, &kRefusedText},
        {E::TimeoutError, &kTimedOutText},
        {E::HostNotFoundError, &kHostNotFoundText},
        {E::SslHandshakeFailedError, &kTlsText},
        {E::RemoteHostClosedError, &kClosedText},
        {E::ProxyConnectionRefusedError, &kProxyText},
        {E::ProxyConnectionClosedError, &kProxyText},
        {E::ProxyNotFoundError, &kProxyText},
        {E::ProxyTimeoutError, &kProxyText},
        {E::ProxyAuthenticationRequiredError, &kProxyText},
        {E::UnknownProxyError, &kProxyText},
        {E::TemporaryNetworkFailureError, &kNetworkDownText},
        {E::NetworkSessionFailedError, &kNetworkDownText},
        {E::BackgroundRequestNotAllowedError, &kNetworkDownText},
        {E::TooManyRedirectsError, &kRedirectText},
        {E::InsecureRedirectError, &kRedirectText},
        {E::ProtocolFailure, &kProtocolText},
        {E::ProtocolUnknownError, &kProtocolText},
        {E::ProtocolInvalidOperationError, &kProtocolText},
        {E::OperationCanceledError, &kAbortedText},
    };
    for (const auto &[e, text] : table)
        if (e == error)
            return text;
    return nullptr;
}

} // namespace

QString uploadErrorText(QNetworkReply::NetworkError error, int httpStatus, const QString &reasonPhrase,
                        const QStringList &secrets)
{
    // Must precede the error checks: Qt also reports an HTTP failure as a NetworkError, and the
    // status tells more.
    if (httpStatus >= 400) {
        QString text = kHttpStatusText.arg(httpStatus);
        // The service may echo the request: its secrets go before the cut could split one.
        QString reason = withoutSecrets(reasonPhrase.simplified(), secrets);
        // A reason of 130 characters becomes its first 100 and an ellipsis; one of exactly 100
        // stays whole.
        if (reason.size() > kMaxReasonLength)
            reason = reason.left(kMaxReasonLength) + QStringLiteral("…");
        if (!reason.isEmpty())
            text += QStringLiteral(" (%1)").arg(reason);
        return text;
    }
    if (error == E::NoError)
        return {};
    if (const QString *text = textOf(error))
        return *text;
    // Codes without a text of their own end here, so a new Qt error still yields a message.
    return kNetworkErrorText.arg(int(error));
}

} // namespace publish

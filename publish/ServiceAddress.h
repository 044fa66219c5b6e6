#pragma once
// Rules for the addresses the upload talks to. The login sends the key and the
// password in its query, so a plain http:// address is only good for a service on
// this machine, and a redirect is followed only to the configured origin (same
// scheme, host and port): anywhere else would receive the secrets or the photo.
// Addresses shown to the user or kept anywhere go through withoutQuery().
#include <QString>
#include <QUrl>

namespace publish {

inline const QString kPlainHttpMessage =
    QStringLiteral("Адрес службы размещения \"%1\" начинается с http://: ключ и пароль ушли бы по сети открытым "
                   "текстом. Укажите адрес, начинающийся с https://.");
inline const QString kRedirectElsewhereMessage =
    QStringLiteral("Служба размещения перенаправила запрос на другой адрес (%1); туда ничего не отправлено.");
inline constexpr int kMaxRedirects = 3;

// 127.0.0.0/8, ::1 and "localhost" (any letter case, with or without the final dot).
bool isLoopbackHost(const QString &host);
// Empty when `address` may carry the login, else kPlainHttpMessage for it.
QString plainHttpProblem(const QUrl &address);
// Same scheme, host and port (a missing port counts as the scheme's usual one).
bool sameOrigin(const QUrl &a, const QUrl &b);
// "scheme://host[:port]" of an address: what a message may name of another host.
QString originText(const QUrl &url);
// The address as written, cut before its query or fragment ('?' or '#').
QString withoutQuery(const QString &address);

} // namespace publish

/*
 * Judges and shortens URLs without any network access. Scheme and host are compared without regard
 * to letter case, and a missing port is replaced by a default before ports are compared.
 */
#include "ServiceAddress.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace publish {

namespace {

int portOf(const QUrl &url)
{
    // An explicit port wins: https with :443 equals https without a port. Any scheme but https
    // falls back to 80.
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

} // namespace

bool isLoopbackHost(const QString &host)
{
    QString h = host;
    if (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses a bare "::1", not "[::1]".
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    const QHostAddress a(h);
    // Any other host name gives a null address and so counts as remote; nothing is resolved.
    return !a.isNull() && a.isLoopback();
}

QString plainHttpProblem(const QUrl &address)
{
    if (address.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || isLoopbackHost(address.host()))
        return {};
    return kPlainHttpMessage.arg(originText(address));
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

QString originText(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString withoutQuery(const QString &address)
{
    const qsizetype cut = address.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return cut < 0 ? address : address.left(cut);
}

} // namespace publish

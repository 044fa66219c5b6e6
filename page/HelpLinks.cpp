/*
 * Turns the addresses kept in an INI section into the urls behind the help menus. readHelpLinks
 * walks the static row table, reads the text under each row's key and passes it through
 * helpLinkUrl; an invalid url drops the row.
 */
#include "page/HelpLinks.h"

#include "platform/files/IniFile.h"

#include <QDesktopServices>

namespace page {

namespace {

const QString kSection = QStringLiteral("Links");

} // namespace

const std::vector<HelpLinkRow> &helpLinkRows()
{
    // Entries from readHelpLinks point into this table, so it has to outlive them and never
    // change.
    static const std::vector<HelpLinkRow> rows = {
        {HelpLink::ProgramPage, "ProgramPage", "Site", QStringLiteral("Страница программы")},
        {HelpLink::WriteToDevelopers, "WriteToDevelopers", "Mail", QStringLiteral("Написать разработчикам")},
    };
    return rows;
}

QUrl helpLinkUrl(HelpLink link, const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return {};
    if (link == HelpLink::WriteToDevelopers) {
        const bool hasScheme = a.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
        if (!hasScheme && !a.contains(QLatin1Char('@')))
            return {};
        // Strict parsing leaves a malformed address invalid instead of repairing it. "a@b" becomes
        // "mailto:a@b", while "ab" was already refused for want of an "@".
        return QUrl(hasScheme ? a : QStringLiteral("mailto:") + a, QUrl::StrictMode);
    }
    return QUrl::fromUserInput(a);
}

std::vector<HelpLinkEntry> readHelpLinks(const QString &path)
{
    const platform::IniFile ini(path);
    std::vector<HelpLinkEntry> shown;
    for (const HelpLinkRow &row : helpLinkRows()) {
        const QUrl url = helpLinkUrl(row.link, ini.readString(kSection, QString::fromLatin1(row.key)));
        if (url.isValid())
            shown.push_back({&row, url});
    }
    return shown;
}

bool openHelpLink(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace page

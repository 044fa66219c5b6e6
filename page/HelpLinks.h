#pragma once
// The help menus' links out of the program: its web page and a letter to its
// developers. Both the main window and the calendar editor put them after
// "Справка". Their addresses are kept in kHelpLinksFile in the data folder, so
// that they change without a new build; a link without an address is not shown.
// Nothing here opens a menu or a browser by itself except openHelpLink.
#include <QString>
#include <QUrl>
#include <vector>

namespace page {

enum class HelpLink { ProgramPage, WriteToDevelopers };

struct HelpLinkRow {
    HelpLink link;
    const char *objectName; // the menu action's
    const char *key;        // in the [Links] section of kHelpLinksFile
    QString caption;
};

inline const QString kHelpLinksFile = QStringLiteral("Links.ini");

// Every link, in menu order.
const std::vector<HelpLinkRow> &helpLinkRows();

// What `address` opens: a web page gets "http://" when it names no scheme, a
// mail address gets "mailto:"; blanks around it do not count. An empty, blank
// or malformed address gives an invalid url.
QUrl helpLinkUrl(HelpLink link, const QString &address);

struct HelpLinkEntry {
    const HelpLinkRow *row;
    QUrl url;
};

// The links to show, in menu order, read from the INI file at `path`: those
// whose address gives a valid url. A missing file shows none.
std::vector<HelpLinkEntry> readHelpLinks(const QString &path);

// Hands `url` to the desktop (browser, mail program); false when none took it.
bool openHelpLink(const QUrl &url);

} // namespace page

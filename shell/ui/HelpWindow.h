#pragma once
// "Справочная система" in a window of our own, for desktops where no browser
// opens the help file: links inside the help are followed here, links to the
// outside are handed to the system.
#include <QDialog>
#include <QUrl>
#include <functional>

class QTextBrowser;
class QToolButton;

namespace shell {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // `openOutside` opens a web address or another program's file; false when nothing could.
    explicit HelpWindow(std::function<bool(const QUrl &)> openOutside, QWidget *parent = nullptr);

    void showPage(const QUrl &url);

    QTextBrowser *Browser = nullptr;
    QToolButton *BackButton = nullptr;
    QToolButton *ForwardButton = nullptr;

private:
    void followLink(const QUrl &url);
    std::function<bool(const QUrl &)> m_openOutside;
    QString m_helpFolder;
};

// True when `url` belongs to the help itself (a local file in the help's folder or below).
bool isHelpLink(const QUrl &url, const QString &helpFolder);

} // namespace shell

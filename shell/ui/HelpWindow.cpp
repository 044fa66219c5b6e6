#include "shell/ui/HelpWindow.h"

#include "shell/ShellTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

bool isHelpLink(const QUrl &url, const QString &helpFolder)
{
    if (url.isRelative())
        return true;
    if (!url.isLocalFile())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(helpFolder).absoluteFilePath()) + QLatin1Char('/');
    const QString file = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    const QString suffix = QFileInfo(file).suffix().toLower();
    return file.startsWith(folder) && (suffix == QLatin1String("htm") || suffix == QLatin1String("html"));
}

HelpWindow::HelpWindow(std::function<bool(const QUrl &)> openOutside, QWidget *parent)
    : QDialog(parent), m_openOutside(std::move(openOutside))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(texts::kHelpTitle);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(860, 680);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(6, 6, 6, 6);
    auto *bar = new QHBoxLayout;
    BackButton = new QToolButton(this);
    BackButton->setObjectName(QStringLiteral("HelpBack"));
    BackButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    BackButton->setToolTip(texts::kHelpBack);
    BackButton->setEnabled(false);
    ForwardButton = new QToolButton(this);
    ForwardButton->setObjectName(QStringLiteral("HelpForward"));
    ForwardButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ForwardButton->setToolTip(texts::kHelpForward);
    ForwardButton->setEnabled(false);
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addStretch();
    col->addLayout(bar);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenLinks(false); // each link is looked at first
    col->addWidget(Browser, 1);

    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
}

void HelpWindow::showPage(const QUrl &url)
{
    // The help is the folder of its first page and everything below it.
    m_helpFolder = QFileInfo(url.toLocalFile()).absolutePath();
    Browser->setSource(url);
}

void HelpWindow::followLink(const QUrl &url)
{
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        Browser->scrollToAnchor(url.fragment());
        return;
    }
    const QUrl target = Browser->source().resolved(url);
    if (isHelpLink(target, m_helpFolder)) {
        Browser->setSource(target);
        return;
    }
    if (!m_openOutside || !m_openOutside(target))
        QMessageBox::information(this, texts::kHelpTitle, texts::kLinkNotOpened.arg(target.toDisplayString()));
}

} // namespace shell

#include "shell/ui/OpenPage.h"

#include "platform/files/FileNames.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "shell/ShellTexts.h"
#include "shell/ui/Icons.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

OpenPage::OpenPage(page::PageEnvironment &env, std::function<QStringList()> recentList, QWidget *parent)
    : ModePage(env, parent), m_recentList(std::move(recentList))
{
    QVBoxLayout *pl = column();
    OpenLink = new QPushButton(drawnIcon(IconKind::Open), texts::kOpenPhotoLink, this);
    OpenLink->setObjectName(QStringLiteral("OpenLink"));
    OpenLink->setFlat(true);
    OpenLink->setIconSize(QSize(24, 24));
    OpenLink->setCursor(Qt::PointingHandCursor);
    QFont lf = OpenLink->font();
    lf.setPointSizeF(lf.pointSizeF() * 1.15);
    OpenLink->setFont(lf);
    connect(OpenLink, &QPushButton::clicked, this, &OpenPage::openRequested);
    pl->addWidget(OpenLink, 0, Qt::AlignLeft);

    auto *recentTitle = new QLabel(texts::kRecentPhotos, this);
    QFont tf = recentTitle->font();
    tf.setBold(true);
    recentTitle->setFont(tf);
    pl->addSpacing(6);
    pl->addWidget(recentTitle);

    RecentPhoto = new platform::ThumbnailGrid(this);
    RecentPhoto->setObjectName(QStringLiteral("RecentPhoto"));
    RecentPhoto->setCellSize(QSize(90, 80));
    RecentPhoto->setShowCaptions(true); // the short name under each, the full one as its tooltip
    RecentPhoto->setFileNameToolTips(true);
    RecentPhoto->setSelectionColor(QColor(0x2b, 0x7c, 0xd3));
    RecentPhoto->setThumbnailFrameColor(QColor(0xd0, 0xd5, 0xdc));
    RecentPhoto->setSelectionWidth(3);
    RecentPhoto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RecentPhoto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RecentPhoto->setBackgroundColor(Qt::white);
    RecentPhoto->setCellColor(Qt::white);
    connect(RecentPhoto, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0 && RecentPhoto->selectedIndex() >= 0)
            emit openRecentRequested(RecentPhoto->selectedFileName());
    });
    pl->addWidget(RecentPhoto, 1);

    sButton5 = new QPushButton(texts::kOpenSelected, this);
    sButton5->setObjectName(QStringLiteral("sButton5"));
    sButton5->setEnabled(false);
    connect(sButton5, &QPushButton::clicked, this, [this] {
        const QString name = RecentPhoto->selectedFileName();
        if (!name.isEmpty())
            emit openRecentRequested(name);
    });
    pl->addWidget(sButton5);

    auto *helpLink = new QPushButton(texts::kHelpLink, this);
    helpLink->setObjectName(QStringLiteral("HelpLink"));
    helpLink->setFlat(true);
    helpLink->setCursor(Qt::PointingHandCursor);
    connect(helpLink, &QPushButton::clicked, this, &OpenPage::helpRequested);
    pl->addWidget(helpLink, 0, Qt::AlignLeft);
}

void OpenPage::enter()
{
    fillRecentGrid();
}

void OpenPage::fillRecentGrid()
{
    RecentPhoto->suspendRepaint();
    RecentPhoto->clear();
    for (const QString &name : m_recentList())
        RecentPhoto->setCaption(RecentPhoto->appendFile(name), platform::shownFileName(QFileInfo(name).fileName()));
    if (RecentPhoto->count() > 0)
        RecentPhoto->setSelectedIndex(0);
    RecentPhoto->resumeRepaint();
    sButton5->setEnabled(RecentPhoto->count() > 0);
}

} // namespace shell

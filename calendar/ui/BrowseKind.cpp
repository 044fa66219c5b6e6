#include "calendar/ui/BrowseKind.h"

#include "calendar/CalendarPresets.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendar {

TKindBrowser::TKindBrowser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KindBrowser"));
    setWindowTitle(kKindBrowserCaption);
    setModal(true);
    auto *grid = new QGridLayout;
    for (int k = 0; k < kDesignStyleCount; ++k) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("BitBtn%1").arg(k + 1));
        b->setFixedSize(177, 145);
        const platform::ReadResult r = platform::readPicture(platform::dataPath(stylePreviewFile(k)));
        if (r.ok()) {
            const QPixmap pm = QPixmap::fromImage(r.image);
            b->setIcon(QIcon(pm));
            b->setIconSize(pm.size().boundedTo(QSize(169, 137)));
        } else {
            b->setText(QStringLiteral("Стиль %1").arg(k + 1));
        }
        b->setToolTip(QStringLiteral("Стиль %1").arg(k + 1));
        connect(b, &QPushButton::clicked, this, [this, k] { chooseStyle(k + 1); });
        grid->addWidget(b, k / 4, k % 4);
        m_buttons[k] = b;
    }
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TKindBrowser::chooseStyle(int i)
{
    m_chosen = i - 1;
    accept();
}

} // namespace calendar

#include "shell/ui/WhatDo.h"

#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "shell/Modes.h"
#include "shell/ShellTexts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QImage TWhatDo::placeholder(const QString &caption, const QSize &size)
{
    QImage img(size, QImage::Format_RGB888);
    img.fill(QColor(0xee, 0xf1, 0xf5));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb8, 0xc2, 0xcf), 2));
    p.drawRoundedRect(QRectF(img.rect()).adjusted(6, 6, -6, -6), 8, 8);
    QFont f = p.font();
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(QColor(0x44, 0x4c, 0x58));
    p.drawText(img.rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return img;
}

TWhatDo::TWhatDo(const QColor &background, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WhatDo"));
    setWindowTitle(texts::kChooserTitle);
    setModal(true);

    MV = new platform::ThumbnailGrid(this);
    MV->setObjectName(QStringLiteral("MV"));
    MV->setBackgroundColor(background);
    MV->setCellSize(QSize(140, 130));
    MV->setShowCaptions(true);
    QFont captionFont = font();
    captionFont.setPointSize(10);
    MV->setCaptionFont(captionFont);
    MV->fillFromFolder(platform::dataPath(QStringLiteral("Func")), {QStringLiteral("*.jpg")});
    // Every function stays reachable even when pictures are missing.
    const auto &entries = chooserEntries();
    for (int i = MV->count(); i < kChooserCount; ++i)
        MV->appendPicture(placeholder(entries[size_t(i)].caption, QSize(140, 130)));
    for (int i = 0; i < kChooserCount && i < MV->count(); ++i)
        MV->setCaption(i, entries[size_t(i)].caption);
    MV->setSelectedIndex(0);
    connect(MV, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0 && MV->selectedIndex() >= 0)
            accept();
    });

    auto *choose = new QPushButton(texts::kChoose, this);
    choose->setObjectName(QStringLiteral("ChooseButton"));
    choose->setDefault(true);
    auto *close = new QPushButton(texts::kClose, this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MV, 1);
    layout->addLayout(buttons);
    resize(680, 560);
}

int TWhatDo::selectedIndex() const
{
    return MV->selectedIndex();
}

} // namespace shell

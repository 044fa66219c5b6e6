#include "shell/ui/WhatDo.h"

#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "shell/Modes.h"
#include "shell/ShellTexts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QImage TWhatDo::placeholder(int index, const QSize &size)
{
    // A soft tile in a hue of its own with a small framed photo on it.
    QImage img(size, QImage::Format_RGB888);
    const QColor base = QColor::fromHsv((index * 29 + 200) % 360, 60, 235);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, base.lighter(112));
    g.setColorAt(1, base.darker(108));
    p.fillRect(img.rect(), g);
    const QRectF photo(size.width() * 0.25, size.height() * 0.25, size.width() * 0.5, size.height() * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(photo.adjusted(-5, -5, 5, 5), 4, 4);
    p.fillRect(photo, base.darker(130));
    QPainterPath hills;
    hills.moveTo(photo.bottomLeft());
    hills.lineTo(photo.left(), photo.top() + photo.height() * 0.7);
    hills.lineTo(photo.left() + photo.width() * 0.4, photo.top() + photo.height() * 0.4);
    hills.lineTo(photo.left() + photo.width() * 0.7, photo.top() + photo.height() * 0.75);
    hills.lineTo(photo.right(), photo.top() + photo.height() * 0.55);
    hills.lineTo(photo.bottomRight());
    hills.closeSubpath();
    p.fillPath(hills, base.darker(190));
    p.setBrush(QColor(255, 244, 200));
    p.drawEllipse(QPointF(photo.left() + photo.width() * 0.75, photo.top() + photo.height() * 0.28),
                  photo.height() * 0.12, photo.height() * 0.12);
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
    MV->setSelectionColor(QColor(0x2b, 0x7c, 0xd3));
    MV->setThumbnailFrameColor(QColor(0xd0, 0xd5, 0xdc));
    QFont captionFont = font();
    captionFont.setPointSize(10);
    MV->setCaptionFont(captionFont);
    MV->fillFromFolder(platform::dataPath(QStringLiteral("Func")), {QStringLiteral("*.jpg")});
    // Every function stays reachable even when pictures are missing.
    const auto &entries = chooserEntries();
    for (int i = MV->count(); i < kChooserCount; ++i)
        MV->appendPicture(placeholder(i, QSize(140, 130)));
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
    resize(650, 570);
}

int TWhatDo::selectedIndex() const
{
    return MV->selectedIndex();
}

} // namespace shell

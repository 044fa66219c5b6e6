#include "text/ui/TTXSamples.h"

#include "platform/files/AppPaths.h"
#include "platform/widgets/ThumbnailGrid.h"
#include "text/TextTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace text {

TTXSamples::TTXSamples(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TXSamples"));
    setWindowTitle(texts::kStylesCaption);
    setModal(true);

    SPText = new platform::ThumbnailGrid(this);
    SPText->setObjectName(QStringLiteral("SPText"));
    SPText->setCellSize(QSize(135, 90));
    SPText->setBackgroundColor(Qt::white);
    SPText->setCellColor(Qt::white);
    SPText->setSelectionColor(Qt::red);
    SPText->setSelectionWidth(3);
    SPText->setShowCaptions(false);
    SPText->fillFromFolder(
        platform::dataPath(QStringLiteral("TextStyles")),
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")});
    connect(SPText, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0)
            accept();
    });

    auto *ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SPText, 1);
    layout->addLayout(buttons);
    resize(4 * 150 + 40, 2 * 105 + 90);
}

int TTXSamples::selectedIndex() const
{
    return SPText->selectedIndex();
}

} // namespace text

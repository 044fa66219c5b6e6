#include "decoration/ui/TexturesCat.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ui/CatalogueGrids.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace decoration {

TTexturesCat::TTexturesCat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TexturesCat"));
    setWindowTitle(texts::kTexturesCaption);
    setModal(true);
    resize(520, 460);
    auto *col = new QVBoxLayout(this);
    Grid = makeCatalogueGrid(CatalogueGrid::Textures, this);
    connect(Grid, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0)
            accept();
    });
    col->addWidget(Grid, 1);

    auto *row = new QHBoxLayout;
    FDepth = new QCheckBox(texts::kFDepth, this);
    FDepth->setObjectName(QStringLiteral("FDepth"));
    row->addWidget(FDepth);
    row->addStretch();
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    Cancel = new QPushButton(texts::kCancel, this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(OK);
    row->addWidget(Cancel);
    col->addLayout(row);
}

void TTexturesCat::fill()
{
    const QString kept = Grid->selectedFileName();
    fillCatalogueGrid(*Grid, CatalogueKind::Textures, pageCatalogueRoots());
    for (int i = 0; i < Grid->count(); ++i)
        if (Grid->fileName(i) == kept)
            Grid->setSelectedIndex(i);
    m_filled = true;
}

void TTexturesCat::setGridBackground(const QColor &color)
{
    if (color.isValid())
        Grid->setBackgroundColor(color);
}

QString TTexturesCat::chosenTexture()
{
    if (!m_filled)
        fill();
    if (Grid->count() == 0)
        return {};
    if (Grid->selectedIndex() < 0)
        Grid->setSelectedIndex(0);
    return Grid->selectedFileName();
}

bool TTexturesCat::blurBackground() const
{
    return FDepth->isChecked();
}

} // namespace decoration

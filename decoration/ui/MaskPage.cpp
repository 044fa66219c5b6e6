#include "decoration/ui/MaskPage.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ui/CatalogueGrids.h"
#include "decoration/ui/ShapeControls.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace decoration {

MaskPage::MaskPage(page::PageEnvironment &env, QWidget *parent)
    : ShapePreviewPage(env, parent, texts::kUndoMask)
{
    QVBoxLayout *col = column();
    MVM = makeCatalogueGrid(CatalogueGrid::MVM, this);
    connect(MVM, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0)
            runPreview();
    });
    col->addWidget(MVM, 1);

    MaskProc = new QComboBox(this);
    MaskProc->setObjectName(QStringLiteral("MaskProc"));
    for (const QString &item : texts::kMaskProcItems)
        MaskProc->addItem(item);
    col->addWidget(MaskProc);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(texts::kMaskColor, this));
    MaskColor = new ColorButton(Qt::white, this);
    MaskColor->setObjectName(QStringLiteral("MaskColor"));
    colorRow->addWidget(MaskColor, 1);
    col->addLayout(colorRow);

    const auto buttons = addButtonRow(col, this,
                                      {{QStringLiteral("sButton15"), texts::kPreview},
                                       {QStringLiteral("sButton18"), texts::kApply},
                                       {QStringLiteral("sButton35"), texts::kCancel}});
    sButton15 = buttons[0];
    sButton18 = buttons[1];
    sButton35 = buttons[2];
    connect(sButton15, &QPushButton::clicked, this, &MaskPage::runPreview);
    connect(sButton18, &QPushButton::clicked, this, &MaskPage::runApply);
    connect(sButton35, &QPushButton::clicked, this, &MaskPage::runCancel);
}

void MaskPage::windowShown()
{
    fillGrid();
}

void MaskPage::fillGrid()
{
    fillCatalogueGrid(*MVM, CatalogueKind::Masks, pageCatalogueRoots());
    m_filled = true;
}

MaskParams MaskPage::params() const
{
    MaskParams p;
    p.shadow = MaskShadow(std::clamp(MaskProc->currentIndex(), 0, 2));
    p.fill = MaskColor->color().rgb();
    return p;
}

QString MaskPage::chosenMask()
{
    if (!m_filled)
        fillGrid();
    if (MVM->count() == 0)
        return {};
    if (MVM->selectedIndex() < 0)
        MVM->setSelectedIndex(0);
    return MVM->selectedFileName();
}

page::PreviewHelper::Operation MaskPage::operation(QString *error)
{
    const QString maskFile = chosenMask();
    const MaskParams p = params();
    return [maskFile, p, error](const QImage &source, const page::PageEnvironment::Progress &progress) -> QImage {
        if (maskFile.isEmpty()) {
            *error = texts::kNoMasks;
            return {};
        }
        const QImage mask = loadMask(maskFile, error);
        if (mask.isNull())
            return {};
        const MaskResult r = maskPhoto(source, mask, p, progress);
        if (!r.ok()) {
            *error = r.error;
            return {};
        }
        return r.picture;
    };
}

} // namespace decoration

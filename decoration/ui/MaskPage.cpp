#include "decoration/ui/MaskPage.h"

#include "decoration/DecorationTexts.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/ui/ColorButton.h"
#include "page/ui/StepButtons.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace decoration {

MaskPage::MaskPage(page::PageEnvironment &env, QWidget *parent) : ShapePreviewPage(env, parent, texts::kUndoMask)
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
    MaskColor = addFillColor(colorRow, "MaskColor", qRgb(255, 255, 255));
    col->addLayout(colorRow);

    const auto *buttons = page::StepButtons::addTo(
        *this, {QStringLiteral("sButton15"), QStringLiteral("sButton18"), QStringLiteral("sButton35")},
        page::StepButtons::Look::Wide);
    sButton15 = buttons->preview();
    sButton18 = buttons->apply();
    sButton35 = buttons->cancel();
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

void MaskPage::rereadCatalogue()
{
    if (m_filled)
        fillGrid();
}

MaskParams MaskPage::params() const
{
    MaskParams p;
    p.shadow = MaskShadow(std::clamp(MaskProc->currentIndex(), 0, 2));
    p.fill = MaskColor->color();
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

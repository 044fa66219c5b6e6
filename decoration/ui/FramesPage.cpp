#include "decoration/ui/FramesPage.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ui/CatalogueGrids.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace decoration {

FramesPage::FramesPage(page::PageEnvironment &env, QWidget *parent)
    : TemplatePage(env, TemplateKind::FrameTemplate, parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(texts::kSection, this));
    FramesKind = new QComboBox(this);
    FramesKind->setObjectName(QStringLiteral("FramesKind"));
    row->addWidget(FramesKind, 1);
    column()->addLayout(row);

    MV1 = makeCatalogueGrid(CatalogueGrid::MV1, this);
    column()->addWidget(MV1, 1);
    connect(MV1, &platform::ThumbnailGrid::doubleClicked, this, [this](int) { runPreview(); });

    PortFrame = new QCheckBox(texts::kPortFrame, this);
    PortFrame->setObjectName(QStringLiteral("PortFrame"));
    column()->addWidget(PortFrame);
    column()->addWidget(
        makeButtons(QStringLiteral("sButton10"), QStringLiteral("sButton11"), QStringLiteral("sButton13")));

    connect(FramesKind, &QComboBox::currentIndexChanged, this, [this](int) { showFrameGroup(); });
    // Choosing the shown group again lists the frames added to it since (an import).
    connect(FramesKind, &QComboBox::activated, this, [this](int) { showFrameGroup(); });
}

void FramesPage::fillGrids()
{
    fillGroupCombo(*FramesKind, CatalogueKind::TempFrames, pageCatalogueRoots(), FramesKind->currentText());
    showFrameGroup();
}

void FramesPage::showFrameGroup()
{
    fillCatalogueGrid(*MV1, CatalogueKind::TempFrames, pageCatalogueRoots(), FramesKind->currentText());
}

QString FramesPage::selectedTemplate() const
{
    return MV1->selectedFileName();
}

bool FramesPage::portraitTemplate() const
{
    return PortFrame->isChecked();
}

} // namespace decoration

#include "decoration/ui/CollagePage.h"

#include "decoration/Catalogue.h"
#include "decoration/ui/CatalogueGrids.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QVBoxLayout>

namespace decoration {

CollagePage::CollagePage(page::PageEnvironment &env, QWidget *parent) : TemplatePage(env, TemplateKind::Collage, parent)
{
    MV = makeCatalogueGrid(CatalogueGrid::MV, this);
    column()->addWidget(MV, 1);
    connect(MV, &platform::ThumbnailGrid::doubleClicked, this, [this](int) { runPreview(); });
    column()->addWidget(
        makeButtons(QStringLiteral("sButton17"), QStringLiteral("sButton28"), QStringLiteral("sButton19")));
}

void CollagePage::fillGrids()
{
    fillCatalogueGrid(*MV, CatalogueKind::Custom, pageCatalogueRoots());
}

QString CollagePage::selectedTemplate() const
{
    return MV->selectedFileName();
}

} // namespace decoration

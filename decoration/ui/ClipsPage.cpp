#include "decoration/ui/ClipsPage.h"

#include "decoration/Clips.h"
#include "decoration/DecorationTexts.h"
#include "decoration/PageRules.h"
#include "decoration/Catalogue.h"
#include "decoration/ui/CatalogueGrids.h"
#include "decoration/ui/ShapeControls.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace decoration {

ClipsPage::ClipsPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    QVBoxLayout *col = column();
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(texts::kSection, this));
    MaskGroups = new QComboBox(this);
    MaskGroups->setObjectName(QStringLiteral("MaskGroups"));
    groupRow->addWidget(MaskGroups, 1);
    col->addLayout(groupRow);
    connect(MaskGroups, &QComboBox::activated, this, [this](int) { MaskGroupsChange(); });

    MVC = makeCatalogueGrid(CatalogueGrid::MVC, this);
    connect(MVC, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0)
            runPreview();
    });
    col->addWidget(MVC, 1);

    ClipTR = addSliderRow(col, this, QStringLiteral("ClipTR"), texts::kClipTR, kClipTRMin, kClipTRMax, kClipTRDefault);
    connect(ClipTR, &QSlider::valueChanged, this, [this](int) { ClipTRChange(); });

    const auto buttons = addButtonRow(col, this,
                                      {{QStringLiteral("sButton22"), texts::kAdd},
                                       {QStringLiteral("sButton23"), texts::kApply},
                                       {QStringLiteral("sButton24"), texts::kCancel}});
    sButton22 = buttons[0];
    sButton23 = buttons[1];
    sButton24 = buttons[2];
    connect(sButton22, &QPushButton::clicked, this, &ClipsPage::runPreview);
    connect(sButton23, &QPushButton::clicked, this, &ClipsPage::runApply);
    connect(sButton24, &QPushButton::clicked, this, &ClipsPage::runCancel);
}

bool ClipsPage::viewKeyPressed(int key)
{
    return key == Qt::Key_Delete && removeCurrentDecoration(env());
}

void ClipsPage::windowShown()
{
    fillGroups();
}

void ClipsPage::fillGroups()
{
    MaskGroups->clear();
    for (const CatalogueGroup &g : ListCatalogueGroups(CatalogueKind::Decor, pageCatalogueRoots()))
        MaskGroups->addItem(g.name);
    MaskGroups->setCurrentIndex(MaskGroups->count() > 0 ? 0 : -1);
    m_filled = true;
    MaskGroupsChange();
}

void ClipsPage::MaskGroupsChange()
{
    fillCatalogueGrid(*MVC, CatalogueKind::Decor, pageCatalogueRoots(), MaskGroups->currentText());
}

QString ClipsPage::chosenDecoration()
{
    if (!m_filled)
        fillGroups();
    if (MVC->count() == 0)
        return {};
    if (MVC->selectedIndex() < 0)
        MVC->setSelectedIndex(0);
    return MVC->selectedFileName();
}

QString ClipsPage::stepCaption() const
{
    return texts::kUndoClips;
}

void ClipsPage::runPreview()
{
    const QString file = chosenDecoration();
    if (file.isEmpty()) {
        env().showMessage(texts::kNoClips, page::MessageKind::Warning);
        return;
    }
    QString error;
    const QImage picture = loadDecoration(file, &error);
    if (picture.isNull()) {
        env().showMessage(error, page::MessageKind::Warning);
        return;
    }
    platform::LayeredCanvas &stack = env().layers();
    if (stack.count() < 2) // the first decoration starts a layer preview over CommittedPicture
        steps().beginLayers();
    env().setMouseMode(page::PageEnvironment::MouseMode::MoveResizeLayers);
    env().setKeepProportions(false);
    addDecoration(env().layers(), picture);
    env().refresh();
    env().disableHistory();
    env().showHint(texts::kClipAdded);
}

void ClipsPage::ClipTRChange()
{
    if (setCurrentDecorationTransparency(env().layers(), ClipTR->value()))
        env().refresh();
}

void ClipsPage::runApply()
{
    if (!steps().applyLayersAndCommit(texts::kUndoClips)) {
        env().showMessage(texts::kNoClip, page::MessageKind::Information);
        return;
    }
    env().setMouseMode(page::PageEnvironment::MouseMode::None);
    env().refresh();
    env().showHint(texts::kAppliedHint);
    env().setTemplatePreviewActive(true);
}

void ClipsPage::runCancel()
{
    steps().cancelLayers();
}

} // namespace decoration

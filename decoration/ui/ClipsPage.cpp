#include "decoration/ui/ClipsPage.h"

#include "decoration/Catalogue.h"
#include "decoration/Clips.h"
#include "decoration/Controls.h"
#include "decoration/DecorationTexts.h"
#include "decoration/PageRules.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/ui/SliderRow.h"
#include "page/ui/StepButtons.h"
#include "platform/view/LayeredCanvas.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    connect(MaskGroups, &QComboBox::activated, this, [this](int) { showDecorationGroup(); });

    MVC = makeCatalogueGrid(CatalogueGrid::MVC, this);
    connect(MVC, &platform::ThumbnailGrid::doubleClicked, this, [this](int index) {
        if (index >= 0)
            runPreview();
    });
    col->addWidget(MVC, 1);

    ClipTR = page::SliderRow::add(col, controls::ClipTR, texts::kClipTR, page::SliderRow::Caption::Beside)->slider();
    connect(ClipTR, &QSlider::valueChanged, this, [this](int) { applyTransparency(); });

    const auto *buttons = page::StepButtons::addTo(
        *this, {QStringLiteral("sButton22"), QStringLiteral("sButton23"), QStringLiteral("sButton24")},
        page::StepButtons::Look::Wide);
    sButton22 = buttons->preview();
    sButton22->setText(texts::kAdd); // the preview here adds the decoration as a layer
    sButton23 = buttons->apply();
    sButton24 = buttons->cancel();
}

bool ClipsPage::viewKeyPressed(int key)
{
    return key == Qt::Key_Delete && removeCurrentDecoration(env());
}

QList<int> ClipsPage::windowKeys() const
{
    return {Qt::Key_Delete};
}

void ClipsPage::windowShown()
{
    fillGroups();
}

void ClipsPage::fillGroups()
{
    fillGroupCombo(*MaskGroups, CatalogueKind::Decor, pageCatalogueRoots(), MaskGroups->currentText());
    m_filled = true;
    showDecorationGroup();
}

void ClipsPage::rereadCatalogue()
{
    if (m_filled)
        fillGroups();
}

void ClipsPage::showDecorationGroup()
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

void ClipsPage::applyTransparency()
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

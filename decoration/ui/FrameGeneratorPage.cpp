#include "decoration/ui/FrameGeneratorPage.h"

#include "decoration/Catalogue.h"
#include "decoration/Controls.h"
#include "decoration/DecorationTexts.h"
#include "decoration/ui/CatalogueGrids.h"
#include "page/ui/SliderRow.h"
#include "page/ui/StepButtons.h"
#include "platform/widgets/ThumbnailGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace decoration {

FrameGeneratorPage::FrameGeneratorPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    BFrames = makeCatalogueGrid(CatalogueGrid::BFrames, this);
    column()->addWidget(BFrames, 1);
    connect(BFrames, &platform::ThumbnailGrid::doubleClicked, this, [this](int) { runPreview(); });

    page::SliderRow *width =
        page::SliderRow::add(column(), controls::FWid, texts::kFrameWidth, page::SliderRow::Caption::Beside);
    FWid = width->slider();
    FWid->setPageStep(1);
    width->valueLabel()->setMinimumWidth(24);
    width->valueLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    SaveProp = new QCheckBox(texts::kSaveProp, this);
    SaveProp->setObjectName(QStringLiteral("SaveProp"));
    // Only "No" clears it.
    SaveProp->setChecked(env.setting(QStringLiteral("SaveProp")) != QLatin1String("No"));
    column()->addWidget(SaveProp);
    AdShad = new QCheckBox(texts::kAdShad, this);
    AdShad->setObjectName(QStringLiteral("AdShad"));
    column()->addWidget(AdShad);
    connect(SaveProp, &QCheckBox::clicked, this, &FrameGeneratorPage::enableInnerShadow);
    enableInnerShadow();

    page::StepButtons::addTo(*this,
                             {QStringLiteral("sButton32"), QStringLiteral("sButton9"), QStringLiteral("sButton33")},
                             page::StepButtons::Look::Plain);
}

void FrameGeneratorPage::ensureFilled()
{
    if (m_filled)
        return;
    m_filled = true;
    fillCatalogueGrid(*BFrames, CatalogueKind::SFrames, pageCatalogueRoots());
}

void FrameGeneratorPage::enableInnerShadow()
{
    AdShad->setEnabled(!SaveProp->isChecked());
}

FrameSettings FrameGeneratorPage::frameSettings() const
{
    FrameSettings s;
    s.thicknessPercent = FWid->value();
    s.keepProportions = SaveProp->isChecked();
    s.innerShadow = AdShad->isChecked() && AdShad->isEnabled();
    return s;
}

page::PreviewHelper::Operation FrameGeneratorPage::frameOperation()
{
    // The operation runs off the window's thread and must not show anything itself:
    // its failure comes back through a slot of its own.
    const QString tileFile = BFrames->selectedFileName();
    const FrameSettings settings = frameSettings();
    auto error = std::make_shared<QString>();
    m_lastError = error;
    return [tileFile, settings, error](const QImage &source, const page::PageEnvironment::Progress &) {
        if (tileFile.isEmpty()) {
            *error = frametexts::kNoTile;
            return QImage();
        }
        QString tileError;
        const QImage tile = loadFrameTile(tileFile, &tileError);
        if (tile.isNull()) {
            *error = tileError;
            return QImage();
        }
        FrameResult r = GenerateFrame(source, tile, settings);
        if (!r.ok()) {
            *error = r.error;
            return QImage();
        }
        return r.picture;
    };
}

void FrameGeneratorPage::runPreview()
{
    ensureFilled();
    env().showHint(frametexts::kGeneratingHint);
    if (!steps().previewStep(frametexts::kUndoCaption, frameOperation())) {
        env().showHint(frametexts::kChooseHint);
        env().showMessage(*m_lastError, page::MessageKind::Warning);
        return;
    }
    env().fitToWindow();
    env().showHint(frametexts::kChooseHint);
}

void FrameGeneratorPage::runApply()
{
    ensureFilled();
    env().showHint(frametexts::kGeneratingHint);
    if (steps().apply(frametexts::kUndoCaption, frameOperation()))
        env().fitToWindow();
    else
        env().showMessage(*m_lastError, page::MessageKind::Warning);
    env().showHint(frametexts::kChooseHint);
}

void FrameGeneratorPage::leave()
{
    if (steps().previewShown())
        steps().reset();
}

void FrameGeneratorPage::runCancel()
{
    steps().undoStep();
    env().fitToWindow();
}

void FrameGeneratorPage::saveSettings()
{
    env().setSetting(QStringLiteral("SaveProp"), SaveProp->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

} // namespace decoration

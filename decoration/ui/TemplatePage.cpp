#include "decoration/ui/TemplatePage.h"

#include "decoration/DecorationTexts.h"
#include "decoration/FrameGenerator.h"
#include "decoration/PageRules.h"
#include "page/ui/StepButtons.h"
#include "platform/view/LayeredCanvas.h"

#include <QLayout>

namespace decoration {

namespace {

QString hintOf(TemplateKind kind)
{
    switch (kind) {
    case TemplateKind::Card:
        return texts::kCardHint;
    case TemplateKind::FrameTemplate:
        return texts::kFrameTemplateHint;
    case TemplateKind::Collage:
        return texts::kCollageHint;
    }
    return {};
}

} // namespace

TemplatePage::TemplatePage(page::PageEnvironment &env, TemplateKind kind, QWidget *parent)
    : ModePage(env, parent), m_kind(kind)
{
}

void TemplatePage::leave()
{
    commitAppliedTemplate(env());
}

void TemplatePage::ensureFilled()
{
    if (m_filled)
        return;
    m_filled = true;
    fillGrids();
}

void TemplatePage::rereadCatalogue()
{
    if (m_filled)
        fillGrids();
}

QString TemplatePage::stepCaption() const
{
    return texts::kUndoDecoration;
}

void TemplatePage::runPreview()
{
    ensureFilled();
    page::PageEnvironment &e = env();
    const QImage photo = e.committedPicture();
    if (photo.isNull() || photo.width() < 2) {
        e.showMessage(frametexts::kNoPhoto, page::MessageKind::Warning);
        return;
    }
    const QString file = selectedTemplate();
    const bool portrait = portraitTemplate();
    LoadedTemplate t;
    e.runBusy([&](const page::PageEnvironment::Progress &) { t = loadTemplate(m_kind, file, portrait); });
    if (!t.ok()) {
        e.showMessage(t.error, page::MessageKind::Warning);
        return;
    }
    // A collage always starts from CommittedPicture and leaves undo and redo as they
    // are; a card or frame first takes the displayed picture as committed unless its
    // own preview is already on screen.
    const bool collage = m_kind == TemplateKind::Collage;
    e.setMouseMode(page::PageEnvironment::MouseMode::MoveResizeLayers);
    using History = page::PreviewHelper::History;
    platform::LayeredCanvas &stack =
        steps().beginLayers(!collage && !e.templatePreviewActive(), collage ? History::Keep : History::Disable);
    buildTemplateLayers(stack, e.committedPicture(), t);
    e.setKeepProportions(true);
    e.showHint(hintOf(m_kind));
    steps().showLayers();
    if (!collage)
        e.setTemplatePreviewActive(true);
}

void TemplatePage::runApply()
{
    page::PageEnvironment &e = env();
    platform::LayeredCanvas &stack = e.layers();
    if (makeTemplateOpaque(stack)) {
        // The photo is shrunk off the window's thread; the layer changes on this one.
        const platform::BitmapLayer photo = stack.layer(kPhotoLayer);
        QImage shrunk;
        e.runBusy([&](const page::PageEnvironment::Progress &) { shrunk = photoPictureForApply(photo); });
        if (!shrunk.isNull() && hasTemplateLayers(stack)) {
            stack.layer(kPhotoLayer).picture = shrunk;
            stack.touch();
        }
    }
    if (!steps().applyLayers(texts::kUndoDecoration, kTemplateLayerCount)) {
        e.showMessage(texts::kChooseTemplate, page::MessageKind::Information);
        return;
    }
    platform::BitmapLayer &bg = e.layers().background();
    bg.boxShown = false;
    bg.selectable = false;
    bg.locked = true;
    e.refresh();
    e.showHint(texts::kAppliedHint);
    e.setTemplatePreviewActive(true);
}

void TemplatePage::runCancel()
{
    steps().cancelLayers();
}

QWidget *TemplatePage::makeButtons(const QString &previewName, const QString &applyName, const QString &cancelName)
{
    auto *row = new page::StepButtons({previewName, applyName, cancelName}, page::StepButtons::Look::Plain, this);
    row->layout()->setContentsMargins(0, 4, 0, 4);
    row->connectTo(*this);
    return row;
}

} // namespace decoration

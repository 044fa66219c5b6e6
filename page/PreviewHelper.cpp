#include "page/PreviewHelper.h"

#include "platform/view/LayeredCanvas.h"

namespace page {

QImage PreviewHelper::run(const Operation &operation, const QImage &source)
{
    QImage result;
    m_env.runBusy([&](const PageEnvironment::Progress &progress) { result = operation(source, progress); });
    return result;
}

bool PreviewHelper::immediate(const QString &caption, const Operation &operation)
{
    const QImage result = run(operation, m_env.displayedPicture());
    if (result.isNull())
        return false;
    m_env.beginUndoableStep(caption);
    m_env.changePicture(result);
    m_env.commitPicture();
    m_previewShown = false;
    return true;
}

bool PreviewHelper::preview(const Operation &operation)
{
    // The result replaces the displayed picture: no need to show CommittedPicture first.
    const QImage result = run(operation, m_env.committedPicture());
    if (result.isNull()) {
        reset();
        return false;
    }
    m_env.showPreviewPicture(result);
    m_previewShown = true;
    m_previewStep.clear();
    return true;
}

bool PreviewHelper::ownStepIsLast(const QString &caption) const
{
    // A redo in between makes the preview the committed picture: its step is then a new one.
    return m_previewShown && m_previewStep == caption && m_env.undoEnabled() && m_env.undoCaption() == caption
           && m_env.committedPicture().cacheKey() == m_stepBase;
}

bool PreviewHelper::previewStep(const QString &caption, const Operation &operation)
{
    const bool ownStep = ownStepIsLast(caption);
    if (!preview(operation))
        return false;
    // A new preview replaces the one on screen within the same step; a history of
    // several levels would otherwise fill with previews nobody applied.
    if (!ownStep)
        m_env.beginUndoableStepFromCommitted(caption);
    m_previewStep = caption;
    m_stepBase = m_env.committedPicture().cacheKey();
    return true;
}

bool PreviewHelper::apply(const QString &caption, const Operation &operation)
{
    // As restore, step, operation, commit: the step's snapshot is CommittedPicture,
    // which is what the restored picture would have been.
    const bool ownStep = ownStepIsLast(caption);
    const QImage result = run(operation, m_env.committedPicture());
    m_previewShown = false;
    m_previewStep.clear();
    if (result.isNull()) {
        m_env.restoreCommittedPicture();
        return false;
    }
    if (!ownStep)
        m_env.beginUndoableStepFromCommitted(caption);
    m_env.changePicture(result);
    m_env.commitPicture();
    return true;
}

void PreviewHelper::reset()
{
    m_env.restoreCommittedPicture();
    m_previewShown = false;
    m_previewStep.clear();
}

void PreviewHelper::undoStep()
{
    m_previewShown = false;
    m_previewStep.clear();
    if (m_env.undoEnabled())
        m_env.undo();
}

platform::LayeredCanvas &PreviewHelper::beginLayers(bool commitFirst, History history)
{
    m_layerHistory = history;
    if (commitFirst)
        m_env.commitPicture();
    m_env.removePreviews();
    m_env.restoreCommittedPicture();
    if (history == History::Disable)
        m_env.disableHistory();
    return m_env.layers();
}

void PreviewHelper::showLayers()
{
    m_env.refresh();
    m_env.fitToWindow();
    if (m_layerHistory == History::Disable)
        m_env.disableHistory();
}

bool PreviewHelper::applyLayers(const QString &caption, int minLayers)
{
    // The step comes first, merged or not: "Применить" always leaves an undo
    // that returns to CommittedPicture.
    m_env.beginUndoableStepFromCommitted(caption);
    platform::LayeredCanvas &stack = m_env.layers();
    if (stack.count() < minLayers)
        return false;
    QImage merged;
    m_env.runBusy([&](const PageEnvironment::Progress &progress) { merged = stack.flatten(Qt::white, progress); });
    m_env.removePreviews();
    m_env.changePicture(merged);
    return true;
}

bool PreviewHelper::applyLayersAndCommit(const QString &caption, int minLayers)
{
    if (!applyLayers(caption, minLayers))
        return false;
    m_env.commitPicture();
    return true;
}

void PreviewHelper::cancelLayers()
{
    m_env.removePreviews();
    m_env.setMouseMode(PageEnvironment::MouseMode::None);
    m_env.restoreCommittedPicture();
    m_env.refresh();
}

} // namespace page

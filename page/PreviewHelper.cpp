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
    return true;
}

bool PreviewHelper::apply(const QString &caption, const Operation &operation)
{
    // As restore, step, operation, commit: the step's snapshot is CommittedPicture,
    // which is what the restored picture would have been.
    const QImage result = run(operation, m_env.committedPicture());
    m_previewShown = false;
    if (result.isNull()) {
        m_env.restoreCommittedPicture();
        return false;
    }
    m_env.beginUndoableStepFromCommitted(caption);
    m_env.changePicture(result);
    m_env.commitPicture();
    return true;
}

void PreviewHelper::reset()
{
    m_env.restoreCommittedPicture();
    m_previewShown = false;
}

platform::LayeredCanvas &PreviewHelper::beginLayers(bool commitFirst)
{
    if (commitFirst)
        m_env.commitPicture();
    m_env.removePreviews();
    m_env.restoreCommittedPicture();
    m_env.disableHistory();
    return m_env.layers();
}

void PreviewHelper::showLayers()
{
    m_env.refresh();
    m_env.fitToWindow();
    m_env.disableHistory();
}

bool PreviewHelper::applyLayers(const QString &caption, int minLayers)
{
    // Nothing to merge begins no step: an empty one would replace the undo of the last real change.
    platform::LayeredCanvas &stack = m_env.layers();
    if (stack.count() < minLayers)
        return false;
    m_env.beginUndoableStepFromCommitted(caption);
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

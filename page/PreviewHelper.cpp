#include "page/PreviewHelper.h"

#include "platform/view/LayerStack.h"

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
    m_env.restoreCommittedPicture();
    m_previewShown = false;
    const QImage result = run(operation, m_env.committedPicture());
    if (result.isNull())
        return false;
    m_env.showPreviewPicture(result);
    m_previewShown = true;
    return true;
}

bool PreviewHelper::apply(const QString &caption, const Operation &operation)
{
    m_env.restoreCommittedPicture();
    m_previewShown = false;
    const QImage result = run(operation, m_env.committedPicture());
    if (result.isNull())
        return false;
    m_env.beginUndoableStep(caption);
    m_env.changePicture(result);
    m_env.commitPicture();
    return true;
}

void PreviewHelper::reset()
{
    m_env.restoreCommittedPicture();
    m_previewShown = false;
}

platform::LayerStack &PreviewHelper::beginLayers(bool commitFirst)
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
    m_env.beginUndoableStepFromCommitted(caption);
    platform::LayerStack &stack = m_env.layers();
    if (stack.count() < minLayers)
        return false;
    const QImage merged = stack.flatten();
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

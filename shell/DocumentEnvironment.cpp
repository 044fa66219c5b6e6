#include "shell/DocumentEnvironment.h"

#include "shell/PhotoDocument.h"

namespace shell {

QImage DocumentEnvironment::displayedPicture() const
{
    return m_document->displayedPicture();
}

QImage DocumentEnvironment::committedPicture() const
{
    return m_document->CommittedPicture();
}

void DocumentEnvironment::beginUndoableStep(const QString &caption)
{
    m_document->beginStep(caption);
}

void DocumentEnvironment::beginUndoableStepFromCommitted(const QString &caption)
{
    m_document->beginStepFromCommitted(caption);
}

void DocumentEnvironment::commitPicture()
{
    m_document->CommitPicture();
}

void DocumentEnvironment::restoreCommittedPicture()
{
    m_document->RestoreCommittedPicture();
}

void DocumentEnvironment::changePicture(const QImage &image)
{
    m_document->changePicture(image);
}

void DocumentEnvironment::showPreviewPicture(const QImage &image)
{
    m_document->showPreview(image);
}

void DocumentEnvironment::removePreviews()
{
    m_document->removePreviews();
}

void DocumentEnvironment::disableHistory()
{
    m_document->disableHistory();
}

void DocumentEnvironment::undo()
{
    m_document->undo();
}

bool DocumentEnvironment::templatePreviewActive() const
{
    return m_document->TemplatePreviewActive();
}

void DocumentEnvironment::setTemplatePreviewActive(bool on)
{
    m_document->setTemplatePreviewActive(on);
}

void DocumentEnvironment::takeWorkspaceResult(const QImage &flattened, const QString &caption)
{
    m_document->takeWorkspaceResult(flattened, caption);
}

QString DocumentEnvironment::undoCaption() const
{
    return m_document->undoCaption();
}

bool DocumentEnvironment::undoEnabled() const
{
    return m_document->undoEnabled();
}

} // namespace shell

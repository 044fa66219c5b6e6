#include "shell/PhotoDocument.h"

#include "platform/view/LayeredCanvas.h"
#include "shell/ShellTexts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace shell {

void MemoryPhotoView::setPicture(const QImage &image)
{
    if (m_layers.empty())
        m_layers.push_back(image);
    else
        m_layers.front() = image;
}

void MemoryPhotoView::removePreviews()
{
    if (m_layers.size() > 1)
        m_layers.resize(1);
}

void MemoryPhotoView::removeCurrentLayer()
{
    if (m_layers.size() > 1)
        m_layers.pop_back();
}

void MemoryPhotoView::addLayer(const QImage &image)
{
    if (m_layers.empty())
        m_layers.emplace_back();
    m_layers.push_back(image);
}

QImage StackPhotoView::picture() const
{
    return m_stack.picture();
}

void StackPhotoView::setPicture(const QImage &image)
{
    m_stack.setPicture(0, image);
}

int StackPhotoView::layerCount() const
{
    return m_stack.count();
}

void StackPhotoView::removePreviews()
{
    m_stack.fillCurrent(background);
    m_stack.removeAllButBackground();
}

void StackPhotoView::removeCurrentLayer()
{
    if (m_stack.current() > 0)
        m_stack.removeLayer(m_stack.current());
}

PhotoDocument::PhotoDocument(PhotoView &view, QObject *parent) : QObject(parent), m_view(view)
{
    m_undoCaption = texts::kUndo;
    m_redoCaption = texts::kRedo;
}

QString PhotoDocument::redoCaption() const
{
    return m_redoEnabled ? m_redoCaption : texts::kRedo;
}

void PhotoDocument::savedAs(const QString &name)
{
    m_savedName = name;
    m_modified = false;
}

bool PhotoDocument::hasUnappliedWork() const
{
    if (m_view.layerCount() > 1)
        return true;
    const QImage shown = m_view.picture();
    // Shared pixels are the committed picture itself; only a picture of its own is compared.
    return shown.cacheKey() != m_committed.cacheKey() && shown != m_committed;
}

QString PhotoDocument::redoCaptionFor(const QString &undoCaption)
{
    return texts::kRedo + undoCaption.mid(texts::kUndo.size());
}

QString PhotoDocument::undoCaptionFor(const QString &redoCaption)
{
    return texts::kUndo + redoCaption.mid(texts::kRedo.size());
}

// The snapshots share their pixels with the displayed picture (QImage copies on
// write): whatever changes one of them detaches it first, so a photo is held
// once until an operation really makes a new one.
void PhotoDocument::SaveUndoSnapshot()
{
    m_undo = m_view.picture();
    m_redoEnabled = false;
    emit historyChanged();
}

void PhotoDocument::beginStep(const QString &caption)
{
    m_undoEnabled = true;
    m_undoCaption = caption;
    SaveUndoSnapshot();
}

void PhotoDocument::beginStepFromCommitted(const QString &caption)
{
    m_undoEnabled = true;
    m_undoCaption = caption;
    m_undo = m_committed;
    m_redoEnabled = false;
    emit historyChanged();
}

void PhotoDocument::CommitPicture()
{
    m_committed = m_view.picture();
}

void PhotoDocument::RestoreCommittedPicture()
{
    m_view.setPicture(m_committed);
}

void PhotoDocument::disableHistory()
{
    m_undoEnabled = false;
    m_redoEnabled = false;
    emit historyChanged();
}

void PhotoDocument::changePicture(const QImage &image)
{
    m_view.setPicture(image);
    m_modified = true;
}

void PhotoDocument::applyImmediate(const QString &caption, const std::function<QImage(const QImage &)> &operation)
{
    beginStep(caption);
    changePicture(operation(m_view.picture()));
    CommitPicture();
}

void PhotoDocument::undo()
{
    if (!m_undoEnabled)
        return;
    m_redo = m_view.picture();
    removePreviews();
    changePicture(m_undo);
    m_committed = m_undo;
    m_undoEnabled = false;
    m_redoEnabled = true;
    m_redoCaption = redoCaptionFor(m_undoCaption);
    emit historyChanged();
}

void PhotoDocument::redo()
{
    if (!m_redoEnabled)
        return;
    m_undo = m_view.picture();
    removePreviews();
    changePicture(m_redo);
    m_committed = m_redo;
    m_redoEnabled = false;
    m_undoEnabled = true;
    m_undoCaption = undoCaptionFor(m_redoCaption);
    emit historyChanged();
}

void PhotoDocument::openPicture(const QImage &image, const QString &fileName)
{
    // The old photo's snapshots go first: clearing the view then works on a
    // picture no one else holds, and two photos are never in memory at once.
    m_committed = QImage();
    m_undo = QImage();
    m_redo = QImage();
    removePreviews();
    m_view.setPicture(image);
    CommitPicture();
    m_fileName = fileName;
    m_savedName.clear();
    m_undoEnabled = false;
    m_redoEnabled = false;
    m_templatePreview = false;
    m_modified = false;
    emit historyChanged();
}

void PhotoDocument::revertTo(const QImage &reloaded)
{
    beginStep(texts::kUndoRevert);
    removePreviews();
    m_view.setMouseModeNone();
    changePicture(reloaded);
    CommitPicture();
}

void PhotoDocument::copyToClipboard() const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(m_view.picture());
}

void PhotoDocument::takeWorkspaceResult(const QImage &flattened, const QString &caption)
{
    CommitPicture();
    beginStep(caption);
    changePicture(flattened.convertToFormat(QImage::Format_RGB888));
    CommitPicture();
}

} // namespace shell

#include "shell/PhotoDocument.h"

#include "platform/view/LayeredCanvas.h"
#include "shell/ShellTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <set>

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
}

QString PhotoDocument::redoCaption() const
{
    return redoEnabled() ? m_redo.back().caption : texts::kRedo;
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

// The steps share their pixels with the displayed picture (QImage copies on
// write): whatever changes one of them detaches it first, so a photo is held
// once until an operation really makes a new one.
void PhotoDocument::pushStep(const QImage &before, const QString &caption)
{
    m_historyOn = true;
    m_redo.clear();
    // A step that changed nothing (a preview dropped, nothing merged) gives way
    // to the next one rather than leave an undo that shows the same picture.
    if (!m_undo.empty() && m_undo.back().picture.cacheKey() == before.cacheKey())
        m_undo.back() = {before, caption};
    else
        m_undo.push_back({before, caption});
    m_undoCaption = caption;
    trimToBudget();
    emit historyChanged();
}

void PhotoDocument::beginStep(const QString &caption)
{
    pushStep(m_view.picture(), caption);
}

void PhotoDocument::beginStepFromCommitted(const QString &caption)
{
    pushStep(m_committed, caption);
}

void PhotoDocument::setUndoBudget(qint64 bytes)
{
    m_budget = std::max<qint64>(0, bytes);
    trimToBudget();
    emit historyChanged();
}

namespace {

// Adds the picture's bytes unless a picture with the same pixels was counted.
qint64 countOnce(const QImage &image, std::set<qint64> &seen)
{
    if (image.isNull() || !seen.insert(image.cacheKey()).second)
        return 0;
    return image.sizeInBytes();
}

} // namespace

qint64 PhotoDocument::stepBytes() const
{
    // A step still sharing the picture on screen counts all the same: the next
    // operation makes that picture new, and the step then holds the old one alone.
    std::set<qint64> seen;
    qint64 bytes = 0;
    for (const auto *side : {&m_undo, &m_redo})
        for (const HistoryStep &step : *side)
            bytes += countOnce(step.picture, seen);
    return bytes;
}

qint64 PhotoDocument::memoryBytes() const
{
    std::set<qint64> seen;
    qint64 bytes = countOnce(m_committed, seen) + countOnce(m_view.picture(), seen);
    for (const auto *side : {&m_undo, &m_redo})
        for (const HistoryStep &step : *side)
            bytes += countOnce(step.picture, seen);
    return bytes;
}

void PhotoDocument::trimToBudget()
{
    while (m_undo.size() + m_redo.size() > 1 && stepBytes() > m_budget) {
        auto &side = m_undo.empty() ? m_redo : m_undo;
        side.erase(side.begin());
    }
}

QStringList PhotoDocument::undoCaptions() const
{
    QStringList captions;
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
        captions << it->caption;
    return captions;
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
    m_historyOn = false;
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

void PhotoDocument::undoSteps(int count)
{
    if (!undoEnabled() || count < 1)
        return;
    // What is on screen, a preview included, is what the first redo brings back.
    QImage current = m_view.picture();
    for (int i = 0; i < count && !m_undo.empty(); ++i) {
        HistoryStep step = std::move(m_undo.back());
        m_undo.pop_back();
        m_redo.push_back({current, redoCaptionFor(step.caption)});
        current = step.picture;
        m_undoCaption = step.caption;
    }
    if (!m_undo.empty())
        m_undoCaption = m_undo.back().caption;
    removePreviews();
    changePicture(current);
    m_committed = current;
    emit historyChanged();
}

void PhotoDocument::redo()
{
    if (!redoEnabled())
        return;
    HistoryStep step = std::move(m_redo.back());
    m_redo.pop_back();
    m_undoCaption = undoCaptionFor(step.caption);
    m_undo.push_back({m_view.picture(), m_undoCaption});
    removePreviews();
    changePicture(step.picture);
    m_committed = step.picture;
    trimToBudget();
    emit historyChanged();
}

void PhotoDocument::openPicture(const QImage &image, const QString &fileName, const QByteArray &metadata)
{
    // The old photo's snapshots go first: clearing the view then works on a
    // picture no one else holds, and two photos are never in memory at once.
    m_committed = QImage();
    m_undo.clear();
    m_redo.clear();
    removePreviews();
    m_view.setPicture(image);
    CommitPicture();
    m_fileName = fileName;
    m_metadata = metadata;
    m_savedName.clear();
    m_historyOn = true;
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

#pragma once
// The working photo of the main window and its history of steps.
//
// The displayed picture lives in a layered view (layer 0, previews above it);
// the document reaches it only through PhotoView, so the rules below run and
// are tested without widgets. Next to it the document keeps CommittedPicture
// (where every preview starts and every cancel returns), the undo and redo
// steps with their captions and the flags PictureModified and
// TemplatePreviewActive. It runs no image operation itself.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {
class LayeredCanvas;
}

namespace shell {

// What the document needs of the layered view.
class PhotoView {
public:
    virtual ~PhotoView() = default;
    virtual QImage picture() const = 0;               // layer 0
    virtual void setPicture(const QImage &image) = 0; // replaces layer 0 and redraws
    virtual int layerCount() const = 0;               // 1 when only the photo is shown
    virtual void removePreviews() = 0; // fill the current layer with the background, drop all layers but 0
    virtual void setMouseModeNone() = 0;
    virtual void removeSelection() = 0;
    virtual void removeCurrentLayer() = 0; // never layer 0
};

// A view without widgets: a stack of pictures. For tests and batch use.
class MemoryPhotoView : public PhotoView {
public:
    QImage picture() const override { return m_layers.empty() ? QImage() : m_layers.front(); }
    void setPicture(const QImage &image) override;
    int layerCount() const override { return m_layers.empty() ? 1 : int(m_layers.size()); }
    void removePreviews() override;
    void setMouseModeNone() override { mouseModeNone = true; }
    void removeSelection() override { hasSelection = false; }
    void removeCurrentLayer() override;

    void addLayer(const QImage &image);
    const QImage &layer(int i) const { return m_layers.at(size_t(i)); }

    bool mouseModeNone = true;
    bool hasSelection = false;

private:
    std::vector<QImage> m_layers;
};

// A view without widgets over a layer stack, as the window's view is: for the
// fake page environment and batch use.
class StackPhotoView : public PhotoView {
public:
    explicit StackPhotoView(platform::LayeredCanvas &stack) : m_stack(stack) {}
    QImage picture() const override;
    void setPicture(const QImage &image) override;
    int layerCount() const override;
    void removePreviews() override;
    void setMouseModeNone() override { mouseModeNone = true; }
    void removeSelection() override { hasSelection = false; }
    void removeCurrentLayer() override;

    bool mouseModeNone = true;
    bool hasSelection = false;
    QColor background = QColor(0x53, 0x58, 0x5f);

private:
    platform::LayeredCanvas &m_stack;
};

// What the history may hold when nobody says otherwise (Conf.ini may change it).
inline constexpr qint64 kDefaultUndoBudget = qint64(1) << 30;

// One step of the history: the picture on the other side of it and its caption
// ("Отменить X" on the undo side, "Повторить X" on the redo side).
struct HistoryStep {
    QImage picture;
    QString caption;
};

class PhotoDocument : public QObject {
    Q_OBJECT
public:
    explicit PhotoDocument(PhotoView &view, QObject *parent = nullptr);

    PhotoView &view() { return m_view; }

    const QImage &CommittedPicture() const { return m_committed; }
    // The picture the next undo (redo) shows; null when there is none.
    QImage UndoPicture() const { return m_undo.empty() ? QImage() : m_undo.back().picture; }
    QImage RedoPicture() const { return m_redo.empty() ? QImage() : m_redo.back().picture; }
    QImage displayedPicture() const { return m_view.picture(); }

    bool PictureModified() const { return m_modified; }
    void setPictureModified(bool on) { m_modified = on; }
    bool TemplatePreviewActive() const { return m_templatePreview; }
    void setTemplatePreviewActive(bool on) { m_templatePreview = on; }

    bool undoEnabled() const { return m_historyOn && !m_undo.empty(); }
    bool redoEnabled() const { return m_historyOn && !m_redo.empty(); }
    QString undoCaption() const { return m_undoCaption; }
    // A disabled redo names no action: the one it named is gone.
    QString redoCaption() const;

    // The file of the last open; revert reloads it.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    // The file the picture now stands for: the last one saved to, else the opened one.
    // The title and the save dialog's proposal follow it.
    QString documentName() const { return m_savedName.isEmpty() ? m_fileName : m_savedName; }

    // The bytes the steps' pictures may hold beside the photo on screen; past it the
    // oldest steps go. 0 keeps one step. Pixels shared between steps count once.
    void setUndoBudget(qint64 bytes);
    qint64 undoBudget() const { return m_budget; }
    // The bytes of every distinct picture the document holds: steps, committed, displayed.
    qint64 memoryBytes() const;
    // The undo captions, newest first (the first one is undoCaption()).
    QStringList undoCaptions() const;
    // Undoes `count` steps at once; ignored while the history is off.
    void undoSteps(int count);

    // Begins an undoable step: undo enabled with `caption` (which begins "Отменить "), snapshot saved.
    void beginStep(const QString &caption);
    // As beginStep, but the snapshot is CommittedPicture: layer previews apply this way.
    void beginStepFromCommitted(const QString &caption);
    void CommitPicture();
    void RestoreCommittedPicture();
    void removePreviews() { m_view.removePreviews(); }
    // A layer preview is on screen: neither undo nor redo may run.
    void disableHistory();

    // Immediate command: step, operation on the displayed picture, commit.
    void applyImmediate(const QString &caption, const std::function<QImage(const QImage &)> &operation);
    // Sets the displayed picture as an operation result (marks the picture modified).
    void changePicture(const QImage &image);
    // Shows a pixel preview: the displayed picture changes, PictureModified does not.
    void showPreview(const QImage &image) { m_view.setPicture(image); }

    void undo() { undoSteps(1); } // ignored while disabled
    void redo();                  // ignored while disabled

    // A freshly loaded photo: previews dropped, shown, committed, history emptied, flags cleared.
    // `metadata` is the file's EXIF, IPTC and XMP (platform::readPhotoMetadata).
    void openPicture(const QImage &image, const QString &fileName, const QByteArray &metadata = {});
    // The opened photo's metadata, for every save of what is made from it.
    const QByteArray &photoMetadata() const { return m_metadata; }
    // Revert with the reloaded photo file.
    void revertTo(const QImage &reloaded);
    // A workspace (text, calendar) hands back its flattened picture.
    void takeWorkspaceResult(const QImage &flattened, const QString &caption);

    // Puts the displayed picture on the clipboard (as an image; the platform adds a bitmap form).
    void copyToClipboard() const;

    // The view reports a change made by an operation.
    void imageChanged() { m_modified = true; }
    // The picture was written to a file.
    void saved() { m_modified = false; }
    // The picture was written to `name`, which it now stands for.
    void savedAs(const QString &name);
    // Closing asks "Сохранить изображение?" only then.
    bool needsSaveQuestion() const { return m_modified; }
    // A page shows what is not yet in the photo: layers over it, or a pixel
    // preview in place of CommittedPicture.
    bool hasUnappliedWork() const;
    // Opening another photo asks also for that work.
    bool needsOpenQuestion() const { return m_modified || hasUnappliedWork(); }

    static QString redoCaptionFor(const QString &undoCaption);
    static QString undoCaptionFor(const QString &redoCaption);

signals:
    void historyChanged(); // captions or enabling changed

private:
    // Pushes an undo step back to `before` and drops the redo side.
    void pushStep(const QImage &before, const QString &caption);
    // Drops the oldest steps until the budget holds (one step stays).
    void trimToBudget();
    qint64 stepBytes() const;

    PhotoView &m_view;
    QImage m_committed;
    std::vector<HistoryStep> m_undo; // oldest first
    std::vector<HistoryStep> m_redo; // farthest first
    qint64 m_budget = kDefaultUndoBudget;
    bool m_modified = false;
    bool m_templatePreview = false;
    bool m_historyOn = true; // off while a layer preview is on screen, until the next step
    QString m_undoCaption;   // the top step's, or the last one shown when none is left
    QString m_fileName;
    QByteArray m_metadata;
    QString m_savedName;
};

} // namespace shell

#pragma once
// What a side-panel page or a workspace may do with the main window's photo.
// Pages get it by reference and never include the main window; a fake one in
// tests/support runs every page headless. Header-only.
//
// The displayed picture is layer 0 of the layer stack. Pixel previews go
// through showPreviewPicture() (not an edit: PictureModified stays), results
// through changePicture() (an edit). Pages normally reach all of this through
// PreviewHelper, which owns the order of restore, step and commit.
#include <QImage>
#include <QString>
#include <functional>

class QWidget;
namespace platform {
class LayeredImageView;
class LayeredCanvas;
} // namespace platform

namespace page {

// The message boxes the pages use: an information box, a warning, an error,
// and a question with Yes and No.
enum class MessageKind { Information, Warning, Error };

class PageEnvironment {
public:
    virtual ~PageEnvironment() = default;

    // --- the document (shell::DocumentEnvironment answers these) -------------
    virtual QImage displayedPicture() const = 0;
    virtual QImage committedPicture() const = 0;
    // Undo enabled with `caption` ("Отменить …"), snapshot of the displayed picture.
    virtual void beginUndoableStep(const QString &caption) = 0;
    // The same with CommittedPicture as the snapshot (layer previews being applied).
    virtual void beginUndoableStepFromCommitted(const QString &caption) = 0;
    virtual void commitPicture() = 0;
    virtual void restoreCommittedPicture() = 0;
    // The displayed picture becomes `image` as an edit of the user's.
    virtual void changePicture(const QImage &image) = 0;
    // The displayed picture shows `image` without counting as an edit.
    virtual void showPreviewPicture(const QImage &image) = 0;
    // Fill the current layer with the background colour, drop every layer but 0.
    virtual void removePreviews() = 0;
    virtual void disableHistory() = 0; // a layer preview is on screen
    virtual void undo() = 0;           // the "Отмена" buttons of several pages
    virtual bool templatePreviewActive() const = 0;
    virtual void setTemplatePreviewActive(bool on) = 0;
    // A workspace's flattened picture becomes one undoable step.
    virtual void takeWorkspaceResult(const QImage &flattened, const QString &caption) = 0;
    virtual QString undoCaption() const = 0;
    virtual bool undoEnabled() const = 0;

    // --- layers of the view ------------------------------------------------
    // The stack behind `Imaga` (layer 0 the photo); call refresh() after changing it.
    virtual platform::LayeredCanvas &layers() = 0;
    virtual void refresh() = 0;
    // Mouse modes of the view: none, move and resize layers, select a rectangle.
    enum class MouseMode { None, MoveResizeLayers, Select };
    virtual void setMouseMode(MouseMode mode) = 0;
    // Resizing a layer with the mouse keeps its proportions.
    virtual void setKeepProportions(bool on) = 0;

    // --- the window ----------------------------------------------------------
    // The view widget, or nullptr without a window.
    virtual platform::LayeredImageView *imageView() = 0;
    // Parent for dialogs; nullptr without a window.
    virtual QWidget *dialogParent() = 0;
    virtual void fitToWindow() = 0;
    virtual void showHint(const QString &text) = 0;
    virtual void showMessage(const QString &text, MessageKind kind = MessageKind::Information) = 0;
    virtual bool askYesNo(const QString &text) = 0;
    // The program's help: the desktop's handler opens it, or our own help window
    // over `window` (the window asking, so that its modality lets the help be used).
    virtual void openHelp(QWidget *window) = 0;
    virtual int currentMode() const = 0;

    // Runs `work` off the window's thread while the window stays painted and
    // the progress bar shows what `progress` (0..100, any thread) reports.
    // `work` must not touch widgets. Without a window it simply runs.
    using Progress = std::function<void(int percent)>;
    virtual void runBusy(const std::function<void(const Progress &)> &work) = 0;

    // A value of the program's settings file (section "Base"); empty when absent.
    virtual QString setting(const QString &key) const = 0;
    virtual void setSetting(const QString &key, const QString &value) = 0;
};

} // namespace page

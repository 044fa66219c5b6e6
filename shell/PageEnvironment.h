#pragma once
// What a side-panel page or a workspace may do with the main window's photo.
// Pages of other areas get it by reference and never include the main window.
// Header-only, so those areas link no shell library.
#include <QImage>
#include <QString>

class QWidget;
namespace platform {
class LayeredImageView;
}

namespace shell {

class PageEnvironment {
public:
    virtual ~PageEnvironment() = default;

    virtual platform::LayeredImageView *imageView() = 0; // `Imaga`
    virtual QWidget *dialogParent() = 0;

    virtual QImage displayedPicture() const = 0;
    virtual QImage committedPicture() const = 0;
    // Undo enabled with `caption` ("Отменить …"), snapshot of the displayed picture.
    virtual void beginUndoableStep(const QString &caption) = 0;
    // The same with CommittedPicture as the snapshot (layer previews being applied).
    virtual void beginUndoableStepFromCommitted(const QString &caption) = 0;
    virtual void commitPicture() = 0;
    virtual void restoreCommittedPicture() = 0;
    virtual void removePreviews() = 0;
    virtual void disableHistory() = 0; // a layer preview is on screen
    virtual void undo() = 0;           // the "Отмена" buttons of several pages
    virtual bool templatePreviewActive() const = 0;
    virtual void setTemplatePreviewActive(bool on) = 0;
    // A workspace's flattened picture becomes one undoable step.
    virtual void takeWorkspaceResult(const QImage &flattened, const QString &caption) = 0;

    virtual void fitToWindow() = 0;
    virtual void showHint(const QString &text) = 0;
    virtual int currentMode() const = 0;
};

} // namespace shell

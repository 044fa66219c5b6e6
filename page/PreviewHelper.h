#pragma once
// The three ways a page changes the photo, so that no page orders restore,
// undoable step and commit by hand:
//
//  1. immediate command: step with a caption, operation on the displayed
//     picture, commit;
//  2. pixel preview: each preview starts again from CommittedPicture and is
//     shown without counting as an edit; apply restores, begins the step, runs
//     the operation and commits; reset restores. A preview may itself be the
//     page's undoable step (snapshot CommittedPicture), so that undo during it
//     returns to CommittedPicture; a new preview or the apply keeps that one step;
//  3. layer preview: layers are built over the photo, with history disabled
//     unless the page keeps it; apply begins a step whose snapshot is
//     CommittedPicture and merges the layers into layer 0, and begins it even
//     with nothing to merge; cancel drops the layers and shows CommittedPicture.
//
// Operations get the picture they start from and return the result; they run
// through PageEnvironment::runBusy, so they must not touch widgets.
#include "page/PageEnvironment.h"

#include <QImage>
#include <QString>
#include <functional>

namespace page {

class PreviewHelper {
public:
    using Operation = std::function<QImage(const QImage &source, const PageEnvironment::Progress &progress)>;

    explicit PreviewHelper(PageEnvironment &env) : m_env(env) {}

    // --- 1. immediate command ------------------------------------------------
    // Returns false (and changes nothing) when the operation gave no picture.
    bool immediate(const QString &caption, const Operation &operation);

    // --- 2. pixel preview ------------------------------------------------------
    bool preview(const Operation &operation);
    // As preview, and the preview begins the step `caption` unless its own step is
    // still the last one. A failed operation begins nothing.
    bool previewStep(const QString &caption, const Operation &operation);
    bool apply(const QString &caption, const Operation &operation);
    void reset();
    // The page's "Отмена" where a preview is a step: the ordinary undo, which
    // drops a preview on screen or else undoes the last step.
    void undoStep();
    // True while a pixel preview differs from CommittedPicture.
    bool previewShown() const { return m_previewShown; }

    // --- 3. layer preview --------------------------------------------------------
    // Whether undo and redo are disabled while the layers are on screen.
    enum class History { Disable, Keep };
    // Starts a layer preview: the previous one (if any) is dropped, the photo is
    // back at CommittedPicture, history is disabled unless kept. With `commitFirst`
    // the displayed picture first becomes CommittedPicture (a template page that
    // applied once starts its next preview from the applied result).
    platform::LayeredCanvas &beginLayers(bool commitFirst = false, History history = History::Disable);
    // Layers are built: redraw, fit, history as beginLayers left it.
    void showLayers();
    // Begins the step (snapshot CommittedPicture) and, when the view holds at
    // least `minLayers` layers, merges them into layer 0. Returns false when
    // there was nothing to merge; the step is begun all the same.
    bool applyLayers(const QString &caption, int minLayers = 2);
    // As applyLayers, then CommittedPicture becomes the merged picture.
    bool applyLayersAndCommit(const QString &caption, int minLayers = 2);
    // Drops the layers and shows CommittedPicture.
    void cancelLayers();

    PageEnvironment &env() { return m_env; }

private:
    QImage run(const Operation &operation, const QImage &source);
    // True while the preview on screen began the step `caption` and nothing came after it.
    bool ownStepIsLast(const QString &caption) const;

    PageEnvironment &m_env;
    bool m_previewShown = false;
    QString m_previewStep; // caption of the step the preview on screen began, if any
    qint64 m_stepBase = 0; // cache key of CommittedPicture when that step began
    History m_layerHistory = History::Disable;
};

} // namespace page

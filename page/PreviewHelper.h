#pragma once
// The three ways a page changes the photo, so that no page orders restore,
// undoable step and commit by hand:
//
//  1. immediate command: step with a caption, operation on the displayed
//     picture, commit;
//  2. pixel preview: each preview starts again from CommittedPicture and is
//     shown without counting as an edit; apply restores, begins the step, runs
//     the operation and commits; reset restores;
//  3. layer preview: layers are built over the photo with history disabled;
//     apply begins a step whose snapshot is CommittedPicture and merges the
//     layers into layer 0; cancel drops the layers and shows CommittedPicture.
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
    bool apply(const QString &caption, const Operation &operation);
    void reset();
    // True while a pixel preview differs from CommittedPicture.
    bool previewShown() const { return m_previewShown; }

    // --- 3. layer preview --------------------------------------------------------
    // Starts a layer preview: the previous one (if any) is dropped, the photo is
    // back at CommittedPicture, history is disabled. With `commitFirst` the
    // displayed picture first becomes CommittedPicture (a template page that
    // applied once starts its next preview from the applied result).
    platform::LayeredCanvas &beginLayers(bool commitFirst = false);
    // Layers are built: redraw, fit, keep history disabled.
    void showLayers();
    // When the view holds at least `minLayers` layers, begins the step (snapshot
    // CommittedPicture) and merges them into layer 0. Returns false, with the
    // history untouched, when there was nothing to merge.
    bool applyLayers(const QString &caption, int minLayers = 2);
    // As applyLayers, then CommittedPicture becomes the merged picture.
    bool applyLayersAndCommit(const QString &caption, int minLayers = 2);
    // Drops the layers and shows CommittedPicture.
    void cancelLayers();

    PageEnvironment &env() { return m_env; }

private:
    QImage run(const Operation &operation, const QImage &source);

    PageEnvironment &m_env;
    bool m_previewShown = false;
};

} // namespace page

#pragma once
// Page 5 "Генератор рамок": the tile grid `BFrames` ("SFrames"), the thickness
// `FWid` ("Толщина рамки", 1..25 % of the photo's width, 7), `SaveProp`
// ("Сохранять пропорции фотографии", kept in the settings file under the same
// name) and `AdShad` ("Добавить тень", enabled only while SaveProp is off).
// "Просмотр" (`sButton32`) or a double click on a tile frames CommittedPicture
// again as the page's undoable step; "Применить" (`sButton9`) frames and commits;
// "Отмена" (`sButton33`) is the ordinary undo.
#include "decoration/FrameGenerator.h"
#include "page/ui/ModePage.h"

#include <memory>

class QCheckBox;
class QSlider;
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class FrameGeneratorPage : public page::ModePage {
    Q_OBJECT
public:
    explicit FrameGeneratorPage(page::PageEnvironment &env, QWidget *parent = nullptr);
    void saveSettings() override;
    void enter() override { ensureFilled(); }
    // The switch drops a preview on screen; its step stays, returning to CommittedPicture.
    void leave() override;
    void windowShown() override { ensureFilled(); }

    bool hasPreview() const override { return true; }
    void runPreview() override; // also a double click on a tile of BFrames
    void runApply() override;
    void runCancel() override;
    QString stepCaption() const override { return frametexts::kUndoCaption; }

    // The controls' values as the generator takes them.
    FrameSettings frameSettings() const;
    void enableInnerShadow(); // `AdShad` only while the proportions are not kept

    platform::ThumbnailGrid *BFrames = nullptr;
    QSlider *FWid = nullptr;
    QCheckBox *SaveProp = nullptr;
    QCheckBox *AdShad = nullptr;

private:
    void ensureFilled();
    // Reads the controls on this thread; the run reports a failure in m_lastError.
    page::PreviewHelper::Operation frameOperation();

    bool m_filled = false;
    std::shared_ptr<QString> m_lastError = std::make_shared<QString>();
};

} // namespace decoration

#pragma once
// Page 4 "Шаблоны рамок": the group combo `FramesKind` ("Раздел"), the grid `MV1`
// of the chosen group, `PortFrame` ("Режим портретной рамки") that turns the frame
// a quarter for a portrait photo. "Просмотр" (`sButton10`) or a double click puts
// the photo under the frame.
#include "decoration/ui/TemplatePage.h"

class QCheckBox;
class QComboBox;
namespace platform {
class ThumbnailGrid;
}

namespace decoration {

class FramesPage : public TemplatePage {
    Q_OBJECT
public:
    explicit FramesPage(page::PageEnvironment &env, QWidget *parent = nullptr);

    QString selectedTemplate() const override;
    // Refills MV1 from the chosen group (or from "TempFrames" itself without groups).
    void showFrameGroup();

    QComboBox *FramesKind = nullptr;
    platform::ThumbnailGrid *MV1 = nullptr;
    QCheckBox *PortFrame = nullptr;

protected:
    bool portraitTemplate() const override;
    void fillGrids() override;
};

} // namespace decoration

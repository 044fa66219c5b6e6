#include "shell/ui/PageTable.h"

#include "decoration/ui/AccentPage.h"
#include "decoration/ui/BorderPage.h"
#include "decoration/ui/CardsPage.h"
#include "decoration/ui/ClipsPage.h"
#include "decoration/ui/CollagePage.h"
#include "decoration/ui/FrameGeneratorPage.h"
#include "decoration/ui/FramesPage.h"
#include "decoration/ui/MaskPage.h"
#include "editing/ui/EditPage.h"
#include "editing/ui/EffectsPage.h"
#include "shell/Modes.h"

namespace shell {

namespace {

template <typename Page>
PageRow row(int mode)
{
    return {mode, [](page::PageEnvironment &env, QWidget *parent) -> page::ModePage * { return new Page(env, parent); }};
}

} // namespace

const std::vector<PageRow> &pageTable()
{
    static const std::vector<PageRow> table = {
        row<editing::EditPage>(ModeEdit),
        row<editing::EffectsPage>(ModeEffects),
        row<decoration::CardsPage>(ModeCards),
        row<decoration::FramesPage>(ModeFrames),
        row<decoration::FrameGeneratorPage>(ModeFrameGenerator),
        row<decoration::AccentPage>(ModeAccent),
        row<decoration::CollagePage>(ModeCollages),
        row<decoration::MaskPage>(ModeMasks),
        row<decoration::BorderPage>(ModeBorders),
        row<decoration::ClipsPage>(ModeClips),
    };
    return table;
}

} // namespace shell

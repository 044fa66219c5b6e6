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
#include "shell/ModeRows.h"

#include <type_traits>

namespace shell {

const std::vector<PageRow> &pageTable()
{
    static const std::vector<PageRow> table = [] {
        std::vector<PageRow> t;
        int mode = 0;
        forEachModeRow([&t, &mode](auto type, const ModeRow &) {
            using Page = typename decltype(type)::Type;
            // The Open page needs the window's recent list: the window builds it.
            if constexpr (!std::is_same_v<Page, OpenPage>)
                t.push_back({mode, [](page::PageEnvironment &env, QWidget *parent) -> page::ModePage * {
                                 return new Page(env, parent);
                             }});
            ++mode;
        });
        return t;
    }();
    return table;
}

} // namespace shell

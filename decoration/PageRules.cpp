#include "decoration/PageRules.h"

#include "page/PageEnvironment.h"
#include "platform/view/LayeredCanvas.h"

namespace decoration {

void commitAppliedTemplate(page::PageEnvironment &env)
{
    if (env.layers().count() < 2)
        env.commitPicture();
}

bool removeCurrentDecoration(page::PageEnvironment &env)
{
    platform::LayeredCanvas &stack = env.layers();
    if (stack.count() < 2 || stack.current() <= 0)
        return false;
    stack.removeLayer(stack.current());
    env.refresh();
    return true;
}

} // namespace decoration

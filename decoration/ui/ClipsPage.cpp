#include "decoration/ui/ClipsPage.h"

#include "decoration/PageRules.h"

namespace decoration {

ClipsPage::ClipsPage(page::PageEnvironment &env, QWidget *parent) : ModePage(env, parent)
{
    finishLayout();
}

bool ClipsPage::viewKeyPressed(int key)
{
    return key == Qt::Key_Delete && removeCurrentDecoration(env());
}

} // namespace decoration

#include "decoration/ui/TemplatePage.h"

#include "decoration/PageRules.h"

namespace decoration {

void TemplatePage::leave()
{
    commitAppliedTemplate(env());
}

} // namespace decoration

#pragma once
// --kind of import and templates: the catalogue's template kinds by their
// command-line names, in the order of decoration::templateKinds().
#include "Args.h"
#include "decoration/ImpTemp.h"

namespace cli {

inline Option templateKindOption()
{
    QStringList names;
    for (const decoration::TemplateKindInfo &k : decoration::templateKinds())
        names << k.cliName;
    return choice("kind", names).worded(QStringLiteral("--{name} must be {either}"));
}

} // namespace cli

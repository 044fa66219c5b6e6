#include "decoration/CardTabs.h"

#include "decoration/Catalogue.h"
#include "decoration/DecorationTexts.h"

namespace decoration {

namespace {

int indexOfName(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

CardTabs cardTabs(const QStringList &roots, const QString &shown)
{
    CardTabs tabs;
    for (const CatalogueGroup &g : ListCatalogueGroups(CatalogueKind::Cards, roots))
        tabs.captions << g.name;
    if (tabs.captions.isEmpty())
        return tabs;
    const int kept = shown.isEmpty() ? -1 : indexOfName(tabs.captions, shown);
    const int universal = indexOfName(tabs.captions, texts::kUniversalCards);
    tabs.current = kept >= 0 ? kept : universal >= 0 ? universal : 0;
    return tabs;
}

} // namespace decoration

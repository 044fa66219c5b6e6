#include "Catalogue.h"

namespace assets {

QString makeFunc(const QString &)
{
    return {};
}

QString makeTextStyles(const QString &)
{
    return {};
}

QString makeCalendarTemplates(const QString &)
{
    return {};
}

} // namespace assets

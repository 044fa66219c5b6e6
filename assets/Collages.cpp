#include "Catalogue.h"

namespace assets {

QString makeCollages(const QString &)
{
    return {};
}

} // namespace assets

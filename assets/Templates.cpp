#include "Catalogue.h"

namespace assets {

QString makeCards(const QString &)
{
    return {};
}

QString makeTempFrames(const QString &)
{
    return {};
}

QString makeCollages(const QString &)
{
    return {};
}

} // namespace assets

// The desktop icons: the logo at the hicolor theme's usual sizes.
#include "Catalogue.h"

#include "shell/Logo.h"

namespace assets {

const std::vector<int> &iconSizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

QString makeIcons(const QString &root)
{
    for (const int side : iconSizes()) {
        const QString path =
            QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(root).arg(side).arg(QLatin1String(kAppId));
        const QString err = save(shell::drawLogo(side).convertToFormat(QImage::Format_ARGB32), path);
        if (!err.isEmpty())
            return err;
    }
    return {};
}

} // namespace assets

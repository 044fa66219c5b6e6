#include "shell/Zoom.h"

#include "platform/Arith.h"
#include "shell/ShellTexts.h"

#include <algorithm>

namespace shell {

bool isEmptyPicture(QSize picture)
{
    return picture.width() <= 1 && picture.height() <= 1;
}

QString pictureSizeText(QSize picture)
{
    if (isEmptyPicture(picture))
        return {};
    return QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height());
}

QString zoomText(double zoom)
{
    return texts::kZoomPrefix + QString::number(platform::roundi(zoom)) + QLatin1Char('%');
}

int zoomSliderPosition(double zoom)
{
    return std::clamp(platform::roundi(zoom), kZoomMin, kZoomMax);
}

} // namespace shell

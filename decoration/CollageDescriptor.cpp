#include "CollageDescriptor.h"

#include "platform/Arith.h"
#include "platform/files/IniFile.h"

#include <QFileInfo>

namespace decoration {

QString collageDescriptorPath(const QString &picturePath)
{
    const QFileInfo fi(picturePath);
    const QString base = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    const QString upper = base + QStringLiteral(".INI");
    if (QFileInfo::exists(upper))
        return upper;
    const QString lower = base + QStringLiteral(".ini");
    return QFileInfo::exists(lower) ? lower : upper;
}

static CollageWindow fromIni(const platform::IniFile &ini)
{
    const QString s = QStringLiteral("Frame");
    CollageWindow w;
    w.x0 = ini.readInteger(s, QStringLiteral("x0"), 55);
    w.y0 = ini.readInteger(s, QStringLiteral("y0"), 55);
    w.x1 = ini.readInteger(s, QStringLiteral("x1"), 55);
    w.y1 = ini.readInteger(s, QStringLiteral("y1"), 55);
    if (w.x1 <= 0)
        w.x1 = 55;
    if (w.y1 <= 0)
        w.y1 = 55;
    return w;
}

CollageWindow readCollageDescriptor(const QString &picturePath)
{
    return fromIni(platform::IniFile(collageDescriptorPath(picturePath)));
}

CollageWindow parseCollageDescriptor(const QByteArray &iniText)
{
    platform::IniFile ini;
    ini.loadFromText(iniText);
    return fromIni(ini);
}

QRect collagePhotoRect(const QSize &photo, const CollageWindow &w)
{
    if (photo.isEmpty())
        return QRect(w.x0, w.y0, w.x1, w.y1);
    const double rp = double(photo.width()) / photo.height();
    const double rw = double(w.x1) / w.y1;
    if (rw >= rp) {
        const int h = platform::roundi(w.x1 / rp);
        return QRect(w.x0, w.y0 - platform::roundi((h - w.y1) / 2.0), w.x1, h);
    }
    const int width = platform::roundi(w.y1 * rp);
    return QRect(w.x0 - platform::roundi((width - w.x1) / 2.0), w.y0, width, w.y1);
}

} // namespace decoration

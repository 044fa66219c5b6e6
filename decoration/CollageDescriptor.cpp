#include "CollageDescriptor.h"

#include "platform/Arith.h"
#include "platform/files/IniFile.h"

#include <QFileInfo>
#include <algorithm>

namespace decoration {

namespace {
constexpr int kMaxCoordinate = 1'000'000;
}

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
    // A hand-edited descriptor may hold anything; keep the window within what
    // a picture can be, so that no later sum overflows.
    w.x0 = std::clamp(w.x0, -kMaxCoordinate, kMaxCoordinate);
    w.y0 = std::clamp(w.y0, -kMaxCoordinate, kMaxCoordinate);
    w.x1 = std::min(w.x1, kMaxCoordinate);
    w.y1 = std::min(w.y1, kMaxCoordinate);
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
    // A very thin photo over a large window could ask for more than an int holds.
    const auto limited = [](double v) { return platform::roundi(std::clamp(v, -1e8, 1e8)); };
    if (rw >= rp) {
        const int h = limited(w.x1 / rp);
        return QRect(w.x0, w.y0 - limited((double(h) - w.y1) / 2.0), w.x1, h);
    }
    const int width = limited(w.y1 * rp);
    return QRect(w.x0 - limited((double(width) - w.x1) / 2.0), w.y0, width, w.y1);
}

} // namespace decoration

#include "CollageDescriptor.h"

#include "platform/Arith.h"
#include "platform/files/IniFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>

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
    // rp = pw / ph and rw = x1 / y1 as exact fractions, so that a side that is
    // exactly a half rounds to even and not by the error of a quotient.
    const std::int64_t pw = photo.width(), ph = photo.height();
    // A very thin photo over a large window could ask for more than an int holds.
    const auto ratio = [](std::int64_t num, std::int64_t den) {
        return platform::roundi(std::clamp(double(num) / double(den), -1e8, 1e8));
    };
    if (std::int64_t(w.x1) * ph >= pw * w.y1) { // rw >= rp
        const int h = ratio(std::int64_t(w.x1) * ph, pw);
        return QRect(w.x0, w.y0 - ratio(std::int64_t(h) - w.y1, 2), w.x1, h);
    }
    const int width = ratio(std::int64_t(w.y1) * pw, ph);
    return QRect(w.x0 - ratio(std::int64_t(width) - w.x1, 2), w.y0, width, w.y1);
}

} // namespace decoration

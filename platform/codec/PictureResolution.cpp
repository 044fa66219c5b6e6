#include "PictureResolution.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace platform {

namespace {

constexpr qint64 kHeaderBytes = 64 * 1024; // JFIF and pHYs come before the pixels
constexpr double kMinDpi = 1, kMaxDpi = 10000;

double sensible(double dpi)
{
    return dpi >= kMinDpi && dpi <= kMaxDpi ? dpi : 0;
}

// JFIF's APP0 right after the start: units 1 per inch, 2 per centimetre, 0 none.
double jfifDpi(const QByteArray &h)
{
    if (h.size() < 18 || uchar(h[0]) != 0xff || uchar(h[1]) != 0xd8 || uchar(h[2]) != 0xff || uchar(h[3]) != 0xe0
        || h.mid(6, 5) != QByteArray("JFIF\0", 5))
        return 0;
    const int units = uchar(h[13]);
    const double x = qFromBigEndian<quint16>(h.constData() + 14);
    return units == 1 ? x : units == 2 ? x * 2.54 : 0;
}

// PNG's pHYs chunk, in pixels per metre when its unit is 1.
double pngDpi(const QByteArray &h)
{
    if (!h.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return 0;
    for (qint64 at = 8; at + 8 <= h.size();) {
        const quint32 length = qFromBigEndian<quint32>(h.constData() + at);
        const QByteArray type = h.mid(at + 4, 4);
        if (type == "pHYs" && length >= 9 && at + 8 + 9 <= h.size())
            return uchar(h[at + 16]) == 1 ? qFromBigEndian<quint32>(h.constData() + at + 8) * 0.0254 : 0;
        if (type == "IDAT" || length > quint32(h.size()))
            return 0;
        at += 12 + qint64(length);
    }
    return 0;
}

} // namespace

double readPictureDpi(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(kHeaderBytes);
    if (const double d = sensible(jfifDpi(head)); d > 0)
        return d;
    return sensible(pngDpi(head));
}

} // namespace platform

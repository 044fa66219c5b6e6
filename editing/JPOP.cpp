#include "editing/JPOP.h"

#include "platform/Arith.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/AppPaths.h"
#include "platform/files/SafeFile.h"

#include <QFileInfo>

namespace editing {

JpegEncoding encodeJpeg(const QImage &photo, const JpegSettings &settings)
{
    platform::WriteOptions o;
    o.jpegQuality = settings.quality;
    o.jpegSmoothing = settings.smoothing;
    o.jpegOptimize = settings.optimal;
    JpegEncoding e;
    e.bytes = platform::encodePicture(photo, QStringLiteral("jpeg"), o, &e.error);
    if (e.bytes.isEmpty() && e.error.isEmpty())
        e.error = QStringLiteral("empty result");
    return e;
}

int uncompressedKb(int width, int height)
{
    return platform::roundi(double(width) * height * 3 / 1024.0);
}

int kilobytes(qint64 bytes)
{
    return platform::roundi(double(bytes) / 1024.0);
}

QString sourceSizeText(int width, int height)
{
    return QStringLiteral("Размер %1 Kb").arg(uncompressedKb(width, height));
}

QString jpegSizeText(qint64 bytes, int quality)
{
    return QStringLiteral("Размер %1 Kb при качестве %2%").arg(kilobytes(bytes)).arg(quality);
}

QString scratchFilePath()
{
    const QFileInfo dir(platform::dataDir());
    if (dir.isDir() && dir.isWritable())
        return platform::dataDir() + QStringLiteral("temp.jpg");
    return platform::userHome() + QStringLiteral("temp.jpg");
}

QString writeScratchFile(const QByteArray &bytes, QString *writtenTo)
{
    QString path = scratchFilePath();
    QString error = platform::writeFileSafely(path, bytes);
    const QString home = platform::userHome() + QStringLiteral("temp.jpg");
    if (!error.isEmpty() && path != home) {
        path = home;
        error = platform::writeFileSafely(path, bytes);
    }
    if (writtenTo && error.isEmpty())
        *writtenTo = path;
    return error;
}

QString jpegNameFor(const QString &photoFile)
{
    if (photoFile.isEmpty())
        return {};
    const QFileInfo fi(photoFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".jpg");
}

QString withJpgExtension(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".jpg");
}

FitResult fitJpegToSize(const QImage &photo, qint64 maxBytes, const JpegSettings &settings)
{
    FitResult best;
    JpegSettings s = settings;
    int lo = 1, hi = 100;
    while (lo <= hi) {
        s.quality = lo + (hi - lo) / 2;
        JpegEncoding e = encodeJpeg(photo, s);
        if (!e.ok()) {
            best.found = false;
            best.encoding = e;
            return best;
        }
        if (e.bytes.size() <= maxBytes) {
            best.found = true;
            best.quality = s.quality;
            best.encoding = std::move(e);
            lo = s.quality + 1;
        } else {
            hi = s.quality - 1;
        }
    }
    return best;
}

} // namespace editing

#pragma once
// What a camera writes into a JPEG, put into our own files with exiv2: Make, Model,
// DateTimeOriginal, GPS, the pixel dimensions, an orientation, an IPTC byline and an
// XMP creator; and the values read back for comparing files.
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace testsupport {

// Adds the camera's tags to an existing picture file (JPEG, PNG, TIFF).
void addCameraMetadata(const QString &path, const QSize &stored, int orientation = 1);
// The keys a camera's photo must keep through every command.
QStringList cameraKeys();
// Each key found in the file, its value as text and its bytes ("type:count:hex");
// absent keys are left out. EXIF, IPTC and XMP keys alike.
QMap<QString, QString> metadataValues(const QString &path, const QStringList &keys);
// One EXIF number of the file (-1 when absent).
long exifNumber(const QString &path, const char *key);
// The size of the EXIF thumbnail (empty when there is none).
QSize exifThumbnailSize(const QString &path);

} // namespace testsupport

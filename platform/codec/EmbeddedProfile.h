#pragma once
// The embedded colour profile of a picture file, found without decoding its pixels:
// JPEG (APP2 chunks), PNG (iCCP) and TIFF (the first directory's ICC tag); HEIF, AVIF, WebP and
// JPEG XL through their readers' own header walks.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform::codec {

// The profile's bytes; empty when the file has none, its format is another, or the
// profile cannot be read (then the decoder would ignore it too).
QByteArray readEmbeddedProfile(QFile &file, const QString &format);

// The JPEG reader's own walk over the markers (in JpegCodec.cpp).
QByteArray readJpegProfile(const QString &path);

} // namespace platform::codec

#pragma once
// What a one-photo command writes from the photo IN: the result picture with IN's
// EXIF, IPTC and XMP (fitted to the result by the writer), whatever the command did.
#include "platform/codec/PictureIO.h"

namespace cli {

// The write options that carry IN's metadata into the output.
inline platform::WriteOptions keepingMetadataOf(const QString &in)
{
    platform::WriteOptions options;
    options.exifSource = in;
    return options;
}

// Writes `picture` made from `in` to `out`; empty, or the writer's message.
inline QString writePhotoResult(const QImage &picture, const QString &in, const QString &out)
{
    return platform::writePicture(picture, out, keepingMetadataOf(in));
}

} // namespace cli

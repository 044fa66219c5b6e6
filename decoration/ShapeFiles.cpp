#include "decoration/ShapeFiles.h"

#include "platform/codec/PictureIO.h"

namespace decoration {

QImage readShapePicture(const QString &path, const QString &unreadable, QString *error)
{
    const platform::ReadResult in = platform::readPicture(path);
    if (!in.ok()) {
        if (error)
            *error = unreadable.arg(in.error);
        return {};
    }
    return in.image;
}

} // namespace decoration

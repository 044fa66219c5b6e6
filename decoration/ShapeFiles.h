#pragma once
// Reading the catalogue pictures of the mask, border and decoration pages.
#include <QImage>
#include <QString>

namespace decoration {

// The picture of `path` as the reader gives it (alpha kept); a null picture and
// `error` set to `unreadable` with the reader's message (which names the file) as %1
// when it cannot be read.
QImage readShapePicture(const QString &path, const QString &unreadable, QString *error);

} // namespace decoration

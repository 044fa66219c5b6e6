#pragma once
// The window of a collage template: where the photo shows through, read from the
// descriptor beside the template (same name, extension ".INI", section "Frame").
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

namespace decoration {

struct CollageWindow {
    int x0 = 55; // left, collage pixels
    int y0 = 55; // top
    int x1 = 55; // width
    int y1 = 55; // height
};

// The descriptor's file for a collage picture ("a/b.jpg" -> "a/b.INI"; "b.ini" is accepted too).
QString collageDescriptorPath(const QString &picturePath);
// A missing file or key gives the default; a width or height that is not positive
// (which would make the window's proportion meaningless) gives the default 55.
CollageWindow readCollageDescriptor(const QString &picturePath);
CollageWindow parseCollageDescriptor(const QByteArray &iniText);

// Where the photo goes so that it covers the whole window, centred on it
// (it may stick out on two opposite sides). Rounding is half to even.
QRect collagePhotoRect(const QSize &photo, const CollageWindow &window);

} // namespace decoration

#pragma once
// The resolution a picture file states for itself for printing: JFIF density in a
// JPEG, pHYs in a PNG. EXIF's XResolution is not read: cameras write 72 there
// whatever the photo, which would print a photo metres wide. Reads the header only.
#include <QString>

namespace platform {

// Pixels per inch along the width; 0 when the file states none (or nothing sensible:
// outside 1..10000), cannot be read or is not a picture.
double readPictureDpi(const QString &path);

} // namespace platform

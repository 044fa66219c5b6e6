#pragma once
// The program's logo, drawn by our own code: the About window, the window icon
// and the desktop icons of every size are this one picture.
#include <QImage>

namespace shell {

// A square `pixels` × `pixels` picture, Format_ARGB32_Premultiplied, transparent
// around the rounded tile. Null for a side below 1.
QImage drawLogo(int pixels);

} // namespace shell

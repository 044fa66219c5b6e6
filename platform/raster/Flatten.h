#pragma once
// A picture with alpha made opaque the way it is shown, printed and saved in
// formats without alpha: every pixel over white.
#include <QImage>

namespace platform {

// Returns `picture` itself when it has no alpha channel; otherwise an RGB888
// copy with c' = (c·a + 255·(255 − a)) / 255 per channel, rounded to nearest
// (transparent pixels white, opaque ones unchanged). Any format is accepted.
QImage flattenOntoWhite(const QImage &picture);

} // namespace platform

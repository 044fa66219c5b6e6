#pragma once
// Spreads rows of a picture over the cores. `fn(y0, y1)` handles rows [y0, y1).
// Small pictures run on the calling thread; the work must not touch Qt objects
// other than the pixel buffers. A call made from inside `fn` runs on the
// calling thread (no nested fan-out).
#include <functional>

namespace platform {

void parallelRows(int height, const std::function<void(int y0, int y1)> &fn, int minRowsPerTask = 16);

} // namespace platform

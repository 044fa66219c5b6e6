#pragma once
// Spreads rows of a picture over the cores. `fn(y0, y1)` handles rows [y0, y1).
// Small pictures run on the calling thread; the work must not touch Qt objects
// other than the pixel buffers. A call made from inside `fn` runs on the
// calling thread (no nested fan-out).
#include <functional>

namespace platform {

void parallelRows(int height, const std::function<void(int y0, int y1)> &fn, int minRowsPerTask = 16);

// While one lives on a thread, parallelRows calls made on it stay on that thread:
// for workers that already keep every core busy with pictures of their own.
class SerialRows {
public:
    SerialRows();
    ~SerialRows();
    SerialRows(const SerialRows &) = delete;
    SerialRows &operator=(const SerialRows &) = delete;

private:
    bool m_outer;
};

} // namespace platform

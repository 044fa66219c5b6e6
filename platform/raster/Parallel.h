#pragma once
// Spreads rows of a picture over the CPUs the process is given (usableCpus).
// `fn(y0, y1)` handles rows [y0, y1). Small pictures run on the calling thread;
// the work must not touch Qt objects other than the pixel buffers. A call made
// from inside `fn` runs on the calling thread (no nested fan-out).
#include <functional>

namespace platform {

void parallelRows(int height, const std::function<void(int y0, int y1)> &fn, int minRowsPerTask = 16);

// The most threads (the calling one included) a parallelRows call made now on
// this thread would use: the usable CPUs, less under a RowShare, 1 inside a share.
int parallelRowsThreads();

// While one lives on a thread, parallelRows calls made on it use at most
// `threads` threads: for workers that share the CPUs with others of their kind.
// Shares nest to the smaller one. A thread a worker starts for the same picture
// takes the worker's parallelRowsThreads() into a RowShare of its own.
class RowShare {
public:
    explicit RowShare(int threads);
    ~RowShare();
    RowShare(const RowShare &) = delete;
    RowShare &operator=(const RowShare &) = delete;

private:
    int m_outer;
};

// A share of one thread: parallelRows calls stay on this thread, for workers
// that already keep every CPU busy with pictures of their own.
class SerialRows : public RowShare {
public:
    SerialRows() : RowShare(1) {}
};

} // namespace platform

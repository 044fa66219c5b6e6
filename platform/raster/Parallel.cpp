#include "Parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace platform {

namespace {
// Set while a thread runs a share of some parallelRows call: a nested call then
// runs on that thread instead of starting cores × cores threads.
thread_local bool t_inParallelRows = false;

struct InWorker {
    InWorker() { t_inParallelRows = true; }
    ~InWorker() { t_inParallelRows = false; }
};
} // namespace

void parallelRows(int height, const std::function<void(int, int)> &fn, int minRowsPerTask)
{
    if (height <= 0)
        return;
    const int cores = std::max(1u, std::thread::hardware_concurrency());
    const int tasks = t_inParallelRows ? 1 : std::min(cores, std::max(1, height / std::max(1, minRowsPerTask)));
    if (tasks <= 1) {
        fn(0, height);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(tasks - 1);
    const int step = (height + tasks - 1) / tasks;
    for (int t = 1; t < tasks; ++t) {
        const int y0 = t * step, y1 = std::min(height, y0 + step);
        if (y0 < y1)
            threads.emplace_back([&fn, y0, y1] {
                const InWorker mark;
                fn(y0, y1);
            });
    }
    {
        const InWorker mark;
        fn(0, std::min(height, step));
    }
    for (auto &th : threads)
        th.join();
}

SerialRows::SerialRows() : m_outer(t_inParallelRows)
{
    t_inParallelRows = true;
}

SerialRows::~SerialRows()
{
    t_inParallelRows = m_outer;
}

} // namespace platform

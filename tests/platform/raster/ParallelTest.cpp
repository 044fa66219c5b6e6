#include "platform/raster/Parallel.h"

#include "platform/raster/Cpus.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(Parallel, EveryRowExactlyOnceAndNestedCallsStayOnTheirThread)
{
    for (int height : {0, 1, 15, 16, 17, 1000, 4097}) {
        std::vector<std::atomic<int>> seen(height);
        std::atomic<int> nestedOnOtherThread{0};
        platform::parallelRows(
            height,
            [&](int y0, int y1) {
                ASSERT_LE(0, y0);
                ASSERT_LE(y0, y1);
                ASSERT_LE(y1, height);
                for (int y = y0; y < y1; ++y)
                    ++seen[y];
                // A call that split its rows keeps nested calls on each share's thread
                // (a call too small to split may fan out inside).
                if (y1 - y0 == height)
                    return;
                const auto self = std::this_thread::get_id();
                platform::parallelRows(
                    64,
                    [&](int, int) {
                        if (std::this_thread::get_id() != self)
                            ++nestedOnOtherThread;
                    },
                    1);
            },
            4);
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(seen[y].load(), 1) << "height " << height << " row " << y;
        EXPECT_EQ(nestedOnOtherThread.load(), 0);
    }
}

int cpusOfThisThread()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The threads a parallelRows call of many rows ran on; `poolCpus` gets the fewest
// CPUs a pool thread (one other than the caller) may run on, when one took part.
int threadsUsed(int *poolCpus = nullptr)
{
    std::mutex mutex;
    std::set<std::thread::id> ids;
    const auto caller = std::this_thread::get_id();
    platform::parallelRows(
        4096,
        [&](int, int) {
            // Long enough that idle pool threads get a share when they may.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const int cpus = cpusOfThisThread();
            const std::lock_guard lock(mutex);
            ids.insert(std::this_thread::get_id());
            if (poolCpus && std::this_thread::get_id() != caller)
                *poolCpus = *poolCpus ? std::min(*poolCpus, cpus) : cpus;
        },
        1);
    return int(ids.size());
}

// Affinity is per thread: each case runs on a thread of its own restricted to
// the first `cpus` CPUs it is allowed, so no other test is disturbed; the pool
// threads such a call starts keep the process's CPUs for later callers.
TEST(Parallel, ThreadsFollowTheCpusGiven)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    const int available = CPU_COUNT(&allowed);
    int poolCpus = 0;
    for (int cpus : {1, 2, 3}) {
        if (cpus > available) {
            std::printf("only %d CPUs here: the case of %d is left out\n", available, cpus);
            continue;
        }
        int reported = 0, pool = 0, used = 0, shared = 0;
        std::thread([&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cpus; ++c)
                if (CPU_ISSET(c, &allowed)) {
                    CPU_SET(c, &set);
                    ++taken;
                }
            ASSERT_EQ(sched_setaffinity(0, sizeof(set), &set), 0);
            reported = platform::usableCpus();
            pool = platform::parallelRowsThreads();
            used = threadsUsed(&poolCpus);
            const platform::RowShare share(1);
            shared = threadsUsed();
        }).join();
        EXPECT_EQ(reported, std::min(cpus, platform::usableCpus())) << cpus << " CPUs";
        EXPECT_EQ(pool, reported) << cpus << " CPUs";
        EXPECT_GE(used, 1);
        EXPECT_LE(used, reported) << cpus << " CPUs";
        EXPECT_EQ(shared, 1) << cpus << " CPUs";
    }
    if (poolCpus > 0)
        EXPECT_EQ(poolCpus, available);
}

// Shares nest to the smaller one and end with their scope.
TEST(Parallel, RowSharesNest)
{
    const int all = platform::parallelRowsThreads();
    {
        const platform::RowShare outer(2);
        EXPECT_EQ(platform::parallelRowsThreads(), std::min(all, 2));
        {
            const platform::RowShare inner(8);
            EXPECT_EQ(platform::parallelRowsThreads(), std::min(all, 2));
            const platform::SerialRows serial;
            EXPECT_EQ(platform::parallelRowsThreads(), 1);
        }
        EXPECT_EQ(platform::parallelRowsThreads(), std::min(all, 2));
    }
    EXPECT_EQ(platform::parallelRowsThreads(), all);
}

} // namespace

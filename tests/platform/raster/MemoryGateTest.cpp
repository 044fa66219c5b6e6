/*
 * Checks that a memory budget limits the jobs running at once and that CPUs are divided among
 * those jobs. In the first test eight threads draw jobs from a shared counter, hold a ticket for
 * each and record the largest total in atomics, which are judged after the threads have joined.
 * The second test is a plain table over rowThreadsPerJob.
 */
#include "platform/raster/MemoryGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Eight workers take jobs of the given sizes; what is held at once never passes
// the budget, except a job larger than the budget, which then runs alone.
TEST(MemoryGate, JobsAtOnceFitTheBudget)
{
    struct Case {
        std::int64_t budget;
        std::vector<std::int64_t> jobs;
        std::int64_t mostAtOnce; // the largest total allowed at one time
    } const cases[] = {
        {100, {40, 40, 40, 40, 40, 40}, 100},
        {100, {10, 90, 10, 90, 50, 50, 50}, 100},
        {100, {250, 30, 30, 250, 30}, 250}, // the big ones alone
        {1000, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 45},
    };
    for (const Case &c : cases) {
        platform::MemoryGate gate(c.budget);
        std::atomic<std::size_t> next{0};
        std::atomic<std::int64_t> held{0}, most{0};
        std::atomic<int> running{0};
        std::atomic<bool> bigNotAlone{false};
        auto work = [&] {
            // next++ hands each job to exactly one worker, and a worker stops at its first index
            // past the end.
            for (std::size_t i = next++; i < c.jobs.size(); i = next++) {
                // The ticket lives to the end of the loop body. running and held are lowered
                // before it is destroyed, so a job let in next is not added to a total that still
                // counts this one.
                const platform::MemoryGate::Ticket ticket(gate, c.jobs[i]);
                const std::int64_t now = held += c.jobs[i];
                const int together = ++running;
                std::int64_t seen = most;
                // Raises the maximum. A failed exchange reloads seen, so the loop ends once
                // another thread has stored a value at least as large.
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                // Catches a big job starting beside others. A small one joining it later shows up
                // in most instead: 250 + 30 = 280 exceeds the 250 allowed.
                if (c.jobs[i] > c.budget && together > 1)
                    bigNotAlone = true;
                --running;
                held -= c.jobs[i];
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back(work);
        for (std::thread &t : threads)
            t.join();
        EXPECT_LE(most.load(), c.mostAtOnce) << "budget " << c.budget;
        EXPECT_GT(most.load(), 0);
        EXPECT_FALSE(bigNotAlone.load()) << "budget " << c.budget;
        EXPECT_EQ(gate.inUse(), 0);
    }
}

TEST(MemoryGate, RowThreadsSplitTheCpusAmongTheJobsAtOnce)
{
    constexpr std::int64_t kMiB = std::int64_t(1) << 20;
    struct Case {
        int cpus, workers;
        std::int64_t budget, jobBytes;
        int threads;
    } const cases[] = {
        {15, 1, 0, 0, 15},
        {15, 4, 0, 0, 3},
        {15, 15, 0, 0, 1},
        {15, 64, 0, 0, 1},
        {1, 8, 0, 0, 1},
        {15, 15, 1000 * kMiB, 300 * kMiB, 5},   // three of them fit at once
        {15, 15, 1000 * kMiB, 2000 * kMiB, 15}, // one alone
        {15, 2, 1000 * kMiB, 10 * kMiB, 7},     // the workers bound it
        {15, 0, 0, 0, 15},
    };
    // The expected values divide the CPUs by the jobs at once, which are bounded by the workers
    // and by what fits the budget, and never go below 1. 1000/300 gives 3 jobs and 15/3 = 5
    // threads; 10 MiB jobs would fit 100 times, but 2 workers make it 15/2 = 7. A budget of 0 sets
    // no memory bound.
    for (const Case &c : cases)
        EXPECT_EQ(platform::rowThreadsPerJob(c.cpus, c.workers, c.budget, c.jobBytes), c.threads)
            << c.cpus << " CPUs, " << c.workers << " workers, job " << c.jobBytes / kMiB << " of " << c.budget / kMiB
            << " MiB";
}

} // namespace

#include "platform/raster/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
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

} // namespace

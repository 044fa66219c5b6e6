/*
 * Checks how control group text turns into a path, a CPU count and a memory limit, and that the
 * running process gets plausible values. The parsers take file contents as strings, so their cases
 * run from tables without a real control group; the last test asks the live machine and can only
 * set lower bounds. In the quota and memory tables 0 stands for no usable limit.
 */
#include "platform/raster/Cpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(Cpus, ControlGroupPathFromProcSelfCgroup)
{
    // Lines read id:controllers:path. The empty controller selects the 0:: line, and a name has to
    // match a whole comma-separated entry: cpuset finds nothing here although cpu is listed.
    const std::string v1 = "12:pids:/user.slice\n4:cpu,cpuacct:/docker/abc\n3:memory:/docker/abc/m\n0::/ignored\n";
    const std::string v2 = "0::/system.slice/job.scope\n";
    struct Case {
        std::string text, controller, path;
    } const cases[] = {
        {v2, "", "/system.slice/job.scope"},
        {v1, "cpu", "/docker/abc"},
        {v1, "cpuacct", "/docker/abc"},
        {v1, "memory", "/docker/abc/m"},
        {v1, "", "/ignored"},
        {v1, "cpuset", ""},
        {v2, "cpu", ""},
        {"", "", ""},
        {"0::\n", "", ""},          // no path
        {"garbage line\n", "", ""}, // no fields
        {"1:name=systemd:/\n0::/", "", "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(platform::cgroupPath(c.text, c.controller)), c.path)
            << "[" << c.text << "] " << c.controller;
}

TEST(Cpus, QuotaInCpusRoundedUp)
{
    // Quota, then period: 150000/100000 = 1.5 gives 2. A lone quota of 100000 gives 1, but a
    // period that is zero or no number gives 0.
    struct Case {
        std::string cpuMax;
        int cpus;
    } const cases[] = {
        {"max 100000\n", 0},  {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000", 1},
        {"100000", 1},        {"0 100000", 0},        {"-1 100000", 0},     {"", 0},
        {"abc 100000", 0},    {"100000 0", 0},        {"100000 x", 0},      {"1600000 100000\n", 16},
        {"100001 100000", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::cpusFromCpuMax(c.cpuMax), c.cpus) << "[" << c.cpuMax << "]";

    EXPECT_EQ(platform::cpusFromCfsQuota("-1\n", "100000\n"), 0);
    EXPECT_EQ(platform::cpusFromCfsQuota("250000\n", "100000\n"), 3);
    EXPECT_EQ(platform::cpusFromCfsQuota("", "100000"), 0);
}

TEST(Cpus, MemoryLimitInBytes)
{
    // 12k gives 0 and not 12, since text after the digits spoils the number. The v1 value is 2^63
    // - 4096, which fits in int64, so an overflow check alone would let it through.
    struct Case {
        std::string text;
        std::int64_t bytes;
    } const cases[] = {
        {"max\n", 0},
        {"536870912\n", 536870912},
        {"9223372036854771712\n", 0}, // v1's "no limit"
        {"", 0},
        {"12k", 0},
        {"-5", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::bytesFromMemoryMax(c.text), c.bytes) << "[" << c.text << "]";
}

TEST(Cpus, ThisProcessHasSomething)
{
    EXPECT_GE(platform::usableCpus(), 1);
    EXPECT_GE(platform::defaultMemoryBudget(), std::int64_t(64) << 20);
}

} // namespace

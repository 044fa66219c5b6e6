#include "platform/raster/Cpus.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

constexpr std::int64_t kMinBudget = std::int64_t(64) << 20;
// v1 writes a page-rounded 2^63 - 1 for "no limit"; anything past 2^60 is none.
constexpr std::int64_t kNoLimitAbove = std::int64_t(1) << 60;

std::string readSmallFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A whole decimal number (an optional minus sign), else false.
bool readNumber(std::string_view s, std::int64_t &out)
{
    s = trimmed(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

int cpusFor(std::int64_t quota, std::int64_t period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    return int(std::min<std::int64_t>((quota + period - 1) / period, 1 << 16));
}

// A file of this process's control group: `v2Name` in the unified hierarchy, else
// `v1Name` under the v1 `controller` (an empty name skips that hierarchy).
std::string cgroupFile(const std::string &procCgroup, std::string_view v2Name, std::string_view controller,
                       std::string_view v1Name)
{
    if (const std::string_view v2 = cgroupPath(procCgroup); !v2.empty() && !v2Name.empty()) {
        std::string text = readSmallFile("/sys/fs/cgroup" + std::string(v2) + "/" + std::string(v2Name));
        if (!text.empty())
            return text;
    }
    if (const std::string_view v1 = cgroupPath(procCgroup, controller); !v1.empty() && !v1Name.empty())
        return readSmallFile("/sys/fs/cgroup/" + std::string(controller) + std::string(v1) + "/" + std::string(v1Name));
    return {};
}

// The quota of the control group, read once: it does not change under a running process.
int cgroupCpus()
{
    static const int cpus = [] {
        const std::string procCgroup = readSmallFile("/proc/self/cgroup");
        if (const int n = cpusFromCpuMax(cgroupFile(procCgroup, "cpu.max", {}, {})))
            return n;
        return cpusFromCfsQuota(cgroupFile(procCgroup, {}, "cpu", "cpu.cfs_quota_us"),
                                cgroupFile(procCgroup, {}, "cpu", "cpu.cfs_period_us"));
    }();
    return cpus;
}

} // namespace

std::string_view cgroupPath(std::string_view procSelfCgroup, std::string_view controller)
{
    while (!procSelfCgroup.empty()) {
        const size_t eol = procSelfCgroup.find('\n');
        const std::string_view line = procSelfCgroup.substr(0, eol);
        procSelfCgroup = eol == std::string_view::npos ? std::string_view() : procSelfCgroup.substr(eol + 1);
        const size_t c1 = line.find(':');
        const size_t c2 = c1 == std::string_view::npos ? c1 : line.find(':', c1 + 1);
        if (c2 == std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, c1), names = line.substr(c1 + 1, c2 - c1 - 1);
        const std::string_view path = line.substr(c2 + 1);
        if (path.empty() || path.front() != '/')
            continue;
        if (controller.empty()) {
            if (id == "0" && names.empty())
                return path;
            continue;
        }
        // v1 lines may name several controllers: "3:cpu,cpuacct:/path".
        for (std::string_view rest = names; !rest.empty();) {
            const size_t comma = rest.find(',');
            if (rest.substr(0, comma) == controller)
                return path;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    return {};
}

int cpusFromCpuMax(std::string_view cpuMax)
{
    cpuMax = trimmed(cpuMax);
    const size_t space = cpuMax.find(' ');
    std::int64_t quota = 0, period = 100000;
    if (!readNumber(cpuMax.substr(0, space), quota))
        return 0; // "max" or nothing
    if (space != std::string_view::npos && !readNumber(cpuMax.substr(space + 1), period))
        return 0;
    return cpusFor(quota, period);
}

int cpusFromCfsQuota(std::string_view quota, std::string_view period)
{
    std::int64_t q = 0, p = 0;
    if (!readNumber(quota, q) || !readNumber(period, p))
        return 0;
    return cpusFor(q, p);
}

std::int64_t bytesFromMemoryMax(std::string_view memoryMax)
{
    std::int64_t bytes = 0;
    if (!readNumber(memoryMax, bytes) || bytes <= 0 || bytes >= kNoLimitAbove)
        return 0;
    return bytes;
}

int usableCpus()
{
    int cpus = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        cpus = CPU_COUNT(&set);
    if (cpus <= 0)
        cpus = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    if (const int quota = cgroupCpus(); quota > 0)
        cpus = std::min(cpus, quota);
    return std::max(1, cpus);
}

void followProcessCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(getpid(), sizeof(set), &set) == 0)
        sched_setaffinity(0, sizeof(set), &set);
}

std::int64_t defaultMemoryBudget()
{
    const std::int64_t pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    std::int64_t budget = pages > 0 && pageSize > 0 ? pages * pageSize / 4 : std::int64_t(1) << 30;
    const std::string procCgroup = readSmallFile("/proc/self/cgroup");
    if (const std::int64_t limit =
            bytesFromMemoryMax(cgroupFile(procCgroup, "memory.max", "memory", "memory.limit_in_bytes"));
        limit > 0)
        budget = std::min(budget, limit);
    return std::max(budget, kMinBudget);
}

} // namespace platform

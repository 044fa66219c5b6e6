/*
 * Works out how many CPUs and how much memory parallel work may use. usableCpus and
 * defaultMemoryBudget ask the system for the machine's figures, then lower them by the control
 * group's limits. Those limits are found by locating the process's group in /proc/self/cgroup,
 * reading the limit file of that group and its ancestors, and keeping the tightest. Throughout the
 * limit code 0 means no limit, so an unreadable file or odd text just drops out of the comparison.
 */
#include "platform/raster/Cpus.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr std::int64_t kMinBudget = std::int64_t(64) << 20;
// v1 writes a page-rounded 2^63 - 1 for "no limit"; anything past 2^60 is none.
constexpr std::int64_t kNoLimitAbove = std::int64_t(1) << 60;

// Reads to the end of the stream, since files under /proc report a size of 0. A file that does not
// open gives empty text, which the parsers take as no limit.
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
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // "100abc".
    return ec == std::errc() && end == s.data() + s.size();
}

int cpusFor(std::int64_t quota, std::int64_t period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    // 150000 over 100000 is 249999 / 100000 = 2. The cap of 65536 keeps the result within int.
    return int(std::min<std::int64_t>((quota + period - 1) / period, 1 << 16));
}

// The folders of this process's control group and of every group above it, up to
// the root: v2's when `controller` is empty, else v1's for that controller. A
// container often sees its own group at the root while /proc names the host's path,
// so the root counts too.
std::vector<std::string> groupFolders(const std::string &procCgroup, std::string_view controller)
{
    const std::string_view path = cgroupPath(procCgroup, controller);
    if (path.empty())
        return {};
    const std::string root = controller.empty() ? "/sys/fs/cgroup" : "/sys/fs/cgroup/" + std::string(controller);
    std::vector<std::string> folders;
    // "/a/b" yields root/a/b and root/a, with the root itself added below. cgroupPath returns only
    // paths that start with a slash, so rfind always finds one.
    for (std::string p(path); !p.empty() && p != "/"; p.resize(p.rfind('/')))
        folders.push_back(root + p);
    folders.push_back(root);
    return folders;
}

// The tightest limit over the folders: `limitOf(folder)` gives 0 for none.
template <class LimitOf>
std::int64_t tightest(const std::vector<std::string> &folders, LimitOf limitOf)
{
    std::int64_t best = 0;
    // A group is bound by its ancestors' limits too, so the smallest positive one applies.
    for (const std::string &folder : folders)
        if (const std::int64_t limit = limitOf(folder); limit > 0 && (best == 0 || limit < best))
            best = limit;
    return best;
}

// The quota of the control group, read once: it does not change under a running process.
int cgroupCpus()
{
    static const int cpus = [] {
        const std::string procCgroup = readSmallFile("/proc/self/cgroup");
        // v1 is consulted only when v2 gives 0.
        if (const std::int64_t n = tightest(groupFolders(procCgroup, {}), [](const std::string &f) {
                return cpusFromCpuMax(readSmallFile(f + "/cpu.max"));
            }))
            return int(n);
        return int(tightest(groupFolders(procCgroup, "cpu"), [](const std::string &f) {
            return cpusFromCfsQuota(readSmallFile(f + "/cpu.cfs_quota_us"), readSmallFile(f + "/cpu.cfs_period_us"));
        }));
    }();
    return cpus;
}

// The memory limit of the control group in bytes; 0 for none.
std::int64_t cgroupMemory()
{
    // Read anew on each call, unlike the CPU quota.
    const std::string procCgroup = readSmallFile("/proc/self/cgroup");
    if (const std::int64_t v2 = tightest(groupFolders(procCgroup, {}), [](const std::string &f) {
            return bytesFromMemoryMax(readSmallFile(f + "/memory.max"));
        }))
        return v2;
    return tightest(groupFolders(procCgroup, "memory"), [](const std::string &f) {
        return bytesFromMemoryMax(readSmallFile(f + "/memory.limit_in_bytes"));
    });
}

} // namespace

std::string_view cgroupPath(std::string_view procSelfCgroup, std::string_view controller)
{
    while (!procSelfCgroup.empty()) {
        const size_t eol = procSelfCgroup.find('\n');
        const std::string_view line = procSelfCgroup.substr(0, eol);
        procSelfCgroup = eol == std::string_view::npos ? std::string_view() : procSelfCgroup.substr(eol + 1);
        const size_t c1 = line.find(':');
        // Only the first two colons separate fields; the path itself may contain more.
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
            // Whole names are compared, so "cpu" does not match "cpuset".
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
    // The period stays at 100000 when the text has a quota alone.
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
    // The call fails when the kernel's CPU mask is larger than cpu_set_t; the count of online CPUs
    // then serves instead.
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        cpus = CPU_COUNT(&set);
    if (cpus <= 0)
        cpus = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    // Eight allowed CPUs under a quota of two give 2.
    if (const int quota = cgroupCpus(); quota > 0)
        cpus = std::min(cpus, quota);
    return std::max(1, cpus);
}

void followProcessCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // On Linux the main thread's id equals the process id, while 0 means the calling thread. If
    // the read fails, the caller's mask stays as it is.
    if (sched_getaffinity(getpid(), sizeof(set), &set) == 0)
        sched_setaffinity(0, sizeof(set), &set);
}

std::int64_t defaultMemoryBudget()
{
    const std::int64_t pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // With 16 GiB of memory this is 4 GiB; 1 GiB is assumed when sysconf cannot tell.
    std::int64_t budget = pages > 0 && pageSize > 0 ? pages * pageSize / 4 : std::int64_t(1) << 30;
    if (const std::int64_t limit = cgroupMemory(); limit > 0)
        budget = std::min(budget, limit);
    // The floor comes last, so it wins even over a lower group limit.
    return std::max(budget, kMinBudget);
}

} // namespace platform

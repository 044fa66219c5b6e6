#pragma once
// What this process may use of the machine: the CPUs it is allowed to run on and
// the memory it should hold at most for parallel work. Read from the scheduler
// (affinity mask) and the control group the process lives in (cgroup v2, with v1
// as a fallback); the readers of the control-group files are pure and take text.
#include <cstdint>
#include <string_view>

namespace platform {

// The CPUs the calling thread may run on (sched_getaffinity), capped by the
// control group's CPU quota rounded up. At least 1.
int usableCpus();
// Gives the calling thread the CPUs of the process's main thread: for threads that
// serve the whole process, whichever thread happened to start them.
void followProcessCpus();

// The memory parallel work may hold at once: a quarter of physical memory, or
// the control group's memory limit when that is lower. In bytes, at least 64 MiB.
std::int64_t defaultMemoryBudget();

// The control-group path of this process from the text of /proc/self/cgroup:
// the unified (v2) line "0::/path" when `controller` is empty, else the v1 line
// naming that controller ("4:memory:/path"). Empty when there is none.
std::string_view cgroupPath(std::string_view procSelfCgroup, std::string_view controller = {});

// CPUs a quota allows, rounded up: "200000 100000" (cpu.max) gives 2, "150000 100000"
// gives 2, "max 100000" and anything unreadable give 0 (no quota).
int cpusFromCpuMax(std::string_view cpuMax);
// The same from v1's cpu.cfs_quota_us and cpu.cfs_period_us (quota -1: none).
int cpusFromCfsQuota(std::string_view quota, std::string_view period);

// A memory limit in bytes from memory.max or v1's memory.limit_in_bytes: "max",
// unreadable text and v1's "no limit" (near 2^63) give 0.
std::int64_t bytesFromMemoryMax(std::string_view memoryMax);

} // namespace platform

#include "platform/raster/MemoryGate.h"

#include <algorithm>

namespace platform {

int rowThreadsPerJob(int cpus, int workers, std::int64_t budget, std::int64_t jobBytes)
{
    std::int64_t atOnce = std::max(1, workers);
    if (jobBytes > 0)
        atOnce = std::clamp<std::int64_t>(budget / jobBytes, 1, atOnce);
    return int(std::max<std::int64_t>(1, cpus / atOnce));
}

void MemoryGate::acquire(std::int64_t bytes)
{
    bytes = std::max<std::int64_t>(0, bytes);
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [&] { return m_running == 0 || m_used + bytes <= m_budget; });
    m_used += bytes;
    ++m_running;
}

void MemoryGate::release(std::int64_t bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_used -= std::max<std::int64_t>(0, bytes);
        --m_running;
    }
    m_freed.notify_all();
}

std::int64_t MemoryGate::inUse() const
{
    std::lock_guard lock(m_mutex);
    return m_used;
}

} // namespace platform

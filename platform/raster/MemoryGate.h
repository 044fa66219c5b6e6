#pragma once
// Lets parallel jobs start only while their memory fits in a budget. Each job
// says beforehand how much it will hold (its picture's size from the header,
// times what the work keeps per pixel); a job that does not fit beside the
// running ones waits, and one larger than the whole budget runs alone.
// It counts what the jobs say; it measures nothing.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// The threads one job's rows get (for a RowShare): the CPUs split among the jobs
// that run at once, which are the workers, or fewer when only so many jobs of
// `jobBytes` fit in `budget` (jobBytes 0: not counted). At least 1.
int rowThreadsPerJob(int cpus, int workers, std::int64_t budget = 0, std::int64_t jobBytes = 0);

class MemoryGate {
public:
    explicit MemoryGate(std::int64_t budget) : m_budget(budget) {}

    // Waits until `bytes` fit, then counts them as taken.
    void acquire(std::int64_t bytes);
    void release(std::int64_t bytes);
    std::int64_t inUse() const;

    // Takes the bytes for its lifetime.
    class Ticket {
    public:
        Ticket(MemoryGate &gate, std::int64_t bytes) : m_gate(gate), m_bytes(bytes) { gate.acquire(bytes); }
        ~Ticket() { m_gate.release(m_bytes); }
        Ticket(const Ticket &) = delete;
        Ticket &operator=(const Ticket &) = delete;

    private:
        MemoryGate &m_gate;
        std::int64_t m_bytes;
    };

private:
    const std::int64_t m_budget;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    std::int64_t m_used = 0;
    int m_running = 0;
};

} // namespace platform

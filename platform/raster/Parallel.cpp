#include "Parallel.h"

#include "platform/raster/Cpus.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
// Set while a thread runs a share of some parallelRows call: a nested call then
// runs on that thread instead of starting cores × cores threads.
thread_local bool t_inParallelRows = false;
// The most threads a call on this thread may use; 0 when no RowShare caps it.
thread_local int t_share = 0;

struct InWorker {
    InWorker() { t_inParallelRows = true; }
    ~InWorker() { t_inParallelRows = false; }
};
} // namespace

namespace {

// One parallelRows call: its rows cut into `tasks` shares of `step` rows.
struct Job {
    const std::function<void(int, int)> *fn;
    int height, step, tasks;
    int next = 0;  // the next share to hand out
    int done = 0;  // shares finished
    int users = 0; // pool threads that hold the job
};

// Threads started once and kept: starting and ending threads on every call
// costs more than a band of rows takes (stacks mapped and unmapped on every core).
// It grows to the most threads a call has asked for: the usable CPUs can differ
// between threads (affinity is per thread) and the pool serves them all.
class Pool {
public:
    void run(Job &job)
    {
        {
            std::lock_guard lock(m_mutex);
            for (; m_threads < job.tasks - 1; ++m_threads)
                std::thread([this] { serve(); }).detach(); // they live as long as the process
            m_jobs.push_back(&job);
        }
        m_work.notify_all();
        {
            const InWorker mark;
            work(job);
        }
        std::unique_lock lock(m_mutex);
        const auto it = std::find(m_jobs.begin(), m_jobs.end(), &job);
        if (it != m_jobs.end())
            m_jobs.erase(it);
        m_finished.wait(lock, [&] { return job.done == job.tasks && job.users == 0; });
    }

private:
    // Shares of `job` until none is left.
    void work(Job &job)
    {
        for (;;) {
            int t;
            {
                std::lock_guard lock(m_mutex);
                if (job.next >= job.tasks)
                    return;
                t = job.next++;
            }
            const int y0 = t * job.step, y1 = std::min(job.height, y0 + job.step);
            if (y0 < y1)
                (*job.fn)(y0, y1);
            std::lock_guard lock(m_mutex);
            if (++job.done == job.tasks)
                m_finished.notify_all();
        }
    }

    void serve()
    {
        followProcessCpus();
        t_inParallelRows = true;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [&] { return !m_jobs.empty(); });
            Job *job = m_jobs.front();
            if (job->next >= job->tasks) { // all handed out: off the list
                m_jobs.pop_front();
                continue;
            }
            ++job->users;
            lock.unlock();
            work(*job);
            lock.lock();
            if (--job->users == 0)
                m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work, m_finished;
    std::deque<Job *> m_jobs;
    int m_threads = 0;
};

Pool &pool()
{
    static Pool *p = new Pool; // never destroyed: its threads outlive main
    return *p;
}

} // namespace

void parallelRows(int height, const std::function<void(int, int)> &fn, int minRowsPerTask)
{
    if (height <= 0)
        return;
    const int tasks = std::min(parallelRowsThreads(), std::max(1, height / std::max(1, minRowsPerTask)));
    if (tasks <= 1) {
        fn(0, height);
        return;
    }
    Job job{&fn, height, (height + tasks - 1) / tasks, tasks};
    pool().run(job);
}

int parallelRowsThreads()
{
    if (t_inParallelRows || t_share == 1)
        return 1;
    const int cpus = usableCpus();
    return t_share > 0 ? std::min(cpus, t_share) : cpus;
}

RowShare::RowShare(int threads) : m_outer(t_share)
{
    const int n = std::max(1, threads);
    t_share = m_outer > 0 ? std::min(m_outer, n) : n;
}

RowShare::~RowShare()
{
    t_share = m_outer;
}

} // namespace platform

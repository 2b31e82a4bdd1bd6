/*
 * Passes tasks between threads through one queue guarded by a mutex, which is held only while the
 * queue itself is touched.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& queue() {
    static Queue s_queue;
    return s_queue;
}

}  // namespace

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(queue().mutex);
    queue().work.push_back(std::move(work));
}

int MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        // Takes the whole batch and unlocks before running it, so a task may call post without
        // deadlock; its work waits for the next drain.
        std::lock_guard lock(queue().mutex);
        batch.swap(queue().work);
    }
    for (auto& w : batch) {
        w();
    }
    return static_cast<int>(batch.size());
}

int MainThread::pending() {
    std::lock_guard lock(queue().mutex);
    return static_cast<int>(queue().work.size());
}

}  // namespace engine

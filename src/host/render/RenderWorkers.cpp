/*
 * Spreads numbered work over a pool of threads that is resized when a job starts. Run publishes
 * the job under mutex_, raises generation_ and wakes the helpers; they and the caller then take
 * indices from next_ until it reaches the count. The last helper to finish wakes the caller.
 * callers_ admits one caller at a time.
 */
#include "host/render/RenderWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "host/Scratch.h"

namespace host {
namespace {

int DefaultHelpers() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then turns -1 into no
    // helpers. 4 cores give 3, 16 give 7.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 7);
}

class Pool {
public:
    ~Pool() { Resize(0); }

    void Run(int count, const std::function<void(int)>& body) {
        // Held until the job is done, so a body must not call back into the pool.
        std::lock_guard turn(callers_);
        if (wanted_ != int(threads_.size())) Resize(wanted_);
        if (threads_.empty() || count <= 1) {
            for (int i = 0; i < count; ++i) body(i);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            body_ = &body;
            count_ = count;
            next_.store(0);
            // Counts all helpers, even one that wakes too late to get an index, so none can still
            // be using body when Run returns.
            busy_ = int(threads_.size());
            ++generation_;
        }
        wake_.notify_all();
        Work(body, count);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        body_ = nullptr;
    }

    void SetWanted(int helpers) {
        std::lock_guard turn(callers_);
        wanted_ = std::max(0, helpers);
    }
    int Wanted() {
        std::lock_guard turn(callers_);
        return wanted_;
    }

private:
    void Work(const std::function<void(int)>& body, int count) {
        for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) body(i);
    }

    // seen: the last job handed out before this thread started.
    void Loop(std::uint64_t seen) {
        {
            // The rows' crossing list of this thread, made now rather than at the first polygon it gets.
            Scratch<float> crossings;
            crossings->reserve(1024);
        }
        std::unique_lock lock(mutex_);
        for (;;) {
            // Comparing generations guards against spurious wakeups and keeps a helper from taking
            // the same job twice.
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            const std::function<void(int)>* body = body_;
            const int count = count_;
            lock.unlock();
            Work(*body, count);
            lock.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    // Only with callers_ held.
    void Resize(int helpers) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
        threads_.clear();
        std::lock_guard lock(mutex_);
        stop_ = false;
        // Starting from 0 instead would make a new thread take an already finished job for a new
        // one.
        for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, g = generation_] { Loop(g); });
    }

    std::mutex callers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    int wanted_ = DefaultHelpers();
    const std::function<void(int)>* body_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int busy_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void RenderWorkers::ParallelFor(int count, const std::function<void(int)>& body) { ThePool().Run(count, body); }
void RenderWorkers::SetHelperCount(int helpers) { ThePool().SetWanted(helpers); }
int RenderWorkers::HelperCount() { return ThePool().Wanted(); }

}  // namespace host

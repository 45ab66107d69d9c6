/*
 * Callers and the worker share a queue and two counters under one mutex. Enqueue counts a job in,
 * Run takes jobs from the front and counts them out, and WaitIdle compares the two. The destructor
 * raises the stop flag, then joins.
 */
#include "engine/platform/background_writer.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

BackgroundWriter::BackgroundWriter() : worker_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void BackgroundWriter::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++queued_;
    }
    wake_.notify_one();
}

void BackgroundWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Jobs finish in queue order, so this count works as a ticket: with 5 queued it waits for
    // finished_ to reach 5, and a sixth job added meanwhile does not prolong the wait.
    std::uint64_t target = queued_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything queued is done
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked during the job so that Enqueue never waits behind a slow one.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            Log::Error(std::string("Background job failed: ") + error.what());
        } catch (...) {
            Log::Error("Background job failed");
        }
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace engine

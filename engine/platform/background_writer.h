#pragma once
// One worker thread that runs jobs one at a time, in the order they were queued: the save system
// queues its encode-and-write jobs here, so saves never block the main thread and never overlap
// one another. A job that throws is logged as an error and the worker carries on. The destructor
// finishes every job already queued before it returns, so a save queued at quit still reaches
// the disk.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Enqueue(std::function<void()> job);
    // Blocks until every job queued before the call has finished.
    void WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: a job or the stop arrived
    std::condition_variable done_;  // waiters: a job finished
    std::deque<std::function<void()>> jobs_;
    std::uint64_t queued_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // last: starts after everything it uses exists
};

}  // namespace engine

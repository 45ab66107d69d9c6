/*
 * Checks a writer that runs queued jobs one after another on a single thread of its own. Results
 * are read only after WaitIdle or the writer's destruction, which both wait for the queued jobs.
 */
#include "engine/platform/background_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(BackgroundWriter, RunsJobsInOrderOnItsOwnThread) {
    BackgroundWriter writer;
    std::vector<int> order;  // touched by the worker only, until WaitIdle returns
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        writer.Enqueue([&order, &threads, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    // Without this wait the reads below would race with the worker's push_backs.
    writer.WaitIdle();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
    for (auto id : threads) EXPECT_EQ(id, threads.front());
    EXPECT_NE(threads.front(), std::this_thread::get_id());
}

TEST(BackgroundWriter, FinishesQueuedJobsBeforeItGoes) {
    // Declared outside the block so that it outlives the writer, whose destructor still runs jobs
    // that use it.
    int done = 0;
    {
        BackgroundWriter writer;
        for (int i = 0; i < 100; ++i) writer.Enqueue([&done] { ++done; });
    }
    EXPECT_EQ(done, 100);
}

TEST(BackgroundWriter, AFailingJobIsLoggedAndTheNextOnesStillRun) {
    // Keeps the expected error off the console; LogCapture still sees it.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    bool ranAfter = false;
    {
        BackgroundWriter writer;
        // An exception leaving a thread's function would end the process, so the writer must catch
        // it around the job.
        writer.Enqueue([] { throw std::runtime_error("disk on fire"); });
        writer.Enqueue([&ranAfter] { ranAfter = true; });
        writer.WaitIdle();
    }
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(log.Contains("Background job failed: disk on fire", LogLevel::Error));
}

}  // namespace
}  // namespace engine

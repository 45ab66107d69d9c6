/*
 * Checks when queued answers run: Post stores a callback with a delay in seconds, and only a
 * Deliver call after that delay runs it. Time moves through Runtime::Step, so each test steps
 * first and delivers next.
 */
#include "engine/platform/answer_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

TEST(AnswerQueueTest, AnswersArriveWhenDueOldestFirstAndNeverInTheAskingCall) {
    Runtime runtime;
    AnswerQueue queue;
    std::vector<std::string> arrived;
    queue.Post(0.2, [&] { arrived.push_back("slow"); });
    queue.Post(0.05, [&] { arrived.push_back("fast"); });
    queue.Post(0, [&] {
        arrived.push_back("now");
        // Asked while answers arrive: it waits for a later delivery even with no delay.
        queue.Post(0, [&] { arrived.push_back("follow-up"); });
    });
    queue.Deliver();
    // The follow-up was posted during this delivery, so it must not join it.
    EXPECT_EQ(arrived, std::vector<std::string>{"now"});
    queue.Deliver();
    EXPECT_EQ(arrived, (std::vector<std::string>{"now", "follow-up"}));
    runtime.Step(0.1);
    queue.Deliver();
    // At 0.1 the 0.05 answer is due and the 0.2 one still waits, although it was posted first.
    EXPECT_EQ(arrived.back(), "fast");
    runtime.Step(0.1);
    queue.Deliver();
    EXPECT_EQ(arrived.back(), "slow");
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(AnswerQueueTest, TimeScaleZeroDoesNotHoldAnswersBack) {
    Runtime runtime;
    runtime.time().timeScale = 0;
    AnswerQueue queue;
    bool arrived = false;
    queue.Post(0.1, [&] { arrived = true; });
    // Game time stands still at scale 0, so the 0.1 delay can only run out on unscaled time.
    runtime.Step(0.15);
    queue.Deliver();
    EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace engine

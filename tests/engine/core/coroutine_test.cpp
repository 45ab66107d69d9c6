/*
 * Runs coroutines on a component under a runtime stepped by hand, and checks when each one resumes
 * and what ends it. Calling a body only creates the coroutine; StartCoroutine runs it to its first
 * wait, and later steps resume it once that wait is over. Bodies report progress through logs,
 * counters and flags that the test reads between steps. A running count of zero shows that the
 * scheduler holds nothing more.
 */
#include "engine/core/coroutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

class Host : public Behaviour {};

class CoroutineTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the runtime exists before the object and
    // its component are created, and it is destroyed after the other members.
    Runtime runtime_;
    GameObject& object_ = GameObject::Create("host");
    Host& host_ = object_.AddComponent<Host>();
    std::vector<std::string> log_;

    // At the default dt, ten frames make 0.1 s, the length of the timed waits below.
    void Frames(int n, double dt = 0.01) {
        for (int i = 0; i < n; ++i) runtime_.Step(dt);
    }
};

TEST_F(CoroutineTest, FirstStepRunsInsideTheStartingCallAndNextFrameWaitsAFrame) {
    // The log comes in as a parameter because parameters are kept in the coroutine's own frame,
    // while captures stay in the lambda object and would tie the coroutine to its lifetime.
    auto steps = [](std::vector<std::string>& log) -> Coroutine {
        log.push_back("first");
        co_await NextFrame();
        log.push_back("second");
        co_await NextFrame();
        log.push_back("third");
    };
    CoroutineHandle h = host_.StartCoroutine(steps(log_));
    EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(log_.back(), "second");
    Frames(1);
    EXPECT_EQ(log_.back(), "third");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runtime_.scheduler().runningCount(), 0u);
}

TEST_F(CoroutineTest, CoroutineStartedDuringUpdateWaitsForTheNextFrame) {
    struct Starter : Behaviour {
        int resumed = 0;
        void Update() override {
            // Frames count from 1, so this starts the body once, during the second step. That step
            // must not resume it; the third one does.
            if (Time::frameCount() == 2) StartCoroutine(Body());
        }
        Coroutine Body() {
            co_await NextFrame();
            ++resumed;
        }
    };
    auto& s = GameObject::Create("starter").AddComponent<Starter>();
    Frames(2);
    EXPECT_EQ(s.resumed, 0) << "a wait begun in a frame is not over in that frame";
    Frames(1);
    EXPECT_EQ(s.resumed, 1);
}

TEST_F(CoroutineTest, GameTimeWaitsFreezeAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    bool game = false, real = false;
    auto waitGame = [](bool& done) -> Coroutine {
        co_await WaitSeconds(0.1);
        done = true;
    };
    auto waitReal = [](bool& done) -> Coroutine {
        co_await WaitRealSeconds(0.1);
        done = true;
    };
    host_.StartCoroutine(waitGame(game));
    host_.StartCoroutine(waitReal(real));
    Time::SetTimeScale(0);
    // Nine frames are 0.09 s, just short of the wait; the tenth completes it in real time. Game
    // time has not moved at all, so after the thaw the other wait still needs its full ten frames.
    Frames(9);
    EXPECT_FALSE(game);
    EXPECT_FALSE(real);
    Frames(1);  // 0.1 s of real time
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1);
    Frames(9);
    EXPECT_FALSE(game);
    Frames(1);
    EXPECT_TRUE(game);
}

TEST_F(CoroutineTest, WaitUntilIsCheckedOncePerFrame) {
    int checks = 0;
    bool open = false, passed = false;
    auto body = [](int& n, bool& gate, bool& done) -> Coroutine {
        // The predicate refers to the coroutine's parameters, which stay alive while it is
        // suspended. Three checks after three frames mean that the starting call makes none.
        co_await WaitUntil([&] { ++n; return gate; });
        done = true;
    };
    host_.StartCoroutine(body(checks, open, passed));
    Frames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

TEST_F(CoroutineTest, NextFixedStepResumesAfterTheFixedStep) {
    int resumed = 0;
    auto body = [](int& n) -> Coroutine {
        for (;;) {
            co_await NextFixedStep();
            ++n;
        }
    };
    host_.StartCoroutine(body(resumed));
    // 0.05 s pays for two steps of 0.02 and leaves 0.01 over, so the coroutine resumes twice
    // within a single frame.
    Frames(1, 0.05);  // two fixed steps of 0.02 owed
    EXPECT_EQ(resumed, 2);
    Time::SetTimeScale(0);
    // At normal speed, these 0.15 s and the 0.01 left over would owe eight more steps.
    Frames(3, 0.05);
    EXPECT_EQ(resumed, 2) << "no fixed steps while time is frozen";
}

TEST_F(CoroutineTest, ChildCoroutinesRunInlineAndDieWithTheirParent) {
    auto child = [](std::vector<std::string>& log) -> Coroutine {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    };
    // The captured child lives in this lambda object, so the object must stay in scope for as long
    // as the parent coroutine runs.
    auto parent = [child](std::vector<std::string>& log) -> Coroutine {
        log.push_back("parent start");
        co_await child(log);
        log.push_back("parent after child");
        co_await NextFrame();
        co_await child(log);
        log.push_back("never");
    };
    CoroutineHandle h = host_.StartCoroutine(parent(log_));
    EXPECT_EQ(log_, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    // The child's end and the parent's next line fall in the same frame: a finished child hands
    // control straight back.
    EXPECT_EQ(log_, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
    Frames(1);
    EXPECT_EQ(log_.back(), "child start");
    // The second child is waiting at this point. Stopping the parent ends it too, so its "child
    // end" is not logged.
    host_.StopCoroutine(h);
    Frames(3);
    EXPECT_EQ(log_.back(), "child start");
    EXPECT_EQ(runtime_.scheduler().runningCount(), 0u);
}

TEST_F(CoroutineTest, StoppingByHandleAndStoppingItselfEndTheCoroutine) {
    int ticks = 0;
    auto ticker = [](int& n) -> Coroutine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    CoroutineHandle h = host_.StartCoroutine(ticker(ticks));
    Frames(2);
    host_.StopCoroutine(h);
    host_.StopCoroutine(h);  // stale: harmless
    Frames(2);
    // One tick inside the starting call and one for each of the two frames before the stop.
    EXPECT_EQ(ticks, 3);

    struct SelfStopper : Behaviour {
        CoroutineHandle self;
        int after = 0;
        Coroutine Body() {
            // This wait lets StartCoroutine return and self be assigned before the next line reads
            // it.
            co_await NextFrame();
            StopCoroutine(self);
            co_await NextFrame();  // the stop takes effect here
            ++after;
        }
    };
    auto& s = GameObject::Create("s").AddComponent<SelfStopper>();
    s.self = s.StartCoroutine(s.Body());
    Frames(3);
    EXPECT_EQ(s.after, 0);
    EXPECT_FALSE(s.self.IsRunning());
}

TEST_F(CoroutineTest, DeactivationAndDestructionEndTheOwnersCoroutines) {
    int ticks = 0;
    // This ticker waits before it counts, so starting it adds nothing and each tick stands for one
    // frame.
    auto ticker = [](int& n) -> Coroutine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    CoroutineHandle h = host_.StartCoroutine(ticker(ticks));
    Frames(1);
    object_.SetActive(false);
    // No frame has passed since SetActive, so the coroutine ended inside that call.
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(ticks, 1);
    object_.SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 1) << "reactivation does not bring a stopped coroutine back";

    // Disabling the component alone keeps it going, as engines do.
    h = host_.StartCoroutine(ticker(ticks));
    host_.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(ticks, 2);

    Object::Destroy(&object_);
    EXPECT_FALSE(h.IsRunning()) << "a dying owner's coroutines end at once";
    Frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(runtime_.scheduler().runningCount(), 0u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectRunsNothing) {
    object_.SetActive(false);
    bool ran = false;
    auto body = [](bool& r) -> Coroutine {
        r = true;
        // Makes the lambda a coroutine; without a co_ keyword in it, the body would be an ordinary
        // function.
        co_return;
    };
    // Even the body's first statement does not run, and the handle returned is already finished.
    CoroutineHandle h = host_.StartCoroutine(body(ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace engine

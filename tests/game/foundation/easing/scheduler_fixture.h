#pragma once
// A runtime with one scheduler, stepped by whole frames of a chosen length. Frame lengths that
// are exact in binary (0.125 s) keep the sums of deltas exact.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Easing {

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { engine::Log::SetConsoleEnabled(false); }
    ~SchedulerTest() override { engine::Log::SetConsoleEnabled(true); }

    void Frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) runtime_.Step(dt);
    }

    engine::Runtime runtime_;
    engine::GameObject& schedulerObject_ = engine::GameObject::Create("Easing Manager");
    EasingManager& scheduler_ = schedulerObject_.AddComponent<EasingManager>();
};

}  // namespace Halcyon::Easing

#include "game/foundation/easing/easing_manager.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/foundation/easing/easing_coroutine.h"
#include "game/foundation/easing/empty_coroutine.h"
#include "game/foundation/easing/wait_coroutines.h"

namespace Halcyon::Easing {

engine::Ref<EasingManager> EasingManager::instance;

namespace {

// The table behind the handles: a slot per live task. Ending a task moves its slot's generation
// on, so every handle to it goes stale at once. Main thread only.
struct TaskSlot {
    EmptyCoroutine* task = nullptr;
    uint32_t generation = 1;
};
std::vector<TaskSlot> g_slots;
std::vector<uint32_t> g_freeSlots;
size_t g_liveTasks = 0;

std::pair<uint32_t, uint32_t> AllocateSlot(EmptyCoroutine& task) {
    uint32_t index;
    if (!g_freeSlots.empty()) {
        index = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(g_slots.size());
        g_slots.emplace_back();
    }
    g_slots[index].task = &task;
    ++g_liveTasks;
    return {index, g_slots[index].generation};
}

void ReleaseSlot(uint32_t index) {
    TaskSlot& slot = g_slots[index];
    slot.task = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    g_freeSlots.push_back(index);
    --g_liveTasks;
}

uint64_t Now(bool afterPhysicsStep) {
    const engine::TimeState& time = engine::Runtime::current().time();
    return afterPhysicsStep ? time.fixedStepCount : time.frameCount;
}

}  // namespace

namespace detail {

// The tasks of one scheduler, in creation order, and the passes that step them.
class TaskSchedule {
public:
    ~TaskSchedule() { Close(); }

    // Runs the first step; the task is kept when it goes on.
    void Start(std::unique_ptr<EmptyCoroutine> task) {
        EmptyCoroutine& t = *task;
        t.lastStep_ = Now(t.afterPhysicsStep());
        t.isActive_ = true;
        Step(t, true);
        if (t.ended_) return;
        if (closed_) {
            End(t);
            return;
        }
        ListOf(t.afterPhysicsStep()).push_back(std::move(task));
    }

    // Resumes every task of one list that is due; tasks started meanwhile wait for the next pass.
    void RunPass(bool afterPhysicsStep) {
        std::vector<std::unique_ptr<EmptyCoroutine>>& tasks = ListOf(afterPhysicsStep);
        const uint64_t now = Now(afterPhysicsStep);
        size_t kept = 0;
        // By index: the steps may append to the list.
        for (size_t i = 0; i < tasks.size(); ++i) {
            EmptyCoroutine* task = tasks[i].get();
            if (!task->ended_ && task->lastStep_ < now) {
                task->lastStep_ = now;
                Step(*task, false);
            }
            if (task->ended_)
                tasks[i].reset();
            else if (kept != i)
                tasks[kept++] = std::move(tasks[i]);
            else
                ++kept;
        }
        tasks.resize(kept);
    }

    // Ends every task without its finish action. The tasks themselves go with the next pass or
    // with the schedule: a pass may be walking them right now.
    void Close() {
        closed_ = true;
        for (auto* tasks : {&frameTasks_, &fixedTasks_})
            for (auto& task : *tasks) End(*task);
    }

    static void End(EmptyCoroutine& task) {
        if (task.ended_) return;
        task.ended_ = true;
        task.isActive_ = false;
        ReleaseSlot(task.slot_);
    }

private:
    std::vector<std::unique_ptr<EmptyCoroutine>>& ListOf(bool afterPhysicsStep) {
        return afterPhysicsStep ? fixedTasks_ : frameTasks_;
    }

    static void Step(EmptyCoroutine& task, bool first) {
        bool goesOn = false;
        try {
            goesOn = first ? task.Begin() : task.Resume();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A scheduled task ended by an exception: ") + e.what());
        } catch (...) {
            engine::Log::Error("A scheduled task ended by an unknown exception");
        }
        if (!goesOn) End(task);
    }

    std::vector<std::unique_ptr<EmptyCoroutine>> frameTasks_;
    std::vector<std::unique_ptr<EmptyCoroutine>> fixedTasks_;
    bool closed_ = false;
};

}  // namespace detail

EasingManager::EasingManager() : schedule_(std::make_shared<detail::TaskSchedule>()) { instance = this; }

EasingManager::~EasingManager() { schedule_->Close(); }

void EasingManager::OnEnable() {
    // A disabled component keeps its coroutines, so the loops may still be running.
    if (!frameLoop_.IsRunning()) frameLoop_ = StartCoroutine(StepEveryFrame());
    if (!fixedLoop_.IsRunning()) fixedLoop_ = StartCoroutine(StepAfterEveryPhysicsStep());
}

engine::Coroutine EasingManager::StepEveryFrame() {
    std::shared_ptr<detail::TaskSchedule> schedule = schedule_;
    for (;;) {
        co_await engine::NextFrame();
        schedule->RunPass(false);
    }
}

engine::Coroutine EasingManager::StepAfterEveryPhysicsStep() {
    std::shared_ptr<detail::TaskSchedule> schedule = schedule_;
    for (;;) {
        co_await engine::NextFixedStep();
        schedule->RunPass(true);
    }
}

IEasingCoroutine EasingManager::StartCustomCoroutine(std::unique_ptr<EmptyCoroutine> task) {
    EasingManager* manager = instance.get();
    if (!manager) {
        engine::Log::Error("No EasingManager exists: a scheduled task was not started");
        return {};
    }
    auto [index, generation] = AllocateSlot(*task);
    task->slot_ = index;
    std::shared_ptr<detail::TaskSchedule> schedule = manager->schedule_;  // held across the step
    schedule->Start(std::move(task));
    return IEasingCoroutine(index, generation);
}

void EasingManager::StopCustomCoroutine(IEasingCoroutine handle) {
    if (EmptyCoroutine* task = Resolve(handle)) detail::TaskSchedule::End(*task);
}

EmptyCoroutine* EasingManager::Resolve(IEasingCoroutine handle) {
    if (handle.index_ >= g_slots.size()) return nullptr;
    const TaskSlot& slot = g_slots[handle.index_];
    return slot.generation == handle.generation_ ? slot.task : nullptr;
}

size_t EasingManager::runningCount() { return g_liveTasks; }

IEasingCoroutine EasingManager::DoFloat(float from, float to, float duration, std::function<void(float)> action,
                                        float delay) {
    return StartCustomCoroutine(std::make_unique<FloatEasingCoroutine>(from, to, duration, delay, std::move(action)));
}

IEasingCoroutine EasingManager::DoAfter(float seconds, std::function<void()> action, bool unscaledTime) {
    return StartCustomCoroutine(std::make_unique<WaitCoroutine>(seconds, unscaledTime)).SetOnFinish(std::move(action));
}

IEasingCoroutine EasingManager::DoAfter(std::function<bool()> condition) {
    if (!condition) {
        engine::Log::Error("EasingManager::DoAfter was given an empty condition: nothing was scheduled");
        return {};
    }
    return StartCustomCoroutine(std::make_unique<WaitForConditionCoroutine>(std::move(condition)));
}

IEasingCoroutine EasingManager::DoNextFrame() { return StartCustomCoroutine(std::make_unique<NextFrameCoroutine>()); }

IEasingCoroutine EasingManager::DoNextFixedFrame() {
    return StartCustomCoroutine(std::make_unique<NextFixedFrameCoroutine>());
}

}  // namespace Halcyon::Easing

/*
 * Drives the frame loop: Step() updates the clock, then hands control in turn to the scene
 * manager, the behaviour list, the coroutine scheduler and the subsystems, while other code reads
 * that clock through current(). Objects queued for destruction stay alive until
 * ProcessDestructions(), which runs at the end of the frame or when a scene closes. Construction
 * and destruction swap the process-wide current pointer, so nested runtimes must be destroyed in
 * the reverse order of their construction.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeConfig config)
    : scenes_(std::make_unique<SceneManager>()),
      scheduler_(std::make_unique<CoroutineScheduler>()),
      behaviours_(std::make_unique<BehaviourList>()),
      previous_(g_current) {
    time_.fixedDeltaTime = config.fixedDeltaTime;
    g_current = this;
    Random::InitState(config.seed);
}

Runtime::~Runtime() {
    // Must run while g_current is still this runtime, since SceneManager::Close() asks for
    // current(). It also leaves the manager's own destructor with no scene to close after the
    // pointer has changed.
    scenes_->CloseAll();
    ProcessDestructions();
    scheduler_.reset();
    g_current = previous_;
}

Runtime& Runtime::current() {
    assert(g_current && "no engine::Runtime exists");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

void Runtime::AddSubsystem(Subsystem* subsystem) {
    if (std::find(subsystems_.begin(), subsystems_.end(), subsystem) == subsystems_.end())
        subsystems_.push_back(subsystem);
}

void Runtime::RemoveSubsystem(Subsystem* subsystem) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), subsystem), subsystems_.end());
}

void Runtime::Step(double realDeltaSeconds) {
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    ++time_.frameCount;
    time_.unscaledDeltaTime = float(realDeltaSeconds);
    time_.unscaledTime += realDeltaSeconds;
    // The cap comes before the scale: a stall of 0.5 s at timeScale 2 gives 1/3 * 2, about 0.67 s
    // of game time.
    time_.deltaTime = float(std::min<double>(realDeltaSeconds, time_.maximumDeltaTime)) * time_.timeScale;
    time_.time += time_.deltaTime;

    for (Subsystem* s : subsystems_) s->BeginFrame();
    scenes_->ProcessOperations();
    RunFixedSteps();
    behaviours_->RunStarts();
    behaviours_->RunUpdate();
    scheduler_->RunFrame();
    behaviours_->RunLateUpdate();
    for (Subsystem* s : subsystems_) s->Render();
    ProcessDestructions();
}

void Runtime::RunFixedSteps() {
    // The remainder carries over: with a 0.02 step, a 0.05 s frame runs two steps and leaves about
    // 0.01 for the next frame. The 1e-9 in the loop test keeps rounding error from delaying a step
    // that is due.
    fixedAccumulator_ += time_.deltaTime;
    // Fixed steps catch up with game time; the frame delta cap bounds how many a frame owes.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        behaviours_->RunFixedUpdate();
        for (Subsystem* s : subsystems_) s->FixedStep(time_.fixedDeltaTime);
        scheduler_->RunFixedStep();
        time_.inFixedStep = false;
    }
}

void Runtime::SetApplicationFocus(bool hasFocus) {
    behaviours_->ForEachLive([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Runtime::SetApplicationPause(bool paused) {
    behaviours_->ForEachLive([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::Quit() {
    if (quitRequested_) return;
    // Set before the callbacks, so a Quit() from inside OnApplicationQuit returns at once.
    quitRequested_ = true;
    behaviours_->ForEachLive([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Runtime::QueueDestruction(GameObject* object) { destroyObjects_.push_back(object); }
void Runtime::QueueDestruction(Component* component) { destroyComponents_.push_back(component); }

void Runtime::ProcessDestructions() {
    // OnDestroy may destroy more: loop until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Callbacks may queue more while this batch runs; the swap sends those to the emptied
        // member vector, so the loop below does not walk a vector that grows.
        components.swap(destroyComponents_);
        for (Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            Lifecycle::TearDown(*c);
            GameObject& owner = c->gameObject();
            auto& list = owner.components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (Ref<GameObject>& ref : objects) {
            GameObject* o = ref.get();
            if (!o) continue;  // went with a destroyed parent
            Lifecycle::TearDown(*o);
            o->scene().DestroySubtree(*o);
        }
    }
}

}  // namespace engine

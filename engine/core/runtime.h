#pragma once
// Runtime: one running engine instance. It owns the scenes, the update lists, the coroutine
// scheduler and the clock, and advances them one frame per Step():
//
//   1. subsystems' BeginFrame (input)
//   2. pending scene loads and unloads
//   3. fixed steps owed by the elapsed game time, each: FixedUpdate, subsystems' FixedStep
//      (physics and trigger callbacks), coroutines waiting for the next fixed step
//   4. Start of behaviours enabled since the last frame
//   5. Update
//   6. coroutines whose wait is over
//   7. LateUpdate
//   8. subsystems' Render
//   9. destruction of everything destroyed during the frame
//
// There is one current Runtime per process (tests make one per test). The clock is the
// caller's: the window loop passes measured time, headless runs pass a fixed frame time.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

class SceneManager;
class CoroutineScheduler;
class BehaviourList;
class GameObject;
class Component;

// A frame-loop participant from another module (input, physics, rendering, audio).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
};

struct RuntimeConfig {
    float fixedDeltaTime = 0.02f;  // = 0.02  seconds per fixed step
    uint32_t seed = 1;             // = 1  seed of every purpose stream of engine::Random
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    // Advances one frame by the given real seconds.
    void Step(double realDeltaSeconds);

    // Application events, delivered to every enabled behaviour of every loaded scene.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    // Delivers OnApplicationQuit and asks the loop to end.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManager& sceneManager() { return *scenes_; }
    CoroutineScheduler& scheduler() { return *scheduler_; }
    BehaviourList& behaviours() { return *behaviours_; }

    // Called by Object::Destroy; processed at the end of the frame.
    void QueueDestruction(GameObject* object);
    void QueueDestruction(Component* component);
    // Runs the end-of-frame destruction now (also used when scenes are torn down).
    void ProcessDestructions();

private:
    void RunFixedSteps();

    TimeState time_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<CoroutineScheduler> scheduler_;
    std::unique_ptr<BehaviourList> behaviours_;
    std::vector<Subsystem*> subsystems_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine

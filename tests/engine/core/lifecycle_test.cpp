/*
 * Pins down which lifecycle hooks the runtime calls, in what order and in which frame. Recorder
 * components append entries to a shared global log while the tests drive frames by hand through
 * Step. Take returns the log and empties it, so an expectation covers only what happened since the
 * previous Take. Later tests use the same log to check deferred destruction, disabling, fixed
 * steps, the cap on long frames and application focus.
 */
#include "engine/core/lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {

// Global so that components created deep inside builders, and test-local behaviours, can write to
// it without being handed a pointer.
std::vector<std::string> g_calls;

// Records every callback as "<name>.<hook>".
class Recorder : public Behaviour {
public:
    explicit Recorder(int order = 0) : order_(order) {}
    // Lower values run earlier: -100 goes ahead of the default 0, whatever the creation order.
    int executionOrder() const override { return order_; }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Log(focus ? "Focus" : "Unfocus"); }

private:
    // The name is looked up at the time of the call, so the game object must still be reachable
    // while OnDestroy runs.
    void Log(const char* hook) { g_calls.push_back(gameObject().name() + "." + hook); }
    int order_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log outlives a single test, so leftovers from the previous one are dropped here.
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
    // The frame lengths passed to Step are chosen against this 0.02 s fixed step; changing it
    // changes the expected FixedUpdate counts.
    Runtime runtime_{RuntimeConfig{.fixedDeltaTime = 0.02f}};
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentAwakensAtOnceAndStartsBeforeFirstUpdate) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    runtime_.Step(0.01);  // less than a fixed step: no FixedUpdate
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    // The 0.01 s left over from the first step adds up to 0.03 s, which pays for one fixed step
    // and carries 0.01 s on. FixedUpdate comes before Update in the frame.
    runtime_.Step(0.02);
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneActivationRunsEveryAwakeFirstInExecutionOrder) {
    SceneManager& scenes = runtime_.sceneManager();
    scenes.RegisterScene("Menu", [](Scene&) {
        // The controller is created last but has the lowest order, so seeing it first in the log
        // proves that sorting by order overrides creation order.
        GameObject& first = GameObject::Create("first");
        first.AddComponent<Recorder>();
        GameObject& child = GameObject::Create("child", &first.transform());
        child.AddComponent<Recorder>();
        GameObject& controller = GameObject::Create("controller");
        controller.AddComponent<Recorder>(-100);
    });
    scenes.LoadScene("Menu");
    // Awake finishes for the whole scene before the first OnEnable, so an OnEnable may rely on any
    // other object of the scene being awake.
    EXPECT_EQ(Take(), (Calls{"controller.Awake", "first.Awake", "child.Awake", "controller.OnEnable",
                             "first.OnEnable", "child.OnEnable"}));
    runtime_.Step(0.01);
    EXPECT_EQ(Take(), (Calls{"controller.Start", "first.Start", "child.Start", "controller.Update",
                             "first.Update", "child.Update", "controller.LateUpdate", "first.LateUpdate",
                             "child.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateAwakensAfterTheWholeTreeIsBuilt) {
    struct NeedsSibling : Behaviour {
        bool sawSibling = false;
        // Recorder is added after this component, so the lookup would give null if Awake ran as
        // soon as the component was added.
        void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    };
    Prefab prefab("enemy", [](GameObject& root) {
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>();
    });
    GameObject& e = prefab.Instantiate({1, 2, 0}, 0);
    EXPECT_TRUE(e.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(e.transform().position(), Vector3(1, 2, 0));
}

TEST_F(LifecycleTest, SetActiveCascadesAndAwakeWaitsForFirstActivation) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    // Must come before AddComponent, which would otherwise call Awake immediately.
    child.SetActive(false);
    child.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "inactive object: no Awake yet";

    parent.AddComponent<Recorder>();
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable"}));
    // This sets only the child's own flag; the hooks wait until the parent is active too.
    child.SetActive(true);  // still inactive in hierarchy
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    // The parent was awake already, so it gets OnEnable alone. The child gets its first Awake now,
    // and that comes before either OnEnable.
    EXPECT_EQ(Take(), (Calls{"c.Awake", "p.OnEnable", "c.OnEnable"}));

    runtime_.Step(0.01);
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    runtime_.Step(0.01);
    EXPECT_TRUE(Take().empty()) << "inactive objects get no Update";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndSafeTwice) {
    GameObject& a = GameObject::Create("a");
    GameObject& child = GameObject::Create("child", &a.transform());
    auto& rec = a.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    Ref<GameObject> ref(a);
    Ref<Recorder> recRef(rec);
    Ref<GameObject> childRef(child);
    runtime_.Step(0.01);
    Take();

    Object::Destroy(&a);
    Object::Destroy(&a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(Take().empty());
    // Carries out the pending destructions without running a frame, so no update hooks mix into
    // the log. OnDisable runs through the whole tree before the first OnDestroy, and the doubled
    // request yields a single set of hooks.
    runtime_.ProcessDestructions();
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "child.OnDisable", "a.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(childRef);
    Object::Destroy(ref.get());  // null: nothing happens
}

TEST_F(LifecycleTest, DestroyedObjectsGetNoFurtherUpdatesInTheirFrame) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        // The killer is created first and both have the default order, so this runs before the
        // victim's Update would. The victim has its Start logged because Starts come before
        // Updates.
        void Update() override { Object::Destroy(victim.get()); }
    };
    GameObject& k = GameObject::Create("killer");
    GameObject& v = GameObject::Create("victim");
    k.AddComponent<Killer>().victim = &v;
    v.AddComponent<Recorder>();
    Take();
    runtime_.Step(0.01);
    // No Update or LateUpdate appears, and the destruction is completed within the same Step.
    EXPECT_EQ(Take(), (Calls{"victim.Start", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& a = GameObject::Create("a");
    auto& rec = a.AddComponent<Recorder>();
    Ref<Recorder> ref(rec);
    Object::Destroy(&rec);
    runtime_.Step(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(LifecycleTest, ComponentDestroyedInAwakeIsNeverEnabled) {
    struct SelfRemoving : Behaviour {
        // Requests the destruction from inside AddComponent, before OnEnable has had its turn.
        // OnDestroy is still owed because Awake has run.
        void Awake() override { Object::Destroy(this); }
        void OnEnable() override { g_calls.push_back("enabled"); }
        void OnDestroy() override { g_calls.push_back("destroyed"); }
    };
    GameObject::Create("a").AddComponent<SelfRemoving>();
    runtime_.Step(0.01);
    EXPECT_EQ(Take(), (Calls{"destroyed"}));
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesOnly) {
    GameObject& a = GameObject::Create("a");
    auto& rec = a.AddComponent<Recorder>();
    runtime_.Step(0.01);
    Take();
    // OnDisable is called here, not in the following step; the log is read after the step to show
    // that nothing else was added.
    rec.SetEnabled(false);
    runtime_.Step(0.01);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
    rec.SetEnabled(true);
    runtime_.Step(0.01);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"})) << "Start runs once only";
}

// A crowd ticked by its owner: no frame callbacks, every other hook and its coroutines.
TEST_F(LifecycleTest, ABehaviourTickedByItsOwnerGetsNoFrameCallbacks) {
    struct Ticked : Recorder {
        bool receivesFrameCallbacks() const override { return false; }
    };
    GameObject& a = GameObject::Create("a");
    auto& ticked = a.AddComponent<Ticked>();
    int resumed = 0;
    // The counter is a parameter, not a capture: the lambda object is a temporary that dies after
    // this statement, while the coroutine frame keeps its own copy of the parameters, here a
    // reference to resumed.
    ticked.StartCoroutine([](int& n) -> Coroutine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(resumed));
    runtime_.Step(0.05);
    runtime_.Step(0.05);
    runtime_.SetApplicationFocus(false);
    // Start and the focus change are held back too, not just the three update hooks.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    // Two steps give three increments: one when the coroutine is started and one for each step.
    EXPECT_EQ(resumed, 3);
    a.SetActive(false);
    a.SetActive(true);
    Object::Destroy(&a);
    runtime_.Step(0.05);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    GameObject::Create("a").AddComponent<Recorder>();
    // Gets Start out of the way and leaves 0.001 s owed. The next step brings this to 0.051 s,
    // which holds two whole steps of 0.02 s and carries 0.011 s.
    runtime_.Step(0.001);
    Take();
    runtime_.Step(0.05);  // two and a half steps owed
    Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 2);
    // With no game time passing, no fixed steps fall due, but the frame itself still runs and
    // Update is called once.
    Time::SetTimeScale(0);
    runtime_.Step(0.1);
    calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 1);
}

TEST_F(LifecycleTest, ALongFrameIsCappedInGameTimeAndFixedStepsButNotInRealTime) {
    GameObject::Create("a").AddComponent<Recorder>();
    runtime_.Step(0.001);
    Take();
    const TimeState& t = runtime_.time();
    double realBefore = t.unscaledTime, gameBefore = t.time;
    runtime_.Step(2.0);  // a window drag
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 2.0f);
    EXPECT_DOUBLE_EQ(t.unscaledTime - realBefore, 2.0) << "real time is what elapsed";
    EXPECT_FLOAT_EQ(t.deltaTime, 1.0f / 3);
    EXPECT_NEAR(t.time - gameBefore, 1.0 / 3, 1e-6);
    Calls calls = Take();
    // A third of a second holds 16 steps of 0.02 s; the 0.001 s carried from the first frame is
    // too little to add a seventeenth.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), int(1.0 / 3 / t.fixedDeltaTime))
        << "the fixed steps owe only the capped game time";

    Time::SetTimeScale(0.5f);
    runtime_.Step(1.0);
    // The order matters: 1.0 capped to 1/3 and then halved gives 1/6, while halving first would
    // give 0.5 and a capped result of 1/3.
    EXPECT_FLOAT_EQ(t.deltaTime, 1.0f / 6) << "capped, then scaled";
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f);
}

TEST_F(LifecycleTest, FocusReachesEveryLiveBehaviour) {
    GameObject::Create("a").AddComponent<Recorder>();
    GameObject& off = GameObject::Create("off");
    off.AddComponent<Recorder>();
    // The behaviour has been awake, but its object is inactive when the focus changes, so it is
    // not told.
    off.SetActive(false);
    Take();
    runtime_.SetApplicationFocus(false);
    EXPECT_EQ(Take(), (Calls{"a.Unfocus"}));
}

}  // namespace
}  // namespace engine

/*
 * Drives the scene manager through immediate and queued loads and unloads, stepping frames by
 * hand. Queued operations progress during a frame and run in order, and a load can be held just
 * before activation, which also holds what is queued behind it. Counters in a test behaviour
 * reveal when scene objects wake and are destroyed. Further tests cover objects kept across loads,
 * unknown scene names, searches by name and path, and when the loaded event is raised.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

struct Counter : Behaviour {
    // Static because the instances are created inside scene builders, out of the tests' reach.
    // They outlive a test, so SetUp resets them.
    static inline int awakes = 0, destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::awakes = Counter::destroys = 0;
        // The builders run later, at load time, and capture only the pointer; it stays valid
        // because string literals last for the whole program.
        for (const char* name : {"Main Menu", "Game", "Loading Screen"})
            scenes_.RegisterScene(name, [name](Scene&) {
                GameObject::Create(std::string(name) + " root").AddComponent<Counter>();
            });
    }
    void Frame() { runtime_.Step(1.0 / 60); }

    Runtime runtime_;
    // Must be declared after runtime_, since members are initialised in declaration order and this
    // reference comes from it.
    SceneManager& scenes_ = runtime_.sceneManager();
};

TEST_F(SceneManagerTest, AsyncLoadHoldsActivationAtNinetyPercentUntilAllowed) {
    scenes_.LoadScene("Main Menu");
    AsyncOperation op = scenes_.LoadSceneAsync("Game", LoadSceneMode::Single);
    // Has to be set before the next frame, because a single frame is enough to finish a load that
    // isn't held.
    op.SetAllowSceneActivation(false);
    EXPECT_EQ(op.progress(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    Frame();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    // The one awake counted is the menu's; Game has been built by now, but its root has not been
    // woken.
    EXPECT_EQ(Counter::awakes, 1) << "the built scene is not awake before activation";
    EXPECT_NE(scenes_.GetSceneByName("Main Menu"), nullptr);

    op.SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(scenes_.GetSceneByName("Main Menu"), nullptr) << "single mode closes the others";
    // Only the menu's root was destroyed, and that happened in the same frame that activated Game.
    EXPECT_EQ(Counter::destroys, 1);
    ASSERT_NE(scenes_.activeScene(), nullptr);
    EXPECT_EQ(scenes_.activeScene()->name(), "Game");
    EXPECT_NE(GameObject::Find("Game root"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOpenSceneAndUnloadClosesByName) {
    scenes_.LoadScene("Main Menu");
    AsyncOperation load = scenes_.LoadSceneAsync("Loading Screen", LoadSceneMode::Additive);
    Frame();
    ASSERT_TRUE(load.isDone());
    EXPECT_EQ(scenes_.loadedScenes().size(), 2u);
    // An additive load leaves the active scene as it was; the new scene becomes active further
    // down, once the menu is unloaded.
    EXPECT_EQ(scenes_.activeScene()->name(), "Main Menu");

    AsyncOperation unload = scenes_.UnloadSceneAsync("Main Menu");
    EXPECT_FALSE(unload.isDone());
    Frame();
    EXPECT_TRUE(unload.isDone());
    ASSERT_EQ(scenes_.loadedScenes().size(), 1u);
    EXPECT_EQ(scenes_.loadedScenes()[0]->name(), "Loading Screen");
    EXPECT_EQ(scenes_.activeScene()->name(), "Loading Screen");
}

TEST_F(SceneManagerTest, OperationsRunInOrderBehindOneWaitingForActivation) {
    scenes_.LoadScene("Main Menu");
    AsyncOperation first = scenes_.LoadSceneAsync("Loading Screen", LoadSceneMode::Additive);
    first.SetAllowSceneActivation(false);
    AsyncOperation second = scenes_.UnloadSceneAsync("Main Menu");
    Frame();
    Frame();
    // The unload could finish in one frame by itself, but after two it is still queued behind the
    // held load.
    EXPECT_FALSE(second.isDone());
    first.SetAllowSceneActivation(true);
    // One frame is enough for both: the released load completes and the unload follows it at once.
    Frame();
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(second.isDone());
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveOutliveSceneChanges) {
    scenes_.LoadScene("Main Menu");
    GameObject& keeper = GameObject::Create("keeper");
    GameObject& child = GameObject::Create("child", &keeper.transform());
    keeper.AddComponent<Counter>();
    // Moves the whole tree, so the child survives as well although only its root is named.
    scenes_.DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper), childRef(child);

    scenes_.LoadScene("Game");
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(keeper.scene().name(), SceneManager::kPersistentSceneName);
    EXPECT_EQ(child.scene().name(), SceneManager::kPersistentSceneName);
    EXPECT_EQ(GameObject::Find("keeper/child"), &child);
    EXPECT_EQ(scenes_.loadedScenes().size(), 1u) << "the persistent scene is not counted";
}

TEST_F(SceneManagerTest, UnknownScenesAreReportedAndGiveAFinishedOperation) {
    LogCapture log;
    AsyncOperation op = scenes_.LoadSceneAsync("Nowhere");
    // An unknown name gives an operation that is already done, so code waiting on it does not wait
    // forever.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(log.Contains("'Nowhere'", LogLevel::Error));
    EXPECT_TRUE(scenes_.UnloadSceneAsync("Nowhere").isDone());
    EXPECT_EQ(scenes_.LoadScene("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, FindWorksByNameAndPathAndSkipsInactiveObjects) {
    GameObject& root = GameObject::Create("ui");
    GameObject& panel = GameObject::Create("panel", &root.transform());
    GameObject& button = GameObject::Create("playButton", &panel.transform());
    EXPECT_EQ(GameObject::Find("playButton"), &button);
    EXPECT_EQ(GameObject::Find("ui/panel/playButton"), &button);
    EXPECT_EQ(GameObject::Find("/ui/panel"), &panel);
    // A path has to name each level; the button is a grandchild of ui, so leaving out panel finds
    // nothing.
    EXPECT_EQ(GameObject::Find("ui/playButton"), nullptr);
    // Here the path is relative to the transform, so the root's own name is left out.
    EXPECT_EQ(root.transform().Find("panel/playButton"), &button.transform());
    panel.SetActive(false);
    EXPECT_EQ(GameObject::Find("playButton"), nullptr);
    EXPECT_EQ(root.scene().Find("playButton"), &button) << "a scene search sees inactive objects";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Records what it saw when its scene was reported loaded.
struct Witness : Behaviour {
    // Shared by the witnesses of both scenes and the event handler, so their entries form one
    // timeline.
    static inline std::vector<std::string> seen;
    void Awake() override { seen.push_back("awake"); }
    void OnEnable() override { seen.push_back("enable"); }
    void Start() override { seen.push_back("start"); }
};

TEST(SceneLoadedTest, IsRaisedAfterTheScenesAwakeAndEnableAndBeforeItsStartForEveryLoad) {
    Witness::seen.clear();
    Runtime runtime;
    SceneManager& scenes = runtime.sceneManager();
    scenes.RegisterScene("Main Menu", [](Scene&) { GameObject::Create("w").AddComponent<Witness>(); });
    scenes.RegisterScene("Game", [](Scene&) { GameObject::Create("w").AddComponent<Witness>(); });
    // The subscription has to be kept in a variable; a discarded one would end at once and nothing
    // would be reported.
    Subscription loaded = scenes.sceneLoaded.Subscribe([](Scene& s) { Witness::seen.push_back("loaded " + s.name()); });

    scenes.LoadScene("Main Menu");
    // Lets the first scene's Start run before the second load, so the two sequences don't overlap
    // in the log.
    runtime.Step(1.0 / 60);
    scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
    for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);
    EXPECT_EQ(Witness::seen, (std::vector<std::string>{"awake", "enable", "loaded Main Menu", "start", "awake",
                                                        "enable", "loaded Game", "start"}));
}

}  // namespace
}  // namespace engine

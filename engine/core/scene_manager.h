#pragma once
// SceneManager: scenes built by registered builder functions, loaded asynchronously (singly or
// additively) with activation held back until allowed, unloaded by name.
//
// Operations run one at a time in request order, at the start of each frame. A load builds its
// scene on the first frame after the request, which takes its progress to 0.9; it activates on
// that frame or a later one, once allowSceneActivation is set (progress 1, isDone). An operation
// waiting for activation holds back the ones behind it. A single-mode activation first closes
// every other scene except the one that keeps objects across scene changes.
// LoadScene() builds and activates at once (start-up and tests).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const;
    bool isDone() const;
    bool allowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);
    explicit operator bool() const { return state_ != nullptr; }

    struct State;
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    AsyncOperation() = default;

private:
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    static SceneManager& instance();  // the current runtime's

    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Unknown names are logged as errors and give an operation that is already done.
    AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation UnloadSceneAsync(std::string_view name);
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    // Raised when a loaded scene has been activated: after its objects' Awake and OnEnable,
    // before their Start.
    Event<Scene&> sceneLoaded;

    // Moves a root object (with its children) to the scene that survives scene changes.
    void DontDestroyOnLoad(GameObject& object);

    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes (the persistent one excluded), in load order.
    std::vector<Scene*> loadedScenes() const;
    // Every scene that holds objects, in creation order, the persistent one included.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // Where GameObject::Create puts new objects.
    Scene& creationScene();

    // Called by the runtime at the start of each frame.
    void ProcessOperations();
    // Destroys every scene (runtime shutdown).
    void CloseAll();

private:
    struct Operation;
    Scene& Build(const std::string& name);
    void Activate(Scene& scene, LoadSceneMode mode);
    void Close(Scene& scene);
    bool Step(Operation& op);

    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Operation>> operations_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextHandle_ = 1;
};

}  // namespace engine

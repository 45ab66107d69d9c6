/*
 * Builds, activates and closes scenes, and works through queued load and unload requests. An async
 * request becomes a heap-allocated Operation whose state is shared with the caller's handle;
 * ProcessOperations() passes the head of the queue to Step() until one has to wait. Step() and
 * LoadScene() both go through Build(), which fills a scene that is not yet loaded, and Activate(),
 * which marks it loaded and raises sceneLoaded. Closing a scene needs a current Runtime, because
 * it runs that runtime's destruction queue.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// Shared by the queued operation and the caller's handles, so a handle can still be read after the
// operation has left the queue. If CloseAll() drops the operation, done stays false.
struct AsyncOperation::State {
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
};

// An empty handle reads as finished, so code polling a default-constructed one does not wait
// forever.
float AsyncOperation::progress() const { return state_ ? state_->progress : 1; }
bool AsyncOperation::isDone() const { return !state_ || state_->done; }
bool AsyncOperation::allowSceneActivation() const { return state_ && state_->allowActivation; }
void AsyncOperation::SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
}

struct SceneManager::Operation {
    enum class Kind { Load, Unload } kind;
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation::State> state = std::make_shared<AsyncOperation::State>();
    uint64_t requestedFrame = 0;
    Scene* built = nullptr;
};

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { CloseAll(); }

SceneManager& SceneManager::instance() { return Runtime::current().sceneManager(); }

void SceneManager::RegisterScene(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

namespace {
AsyncOperation FinishedOperation() {
    auto state = std::make_shared<AsyncOperation::State>();
    state->progress = 1;
    state->done = true;
    return AsyncOperation(state);
}
}  // namespace

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return FinishedOperation();
    }
    auto op = std::make_unique<Operation>();
    op->kind = Operation::Kind::Load;
    op->sceneName = std::string(name);
    op->mode = mode;
    op->requestedFrame = Runtime::current().time().frameCount;
    AsyncOperation handle(op->state);
    operations_.push_back(std::move(op));
    return handle;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    // Only loaded scenes count, so one whose load is still queued or waiting for activation is not
    // found here.
    if (!GetSceneByName(name)) {
        Log::Warning("Scene '" + std::string(name) + "' cannot be unloaded because it is not loaded");
        return FinishedOperation();
    }
    auto op = std::make_unique<Operation>();
    op->kind = Operation::Kind::Unload;
    op->sceneName = std::string(name);
    op->requestedFrame = Runtime::current().time().frameCount;
    AsyncOperation handle(op->state);
    operations_.push_back(std::move(op));
    return handle;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    Scene& scene = Build(std::string(name));
    Activate(scene, mode);
    return &scene;
}

Scene& SceneManager::Build(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    Scene& scene = *scenes_.back();
    // Saved and restored because a builder may itself call LoadScene(); objects the outer builder
    // creates afterwards must again go to the outer scene through creationScene().
    Scene* outer = building_;
    building_ = &scene;
    builders_.find(name)->second(scene);
    building_ = outer;
    return scene;
}

void SceneManager::Activate(Scene& scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Collected first because Close() erases from scenes_, which would invalidate a loop over
        // it.
        std::vector<Scene*> others;
        for (auto& s : scenes_)
            if (s.get() != &scene && s.get() != persistent_) others.push_back(s.get());
        for (Scene* s : others) Close(*s);
        active_ = &scene;
    } else if (!active_) {
        active_ = &scene;
    }
    {
        ActivationBatch batch;
        scene.loaded_ = true;
        // Copy: roots may be reparented or created by the callbacks that follow.
        std::vector<GameObject*> roots = scene.roots_;
        std::vector<GameObject*> walk;
        for (GameObject* root : roots) {
            walk.assign(1, root);
            // Breadth-first, parents before children. The list grows during the loop, hence the
            // index instead of an iterator, and children are read only after their parent has been
            // refreshed.
            for (size_t i = 0; i < walk.size(); ++i) {
                Lifecycle::RefreshObject(*walk[i]);
                for (Transform* child : walk[i]->transform().children()) walk.push_back(&child->gameObject());
            }
        }
    }
    // After the scene's Awake and OnEnable, before its Start.
    sceneLoaded.Invoke(scene);
}

void SceneManager::Close(Scene& scene) {
    Runtime& runtime = Runtime::current();
    // Destroy() only queues, so ProcessDestructions() follows at once, while the scene that owns
    // the objects still exists. That call drains the whole queue, including objects queued from
    // other scenes. The roots are copied because deletion removes them from roots_.
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) Object::Destroy(root);
    runtime.ProcessDestructions();
    scene.loaded_ = false;
    if (active_ == &scene) active_ = nullptr;
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; }));
    // If the active scene was closed, the earliest remaining loaded scene takes over; with none
    // left, active_ stays null and creationScene() would make a new one.
    if (!active_) {
        for (auto& s : scenes_)
            if (s.get() != persistent_ && s->isLoaded()) {
                active_ = s.get();
                break;
            }
    }
}

void SceneManager::CloseAll() {
    while (!scenes_.empty()) Close(*scenes_.back());
    persistent_ = nullptr;
    active_ = nullptr;
    operations_.clear();
}

// Returns true once the operation is finished and can be removed. A load requested in frame 10 is
// built in frame 11 at the earliest; if activation is held back, the scene waits in scenes_
// unloaded, and op.built makes later calls skip the build.
bool SceneManager::Step(Operation& op) {
    uint64_t frame = Runtime::current().time().frameCount;
    if (frame <= op.requestedFrame) return false;  // work starts on the frame after the request
    if (op.kind == Operation::Kind::Unload) {
        // Looked up again, because the scene may have closed since the request; the operation then
        // still completes.
        if (Scene* scene = GetSceneByName(op.sceneName)) Close(*scene);
        op.state->progress = 1;
        op.state->done = true;
        return true;
    }
    if (!op.built) {
        op.built = &Build(op.sceneName);
        op.state->progress = 0.9f;
    }
    if (!op.state->allowActivation) return false;
    Activate(*op.built, op.mode);
    op.state->progress = 1;
    op.state->done = true;
    return true;
}

void SceneManager::ProcessOperations() {
    // Operations live on the heap, so the head stays valid while activation callbacks queue more.
    while (!operations_.empty()) {
        if (!Step(*operations_.front())) return;
        operations_.erase(operations_.begin());
    }
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.name() + "' has a parent");
        return;
    }
    if (!persistent_) {
        scenes_.push_back(std::make_unique<Scene>(kPersistentSceneName, nextHandle_++));
        persistent_ = scenes_.back().get();
        persistent_->loaded_ = true;
    }
    Scene& from = object.scene();
    if (&from == persistent_) return;
    // AdoptSubtree() moves ownership only, so the root entry has to be taken from the old scene
    // and added to the new one here.
    from.RemoveRoot(object);
    persistent_->AdoptSubtree(object);
    persistent_->AddRoot(object);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s->name() == name && s->isLoaded()) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s->isLoaded()) out.push_back(s.get());
    return out;
}

Scene& SceneManager::creationScene() {
    // A scene being built comes before the active one, so a builder's objects land in its own
    // scene even while another scene is active.
    if (building_) return *building_;
    if (active_) return *active_;
    // Objects made before any scene (tests, tools) get a scene of their own.
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
    return *active_;
}

}  // namespace engine

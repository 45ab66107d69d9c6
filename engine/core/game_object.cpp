/*
 * Implements the object tree: creation, active state, component lookup and destruction. Each
 * object caches activeInHierarchy_, which is recomputed downwards from the object whose own flag
 * changed, and Lifecycle hears of a change before the children are visited. Lookups test the
 * transform first, as it is held apart from components_. Destruction flags the whole subtree
 * immediately but leaves the deletion to the Runtime's queue.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {

uint32_t g_layerChanges = 0;

}  // namespace

GameObject::GameObject(std::string name, Scene& scene) : scene_(&scene) {
    SetName(std::move(name));
    transform_.gameObject_ = this;
}

// Popping from the back destroys components in reverse order of attachment, while the transform
// and the object's other members are still alive.
GameObject::~GameObject() {
    // Components first: their destructors may still look at the object.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::instance().creationScene();
    GameObject& object = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        scene.AddRoot(object);
    }
    // Set directly, without telling Lifecycle, because no component has been attached yet. Under
    // an inactive parent the object starts out inactive.
    object.activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy();
    return object;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    onActiveSelfChanged.Invoke(active);
}

void GameObject::RefreshActiveInHierarchy() {
    // One batch spans the whole walk, making it a single activation: every Awake in the subtree
    // comes before any OnEnable.
    ActivationBatch batch;
    RefreshActiveInSubtree();
}

void GameObject::RefreshActiveInSubtree() {
    Transform* parent = transform_.parent();
    bool inHierarchy = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // If this object's state is unchanged, nothing below it can change either. SetActive(true)
    // under an inactive parent therefore stops here, though onActiveSelfChanged is still raised.
    if (inHierarchy == activeInHierarchy_) return;
    activeInHierarchy_ = inHierarchy;
    Lifecycle::RefreshObject(*this);
    // By index: an OnDisable may reparent children.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActiveInSubtree();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    // Rejected and repeated layers have returned above, so a difference in this counter means some
    // object really changed layer.
    ++g_layerChanges;
}

uint32_t GameObject::layerChanges() { return g_layerChanges; }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->SetName(name());
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    // Comes after the owner and the list entry are set, since callbacks run from here may look the
    // component up. The reference is to the heap object, so it holds even if a callback attaches
    // more and the vector grows.
    Lifecycle::Refresh(c);
    return c;
}

Component* GameObject::FindComponent(Predicate matches) const {
    if (matches(&transform_)) return const_cast<Transform*>(&transform_);
    for (auto& c : components_)
        if (matches(c.get())) return c.get();
    return nullptr;
}

Component* GameObject::FindInChildren(Predicate matches, bool includeInactive) const {
    // An inactive object hides its whole branch, so its children need no check of their own.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = FindComponent(matches)) return c;
    for (Transform* child : transform_.children())
        if (Component* c = child->gameObject().FindInChildren(matches, includeInactive)) return c;
    return nullptr;
}

Component* GameObject::FindInParents(Predicate matches) const {
    // Starts at the object itself, so the nearest match wins; active state plays no part.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (Component* c = t->gameObject().FindComponent(matches)) return c;
    return nullptr;
}

void GameObject::ForEachInChildren(bool includeInactive, const std::function<void(Component&)>& visit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    visit(const_cast<Transform&>(transform_));
    for (auto& c : components_) visit(*c);
    for (Transform* child : transform_.children()) child->gameObject().ForEachInChildren(includeInactive, visit);
}

void GameObject::FlagSubtreeDestroying() {
    // Parts go with the object; flagged, they take no further callbacks but OnDisable/OnDestroy,
    // and their coroutines end now rather than at the end of the frame.
    destroying_ = true;
    for (auto& c : components_) {
        c->destroying_ = true;
        if (c->isBehaviour()) static_cast<Behaviour&>(*c).StopAllCoroutines();
    }
    for (Transform* child : transform_.children()) child->gameObject().FlagSubtreeDestroying();
}

void GameObject::MarkForDestruction() {
    FlagSubtreeDestroying();
    // Only the top object is queued; its descendants were flagged above and go with it.
    Runtime::current().QueueDestruction(this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    SceneManager& scenes = SceneManager::instance();
    for (auto& scene : scenes.scenes()) {
        if (!scene->isLoaded()) continue;
        GameObject* found = scene->Find(nameOrPath);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

}  // namespace engine

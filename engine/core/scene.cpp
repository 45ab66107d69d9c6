/*
 * Stores a scene's objects and searches them by name or path. objects_ owns the objects, which
 * record their slot in sceneIndex_, while roots_ holds plain pointers in traversal order. Adopt()
 * and Release() leave roots_ alone, so callers update it themselves. DestroySubtree() runs no
 * lifecycle teardown; Runtime::ProcessDestructions() does that just before calling it.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() {
    // Children before parents, so no object outlives the transform it points to.
    roots_.clear();
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = uint32_t(objects_.size());
    objects_.push_back(std::move(object));
    return *objects_.back();
}

// Removes in constant time by moving the last object into the gap: releasing slot 1 of 5 puts the
// object from slot 4 there and sets its sceneIndex_ to 1. The last slot skips this, since it is
// already null after the move.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    uint32_t i = object.sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    return owned;
}

void Scene::AddRoot(GameObject& object) { roots_.push_back(&object); }

void Scene::RemoveRoot(GameObject& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (it != roots_.end()) roots_.erase(it);
}

namespace {
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Scene::AdoptSubtree(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Scene& from = o->scene();
        if (&from != this) Adopt(from.Release(*o));
    }
}

void Scene::DestroySubtree(GameObject& root) {
    // Unlink first, or the parent's child list or roots_ would keep a pointer to a deleted object.
    if (root.transform().parent())
        root.transform().DetachFromParent();
    else
        RemoveRoot(root);
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // The list has parents first, so walking it backwards deletes descendants before the
    // transforms they point to.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Release(**it).reset();
}

namespace {
GameObject* FindByName(GameObject& at, std::string_view name) {
    if (at.name() == name) return &at;
    for (Transform* child : at.transform().children())
        if (GameObject* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    for (GameObject* root : roots_) {
        if (slash == std::string_view::npos) {
            if (GameObject* found = FindByName(*root, path)) return found;
            continue;
        }
        // For "UI/Panel" the first part must name a root and the rest goes to Transform::Find().
        // If that root lacks the path, a later root of the same name is tried.
        if (root->name() != path.substr(0, slash)) continue;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine

#pragma once
// Scene: a named set of game objects, built by a registered builder function and owned by the
// SceneManager. A scene is "loaded" once activated: from then on its components get their
// lifecycle callbacks. Objects live in one flat store (O(1) removal); the root order is the
// order of creation and is the order of traversal.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // The first object of that name anywhere in the tree (depth first), or the object at a
    // "root/child" path; inactive objects included.
    GameObject* Find(std::string_view nameOrPath) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Runtime;
    friend struct Lifecycle;

    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    // Moves an object and its descendants here from the scene they are stored in.
    void AdoptSubtree(GameObject& root);
    // Detaches the object from its parent and deletes it with its descendants.
    void DestroySubtree(GameObject& root);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);

    std::string name_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine

#pragma once
// GameObject: a named node of a scene with a Transform, components, an active flag and a layer.
//
// Objects are owned by their scene; game code holds Ref<GameObject> (or a Ref to a component)
// across frames. Create() puts the object into the scene being built, else the active scene.
// Components are looked up by type (the first match in attach order, Transform included).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Cascades: children follow their parent's state in hierarchy (see component.h).
    void SetActive(bool active);
    // The object's own flag changed (raised after the cascade): how a pool learns that an
    // instance was given back, without walking its instances.
    Event<bool> onActiveSelfChanged;

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; out-of-range values are refused with a log
    // Layer changes of every object so far: lets a cache of layers see cheaply that it is stale.
    static uint32_t layerChanges();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindComponent(&IsA<T>));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(&IsA<T>, includeInactive));
    }
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(FindInParents(&IsA<T>));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachInChildren(includeInactive, [&out](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        });
        return out;
    }

    // Attached components in attach order, Transform excluded.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // An active object of a loaded scene by name, or by "root/child/grandchild" path.
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Runtime;
    friend struct Lifecycle;
    explicit GameObject(std::string name, Scene& scene);

    template <class T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    using Predicate = bool (*)(const Component*);
    Component& Attach(std::unique_ptr<Component> component);
    Component* FindComponent(Predicate matches) const;
    Component* FindInChildren(Predicate matches, bool includeInactive) const;
    Component* FindInParents(Predicate matches) const;
    void ForEachInChildren(bool includeInactive, const std::function<void(Component&)>& visit) const;
    void MarkForDestruction() override;
    void FlagSubtreeDestroying();
    void RefreshActiveInHierarchy();
    void RefreshActiveInSubtree();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    uint32_t sceneIndex_ = 0;  // position in the scene's storage
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

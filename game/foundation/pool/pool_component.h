#pragma once
// PoolComponent<T>: a pool of objects made from a template and handed out as their component T.
// Instances are made under `parent` (at the scene root when it is empty or gone); with `survive`
// and no parent they are kept across scene changes. A template without a T is a data error: it
// is logged, the instance made is destroyed, and GetEntity returns null.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/pool/pool.h"

namespace Halcyon::Pool {

template <class T>
class PoolComponent final : public Pool<T> {
public:
    PoolComponent(std::string_view name, engine::Prefab prefab, int startingSize, engine::Transform* parent = nullptr,
                  bool survive = false)
        : Pool<T>(name, startingSize), prefab_(std::move(prefab)), parent_(parent), survive_(survive) {
        this->Prefill(startingSize);
    }
    // Named after the template.
    PoolComponent(engine::Prefab prefab, int startingSize, engine::Transform* parent = nullptr, bool survive = false)
        : PoolComponent(std::string(prefab.name()), prefab, startingSize, parent, survive) {}

    T* GetEntity() override {
        T* entity = Pool<T>::GetEntity();
        if (entity) entity->gameObject().SetActive(true);
        return entity;
    }

private:
    T* CreateEntity() override {
        engine::Transform* parent = parent_.get();
        engine::GameObject& object = prefab_.Instantiate(parent);
        if (survive_ && !parent) engine::SceneManager::instance().DontDestroyOnLoad(object);
        T* component = object.GetComponent<T>();
        if (!component) {
            engine::Log::Error("Pool '" + prefab_.name() + "': the template has no component of the pooled type");
            engine::Object::Destroy(&object);
        }
        return component;
    }
    void InitEntity(T& entity) override { entity.gameObject().SetActive(false); }
    bool ValidateEntity(T& entity) override { return !entity.gameObject().activeSelf(); }
    void DisableEntity(T& entity) override { entity.gameObject().SetActive(false); }
    void DestroyEntity(T& entity) override { engine::Object::Destroy(&entity.gameObject()); }

    engine::Prefab prefab_;
    engine::Ref<engine::Transform> parent_;
    bool survive_;
};

}  // namespace Halcyon::Pool

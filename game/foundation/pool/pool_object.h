#pragma once
// PoolObject: a pool of plain objects made from a template (see pool.h). GetEntity<T>() hands
// out a free object as its component T (null when the object has none).

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/foundation/pool/pool.h"

namespace Halcyon::Pool {

class PoolObject final : public Pool<engine::GameObject> {
public:
    PoolObject(std::string_view name, engine::Prefab prefab, int startingSize);
    // Named after the template.
    PoolObject(engine::Prefab prefab, int startingSize);

    engine::GameObject* GetEntity() override;
    template <class T>
    T* GetEntity() {
        engine::GameObject* object = GetEntity();
        return object ? object->GetComponent<T>() : nullptr;
    }

private:
    engine::GameObject* CreateEntity() override;
    void InitEntity(engine::GameObject& entity) override;
    bool ValidateEntity(engine::GameObject& entity) override;
    void DisableEntity(engine::GameObject& entity) override;
    void DestroyEntity(engine::GameObject& entity) override;

    engine::Prefab prefab_;
};

}  // namespace Halcyon::Pool

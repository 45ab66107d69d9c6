/*
 * Supplies the steps that the shared pool logic calls, using an object's own active flag as the
 * mark of use: inactive means free.
 */
#include "game/foundation/pool/pool_object.h"

#include <string>

namespace Halcyon::Pool {

PoolObject::PoolObject(std::string_view name, engine::Prefab prefab, int startingSize)
    : Pool(name, startingSize), prefab_(std::move(prefab)) {
    // Prefill reaches the virtual CreateEntity and InitEntity, so it must run here, once prefab_
    // is set and this class's overrides are in force, not in the base constructor.
    Prefill(startingSize);
}

PoolObject::PoolObject(engine::Prefab prefab, int startingSize)
    : PoolObject(std::string(prefab.name()), prefab, startingSize) {}

engine::GameObject* PoolObject::GetEntity() {
    engine::GameObject* object = Pool::GetEntity();
    if (object) object->SetActive(true);
    return object;
}

engine::GameObject* PoolObject::CreateEntity() { return &prefab_.Instantiate(); }
void PoolObject::InitEntity(engine::GameObject& entity) { entity.SetActive(false); }
bool PoolObject::ValidateEntity(engine::GameObject& entity) { return !entity.activeSelf(); }
void PoolObject::DisableEntity(engine::GameObject& entity) { entity.SetActive(false); }
void PoolObject::DestroyEntity(engine::GameObject& entity) { engine::Object::Destroy(&entity); }

}  // namespace Halcyon::Pool

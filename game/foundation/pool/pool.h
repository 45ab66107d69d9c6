#pragma once
// Pool<T>: a list of instances of one template, handed out and taken back without creating or
// destroying scene objects during play. An instance is free while its object is inactive:
// GetEntity() hands out the oldest free one (activated by the concrete pools) and its user gives
// it back simply by deactivating it. There is no upper limit: with none free, the pool makes one
// more. Entries whose instance has been destroyed (or is being destroyed) are dropped from the
// list as the walks meet them; nothing of the pool dangles.
//
// The concrete pools (PoolComponent<T>, PoolObject) create their starting instances in their
// constructors. Main thread only.

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/foundation/pool/abstract_pool.h"

namespace Halcyon::Pool {

template <class T>
class Pool : public AbstractPool {
public:
    // A free instance, made if need be; null only when a new instance cannot be made.
    virtual T* GetEntity() {
        for (size_t i = 0; i < entities_.size();) {
            T* entity = Live(i);
            if (!entity) continue;  // dropped; the next entry moved into i
            if (ValidateEntity(*entity)) return entity;
            ++i;
        }
        return AddNewEntity();
    }

    // Makes one more instance, inactive, at the end of the list.
    T* AddNewEntity() {
        T* entity = CreateEntity();
        if (!entity) return nullptr;
        InitEntity(*entity);
        entities_.push_back(entity);
        return entity;
    }

    // Every instance free again.
    void DisableAllEntities() {
        for (size_t i = 0; i < entities_.size();)
            if (T* entity = Live(i)) {
                DisableEntity(*entity);
                ++i;
            }
    }

    // Destroys every instance and empties the list; the pool itself stays usable.
    void Destroy() {
        for (engine::Ref<T>& ref : entities_)
            if (T* entity = ref.get(); entity && !entity->isDestroying()) DestroyEntity(*entity);
        entities_.clear();
    }

    // Every instance made and not lost, in creation order.
    const std::vector<engine::Ref<T>>& entities() const { return entities_; }

protected:
    Pool(std::string_view name, int startingSize) : AbstractPool(name) {
        entities_.reserve(static_cast<size_t>(std::max(startingSize, 1)));
    }

    virtual T* CreateEntity() = 0;
    virtual void InitEntity(T& entity) = 0;
    // Whether the instance is free.
    virtual bool ValidateEntity(T& entity) = 0;
    virtual void DisableEntity(T& entity) = 0;
    virtual void DestroyEntity(T& entity) = 0;

    void Prefill(int startingSize) {
        for (int i = 0; i < startingSize; ++i) AddNewEntity();
    }

private:
    // The instance of entry i, or null after dropping a lost entry (later entries move up).
    T* Live(size_t i) {
        T* entity = entities_[i].get();
        if (entity && !entity->isDestroying()) return entity;
        entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(i));
        return nullptr;
    }

    std::vector<engine::Ref<T>> entities_;
};

}  // namespace Halcyon::Pool

#pragma once
// Pool<T>: a list of instances of one template, handed out and taken back without creating or
// destroying scene objects during play. An instance is free while its object is inactive:
// GetEntity() hands out the oldest free one (activated by the concrete pools) and its user gives
// it back simply by deactivating it. There is no upper limit: with none free, the pool makes one
// more. Entries whose instance has been destroyed (or is being destroyed) are dropped from the
// list as the pool meets them; nothing of the pool dangles.
//
// Cost does not grow with the pool: every instance's object tells the pool when its own active
// flag goes off (GameObject::onActiveSelfChanged), and the pool keeps those it was told of in a
// heap by creation order, oldest on top. A hint, not the truth: GetEntity still asks
// ValidateEntity of the one on top, and one taken back into use meanwhile is simply passed over.
// So a get or a release is O(log n), where a walk from the front made a wave quadratic.
//
// The concrete pools (PoolComponent<T>, PoolObject) create their starting instances in their
// constructors. Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/foundation/pool/abstract_pool.h"

namespace Halcyon::Pool {

template <class T>
class Pool : public AbstractPool {
public:
    // A free instance, made if need be; null only when a new instance cannot be made.
    virtual T* GetEntity() {
        while (!free_.empty()) {
            uint64_t order = free_.top();
            free_.pop();
            auto at = Find(order);
            if (at == entries_.end()) continue;  // dropped meanwhile
            at->queued = false;
            T* entity = Live(at);
            if (entity && ValidateEntity(*entity)) return entity;
        }
        return AddNewEntity();
    }

    // Makes one more instance, inactive, at the end of the list.
    T* AddNewEntity() {
        T* entity = CreateEntity();
        if (!entity) return nullptr;
        InitEntity(*entity);
        uint64_t order = nextOrder_++;
        Entry& entry = entries_.emplace_back(Entry{entity, order, {}, true});
        entry.released = ObjectOf(*entity).onActiveSelfChanged.Subscribe([this, order](bool active) {
            if (!active) Released(order);
        });
        free_.push(order);
        free_.reserve(entries_.capacity());
        return entity;
    }

    // Makes instances until the list holds `count`, so a known peak is paid for before it comes.
    void Reserve(int count) {
        while (int(entries_.size()) < count && AddNewEntity()) {
        }
    }

    // Every instance free again.
    void DisableAllEntities() {
        for (auto at = entries_.begin(); at != entries_.end();)
            if (T* entity = at->entity.get(); entity && !entity->isDestroying()) {
                DisableEntity(*entity);
                ++at;
            } else {
                at = entries_.erase(at);
            }
    }

    // Destroys every instance and empties the list; the pool itself stays usable.
    void Destroy() {
        std::vector<Entry> entries = std::move(entries_);
        entries_.clear();
        free_ = {};
        for (Entry& e : entries)
            if (T* entity = e.entity.get(); entity && !entity->isDestroying()) DestroyEntity(*entity);
    }

    // Every instance made and not lost, in creation order.
    std::vector<engine::Ref<T>> entities() const {
        std::vector<engine::Ref<T>> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_)
            if (T* entity = e.entity.get(); entity && !entity->isDestroying()) out.push_back(e.entity);
        return out;
    }

protected:
    Pool(std::string_view name, int startingSize) : AbstractPool(name) {
        entries_.reserve(static_cast<size_t>(std::max(startingSize, 1)));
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
    struct Entry {
        engine::Ref<T> entity;
        uint64_t order;  // of creation: the older, the sooner handed out
        engine::Subscription released;
        bool queued;  // in free_ already
    };
    using Entries = std::vector<Entry>;

    static engine::GameObject& ObjectOf(engine::GameObject& object) { return object; }
    static engine::GameObject& ObjectOf(engine::Component& component) { return component.gameObject(); }

    typename Entries::iterator Find(uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        return at != entries_.end() && at->order == order ? at : entries_.end();
    }

    void Released(uint64_t order) {
        auto at = Find(order);
        if (at == entries_.end() || at->queued) return;
        at->queued = true;
        free_.push(order);
    }

    // The instance of the entry, or null after dropping a lost entry.
    T* Live(typename Entries::iterator at) {
        T* entity = at->entity.get();
        if (entity && !entity->isDestroying()) return entity;
        entries_.erase(at);
        return nullptr;
    }

    // Holds each entry's order at most once, so room for every entry means a burst of releases
    // (a meteor shower's deaths) never grows it mid-fight.
    struct FreeOrders : std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<>> {
        void reserve(size_t n) { c.reserve(n); }
    };

    Entries entries_;  // in creation order, so sorted by order
    FreeOrders free_;  // may be free
    uint64_t nextOrder_ = 0;
};

}  // namespace Halcyon::Pool

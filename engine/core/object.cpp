/*
 * Gives each Object a table slot for its lifetime and recycles freed slots, with the generation
 * telling successive occupants apart.
 */
#include "engine/core/object.h"

namespace engine {
namespace detail {
std::vector<ObjectSlot> g_objectSlots;
namespace {
std::vector<uint32_t> g_freeSlots;
}
}  // namespace detail

Object::Object() {
    using namespace detail;
    if (!g_freeSlots.empty()) {
        slot_ = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        slot_ = uint32_t(g_objectSlots.size());
        g_objectSlots.push_back({});
    }
    g_objectSlots[slot_].object = this;
}

Object::~Object() {
    using namespace detail;
    // If slot 5 is at generation 1, it moves to 2 here, so a Ref holding (5, 1) stays empty even
    // after the slot is reused.
    ObjectSlot& slot = g_objectSlots[slot_];
    slot.object = nullptr;
    // Skip 0 on wrap-around: an empty Ref has generation 0 and must never resolve.
    if (++slot.generation == 0) slot.generation = 1;
    g_freeSlots.push_back(slot_);
}

void Object::Destroy(Object* object) {
    if (!object || object->destroying_) return;
    // Set before the virtual call, so a nested Destroy on the same object returns early.
    object->destroying_ = true;
    object->MarkForDestruction();
}

}  // namespace engine

#pragma once
// The trigger contacts of the physics world (internal): which pairs of colliders overlap, whether
// their enter has been delivered, and which pairs a step started or ended.
//
// A pair is keyed by the slots of its two colliders, lower first. Each step Touch()es every
// pair it finds and EndStep() marks the ones it did not find Gone. A collider that leaves the
// world, between steps or inside a callback, has its pairs marked Gone at once; Gone pairs are
// never entered or exited again, and are swept out once they are the greater part. Lookups go
// through an open hash index over the dense list, rebuilt after each sweep.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider2D;

enum class ContactState : uint8_t {
    Pending,   // found, enter not delivered yet
    Touching,  // entered: an exit is owed when it ends
    Gone,      // ended; awaiting the sweep
};

struct TriggerContact {
    uint64_t key = 0;
    Ref<Collider2D> a, b;  // a holds the lower slot
    uint32_t stamp = 0;    // last step that found the pair
    ContactState state = ContactState::Pending;
};

class ContactSet {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    static uint64_t Key(uint32_t slotA, uint32_t slotB) {
        return slotA < slotB ? (uint64_t(slotA) << 32) | slotB : (uint64_t(slotB) << 32) | slotA;
    }

    void BeginStep() { ++stamp_; }
    // Records that the pair overlaps in this step. A pair not in contact before comes back as a
    // Pending record for the caller to fill in (a holding the lower slot) at once; a known one
    // gives null.
    TriggerContact* Touch(uint64_t key);
    // Marks the pairs this step did not find Gone, calling ended(contact) for those that had
    // entered.
    template <class Ended>
    void EndStep(Ended&& ended);
    // Marks every pair of the slot Gone, calling ended(contact) for those that had entered.
    // Safe to re-enter from ended.
    template <class Ended>
    void RemoveInvolving(uint32_t slot, Ended&& ended);

    uint32_t Find(uint64_t key) const;
    TriggerContact& at(uint32_t index) { return contacts_[index]; }
    size_t liveCount() const;

private:
    static uint32_t SlotA(uint64_t key) { return uint32_t(key >> 32); }
    static uint32_t SlotB(uint64_t key) { return uint32_t(key); }
    void Count(uint64_t key, int delta);
    void Index(uint32_t index);
    void Reindex(size_t capacity);
    void Sweep();  // drops the Gone pairs

    std::vector<TriggerContact> contacts_;
    std::vector<uint32_t> table_;    // open addressing; 0 is empty, else contact index + 1
    std::vector<uint32_t> perSlot_;  // pairs not Gone, per collider slot
    uint32_t stamp_ = 0;
};

template <class Ended>
void ContactSet::EndStep(Ended&& ended) {
    size_t gone = 0;
    for (TriggerContact& c : contacts_) {
        if (c.state != ContactState::Gone && c.stamp != stamp_) {
            Count(c.key, -1);
            bool entered = c.state == ContactState::Touching;
            c.state = ContactState::Gone;
            if (entered) ended(c);
        }
        gone += c.state == ContactState::Gone;
    }
    // Gone pairs stay indexed (found again, a pair takes its old record) until they outnumber
    // the others: rebuilding the index every step cost more than the rest of the bookkeeping.
    if (gone * 2 > contacts_.size()) Sweep();
}

template <class Ended>
void ContactSet::RemoveInvolving(uint32_t slot, Ended&& ended) {
    // By index: ended may remove more, which only marks entries.
    for (size_t i = 0; i < contacts_.size() && slot < perSlot_.size() && perSlot_[slot] > 0; ++i) {
        TriggerContact& c = contacts_[i];
        if (c.state == ContactState::Gone || (SlotA(c.key) != slot && SlotB(c.key) != slot)) continue;
        bool entered = c.state == ContactState::Touching;
        c.state = ContactState::Gone;
        Count(c.key, -1);
        if (entered) ended(TriggerContact(c));
    }
}

}  // namespace engine

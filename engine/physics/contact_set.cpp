/*
 * Keeps the list of overlapping pairs and a linear-probing index from key to list position. Touch
 * refreshes a known pair, revives a Gone record or appends a new one, and Count keeps the per-slot
 * totals that let RemoveInvolving stop early. Sweep moves records within the list, so it has to
 * rebuild the index as well.
 */
#include "engine/physics/contact_set.h"

#include <algorithm>
#include <bit>

#include "engine/physics/collider_2d.h"

namespace engine {
namespace {

uint32_t Hash(uint64_t key) {
    // Folds the high half into the low one, since the table masks the low bits: pairs (1, 5) and
    // (2, 5) have the same low 32 bits.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return uint32_t(key);
}

}  // namespace

TriggerContact* ContactSet::Touch(uint64_t key) {
    uint32_t index = Find(key);
    if (index != kNone) {
        TriggerContact& c = contacts_[index];
        c.stamp = stamp_;
        if (c.state != ContactState::Gone) return nullptr;
        // Ended before and found again: a new pair under an old key.
        c.state = ContactState::Pending;
        Count(key, +1);
        return &c;
    }
    contacts_.push_back({key, {}, {}, stamp_, ContactState::Pending});
    Count(key, +1);
    // Kept at most a quarter full, so probes are short and Find meets an empty place: 16 contacts
    // fit 64 entries, the 17th doubles the table.
    if (contacts_.size() * 4 > table_.size())
        Reindex(table_.size() * 2);
    else
        Index(uint32_t(contacts_.size() - 1));
    return &contacts_.back();
}

uint32_t ContactSet::Find(uint64_t key) const {
    if (table_.empty()) return kNone;
    size_t mask = table_.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
        uint32_t entry = table_[at];
        if (entry == 0) return kNone;
        if (contacts_[entry - 1].key == key) return entry - 1;
    }
}

size_t ContactSet::liveCount() const {
    return size_t(std::count_if(contacts_.begin(), contacts_.end(),
                                [](const TriggerContact& c) { return c.state != ContactState::Gone; }));
}

void ContactSet::Count(uint64_t key, int delta) {
    uint32_t high = std::max(SlotA(key), SlotB(key));
    if (high >= perSlot_.size()) perSlot_.resize(std::bit_ceil(size_t(high) + 1), 0);
    // A delta of -1 becomes UINT32_MAX, and the wrapping addition takes one off.
    perSlot_[SlotA(key)] += uint32_t(delta);
    perSlot_[SlotB(key)] += uint32_t(delta);
}

void ContactSet::Index(uint32_t index) {
    size_t mask = table_.size() - 1;
    size_t at = Hash(contacts_[index].key) & mask;
    while (table_[at] != 0) at = (at + 1) & mask;
    table_[at] = index + 1;
}

void ContactSet::Sweep() {
    std::erase_if(contacts_, [](const TriggerContact& c) { return c.state == ContactState::Gone; });
    Reindex(table_.size());
}

void ContactSet::Reindex(size_t capacity) {
    capacity = std::max<size_t>({capacity, 64, std::bit_ceil(contacts_.size() * 4)});
    table_.assign(capacity, 0);
    for (uint32_t i = 0; i < contacts_.size(); ++i) Index(i);
}

}  // namespace engine

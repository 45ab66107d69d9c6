/*
 * Moves pickups from their pools to the field and from there to the player. Drop puts a pickup in
 * dropList_, and it leaves that list either in Scan, when the player is near, or in PickUpAllDrop,
 * which queues it in magnetPull_. Both ways end in FlyToPlayer, whose finish callback triggers the
 * pickup's effect. A queued or flying pickup is no longer in dropList_, so Scan cannot start a
 * second flight for it. Init has to run before the first Drop, as it creates the pools.
 */
#include "game/flow/drops/drop_manager.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/flow/drops/drop_behavior.h"
#include "game/flow/drops/drop_data.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Drop {
namespace {
constexpr int kShortListStride = 3, kLongListStride = 6, kLongList = 100;
constexpr float kBobHeight = 0.04f;   // world units above and below the resting place
constexpr float kBobSpeed = 3.2f;     // radians per game second
constexpr float kBobPhaseSpread = 1.7f;  // radians per world unit, so neighbours do not bob in step
}  // namespace

void DropManager::Init() {
    if (!database || !templates) {
        engine::Log::Error("The drop manager has no drop catalogue or no templates");
        return;
    }
    for (const DropData& entry : database->gems) {
        const engine::Prefab& prefab = templates->Get(entry.Template());
        dropPools_[entry.DropType()] = std::make_unique<Pool::PoolComponent<DropBehavior>>(
            "Drop_" + std::string(NameOf(entry.DropType())), prefab, kPoolSize, &transform());
        // Counts as a drop at time 0, so a kind with a cooldown of 30 is first ready when the game
        // time reaches 30.
        lastTimeDropped_[entry.DropType()] = 0;
    }
    dropList_.reserve(4 * kPoolSize);
    magnetPull_.reserve(4 * kPoolSize);
}

void DropManager::Drop(Drop::DropType dropType, engine::Vector3 position) {
    auto pool = dropPools_.find(dropType);
    const DropData* data = database ? database->GetGemData(dropType) : nullptr;
    if (pool == dropPools_.end() || !data) {
        engine::Log::Error("No pickup of the kind " + std::string(NameOf(dropType)) + " can be dropped");
        return;
    }
    DropBehavior* drop = pool->second->GetEntity();
    if (!drop) return;
    drop->Init(*data);
    drop->transform().SetPosition(position);
    dropList_.emplace_back(drop);
    // Reached only when a pickup was really placed, so a failed drop does not restart the
    // cooldown.
    lastTimeDropped_[dropType] = float(engine::Time::time());
}

bool DropManager::CheckDropCooldown(Drop::DropType dropType) const {
    const DropData* data = database ? database->GetGemData(dropType) : nullptr;
    if (!data) return false;
    auto last = lastTimeDropped_.find(dropType);
    float lastTime = last == lastTimeDropped_.end() ? 0 : last->second;
    return data->DropCooldown() <= float(engine::Time::time()) - lastTime;
}

void DropManager::PickUpAllDrop() {
    // Compacts the list in place: kept never runs ahead of the entry being read, the remaining
    // pickups keep their order, and destroyed ones fall out.
    size_t kept = 0;
    for (engine::Ref<DropBehavior>& drop : dropList_) {
        if (!drop) continue;
        if (drop->dropData() && drop->dropData()->AffectedByMagnet())
            magnetPull_.push_back(std::move(drop));
        else
            dropList_[kept++] = std::move(drop);
    }
    dropList_.resize(kept);
    // magnetNext_ is left alone, so a second magnet during a pull only adds to the end of the
    // queue.
    magnetPulling_ = true;
}

std::map<Drop::DropType, int> DropManager::LyingByType() const {
    std::map<Drop::DropType, int> byType;
    for (const engine::Ref<DropBehavior>& drop : dropList_)
        if (drop) ++byType[drop->DropType()];
    return byType;
}

void DropManager::Update() {
    if (magnetPulling_) ContinueMagnetPull();
    Scan();
    Bob();
}

void DropManager::Scan() {
    PlayerBehavior* player = PlayerBehavior::Player();
    // The centre is checked here as well because FlyToPlayer does nothing without it, and by then
    // the pickup would already be off the list.
    if (!player || !PlayerBehavior::CenterTransform()) return;
    int stride = dropList_.size() <= size_t(kLongList) ? kShortListStride : kLongListStride;
    // The remainder also keeps the start in range when the stride shrinks: from 5 with a stride of
    // 6, a list back at 100 entries gives 6 % 3 = 0.
    startIndex_ = (startIndex_ + 1) % stride;
    engine::Vector3 at = player->transform().position();
    float radiusSqr = player->MagnetRadiusSqr();
    for (int i = startIndex_; i < int(dropList_.size()); i += stride) {
        DropBehavior* drop = dropList_[size_t(i)].get();
        // Compares squared lengths, which needs no square root. A destroyed pickup fails the test
        // on purpose and is erased below without a flight.
        if (drop && (drop->transform().position() - at).sqrMagnitude() > radiusSqr) continue;
        dropList_.erase(dropList_.begin() + i);
        if (drop) FlyToPlayer(*drop, kFlightDuration);
        // With a stride of 3, erasing index 3 sets i to 2 and the loop moves to 5, where the old
        // entry 6 now lies.
        --i;  // the stride keeps to the order the list had before
    }
}

// Pulled in the frame after the magnet, so its own arrival is done before the first ten leave.
void DropManager::ContinueMagnetPull() {
    // With 25 queued, three frames start 10, 10 and 5 flights. The queue is cleared only after the
    // last, so magnetNext_ stays a valid position in between.
    size_t end = std::min(magnetPull_.size(), magnetNext_ + size_t(kMagnetFlightsPerFrame));
    for (; magnetNext_ < end; ++magnetNext_)
        if (DropBehavior* drop = magnetPull_[magnetNext_].get()) FlyToPlayer(*drop, kMagnetFlightDuration);
    if (magnetNext_ < magnetPull_.size()) return;
    magnetPull_.clear();
    magnetNext_ = 0;
    magnetPulling_ = false;
}

void DropManager::FlyToPlayer(DropBehavior& drop, float duration) {
    engine::Transform* target = PlayerBehavior::CenterTransform();
    if (!target) return;
    engine::Ref<DropBehavior> flying(&drop);
    Easing::EasingExtensions::DoPosition(drop.transform(), *target, duration)
        .SetEasing(Easing::EasingType::BackIn)
        .SetOnFinish([flying] {
            // The pickup may have been destroyed or switched off during the flight, and then its
            // effect must not be applied.
            if (flying && flying->gameObject().activeSelf()) flying->OnPickedUp();
        });
}

void DropManager::Bob() {
    float now = float(engine::Time::time()) * kBobSpeed;
    for (const engine::Ref<DropBehavior>& ref : dropList_) {
        DropBehavior* drop = ref.get();
        if (!drop || !drop->look) continue;
        engine::Vector3 place = drop->transform().position();
        // The phase comes from the position, so it needs no stored state: a pickup one unit to the
        // right runs 1.7 radians ahead.
        float phase = (place.x + place.y) * kBobPhaseSpread;
        drop->look->SetLocalPosition({0, kBobHeight * std::sin(now + phase), 0});
    }
}

}  // namespace Halcyon::Drop

/*
 * Keeps the pooled links that show a fence and times their rise. Init makes the pool, SpawnFence
 * records the centre, PlaceLink adds links one at a time, and RemoveFence hands them back. The
 * centre must be set before the first PlaceLink, because each link's delay depends on its
 * direction from it.
 */
#include "game/world/boss_fence_behavior.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/world/fence_link_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon {

using engine::Vector2;

float BossFenceBehavior::Spacing() const {
    if (linkDistance > 0) return linkDistance;
    engine::Log::Error("BossFenceBehavior '" + gameObject().name() + "': linkDistance must be above 0, got " +
                       std::to_string(linkDistance) + "; links are placed 1 unit apart");
    return 1;
}

void BossFenceBehavior::Init() {
    // The wanted size must be set before this call, since the pool is made from it; a size left at
    // 0 becomes 1.
    if (fencePoolSize_ <= 0) fencePoolSize_ = 1;
    fenceLinkPool = std::make_unique<Pool::PoolObject>(fenceLink, fencePoolSize_);
    fenceLinks.reserve(size_t(fencePoolSize_));
}

void BossFenceBehavior::SpawnFence(Vector2 center) {
    center_ = center;
    fenceLinks.clear();
}

void BossFenceBehavior::RemoveFence() {
    if (fenceLinkPool) fenceLinkPool->DisableAllEntities();
    fenceLinks.clear();
}

void BossFenceBehavior::PlaceLink(Vector2 point) {
    StageFieldManager* field = StageFieldManager::instance.get();
    // Asking the field first means that a refused point takes no link from the pool.
    if (field && !field->ValidatePosition(point, {}, false)) return;
    engine::GameObject* link = fenceLinkPool ? fenceLinkPool->GetEntity() : nullptr;
    if (!link) return;
    link->transform().SetPosition({point.x, point.y, 0});
    link->transform().SetRotation(0);
    fenceLinks.emplace_back(*link);
    // The sweep starts straight above the centre and runs down both sides at once.
    Vector2 away = point - center_;
    // 0 is straight above the centre and 1 straight below. A link directly to either side gets 90
    // / 180 = 0.5, so it waits 0.45 s; the bottom one waits 0.9 s and is up at 1.25 s. A link on
    // the centre has no direction and counts as the top.
    float fromTop = away.sqrMagnitude() > 0 ? std::abs(Vector2::SignedAngle({0, 1}, away)) / 180 : 0;
    if (auto* rising = link->GetComponent<FenceLinkBehavior>()) {
        rising->StandInFront(point.y < center_.y);
        rising->Rise(fromTop * kClosingSweep, kLinkRise);
    }
}

}  // namespace Halcyon

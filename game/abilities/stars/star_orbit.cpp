/*
 * Keeps a list of pooled stars and places them in an even ring round the player. MakePool has to
 * run before TakeStars, which takes nothing without a pool. TakeStars appends to the list that
 * Orbit positions and that HideAll and ClearStars walk. Swell only changes the radius factor, so
 * its effect shows when Orbit next runs.
 */
#include "game/abilities/stars/star_orbit.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/stars/shooting_star_projectile.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

StarOrbit::StarOrbit() = default;
// The tween's callback writes through this, so it must not outlive the object.
StarOrbit::~StarOrbit() { Easing::EasingExtensions::StopIfExists(swell_); }

void StarOrbit::MakePool(std::string_view name, engine::Prefab star) {
    projectilesPool = std::make_unique<Pool::PoolComponent<ShootingStarProjectile>>(name, std::move(star), kPoolSize);
    stars.reserve(kPoolSize * 2);
}

void StarOrbit::TakeStars(int count, float damage, DamageSource source) {
    for (int i = 0; i < count; ++i) {
        ShootingStarProjectile* star = projectilesPool ? projectilesPool->GetEntity() : nullptr;
        // A short supply keeps the stars already listed; Orbit divides the circle by the list's
        // size, so they still spread evenly.
        if (!star) return;
        star->Init();
        star->KickBack = true;
        star->DamageMultiplier = damage;
        star->damageSource = source;
        star->Spawn();
        stars.push_back(star);
    }
}

void StarOrbit::Swell(float from, float to) {
    // Two tweens at once would both write radiusMultiplier.
    Easing::EasingExtensions::StopIfExists(swell_);
    // Set at once, so an Orbit before the tween's first step already uses the starting radius.
    radiusMultiplier = from;
    swell_ = Easing::EasingManager::DoFloat(from, to, kSwellSeconds, [this](float v) { radiusMultiplier = v; })
                 .SetEasing(Easing::EasingType::SineOut);
}

void StarOrbit::HideAll() {
    // The list is kept, so Orbit goes on moving the stars while they hide.
    for (const engine::Ref<ShootingStarProjectile>& s : stars)
        if (ShootingStarProjectile* star = s.get()) star->Hide();
}

void StarOrbit::ClearStars() {
    for (const engine::Ref<ShootingStarProjectile>& s : stars)
        if (ShootingStarProjectile* star = s.get()) star->Clear();
    stars.clear();
}

void StarOrbit::Clear() {
    Easing::EasingExtensions::StopIfExists(swell_);
    ClearStars();
    if (projectilesPool) projectilesPool->Destroy();
    projectilesPool.reset();
}

void StarOrbit::Orbit(engine::Transform& centre, float angularSpeed, float radius, float deltaTime) {
    engine::Vector2 at = PlayerBehavior::CenterPosition();
    centre.SetPosition({at.x, at.y, 0});
    angle += angularSpeed * PlayerMultipliers::ProjectileSpeed() * deltaTime;
    size_t n = stars.size();
    float reach = radius * radiusMultiplier * PlayerMultipliers::Size();
    for (size_t i = 0; i < n; ++i) {
        ShootingStarProjectile* star = stars[i].get();
        // A star that is gone still counts in n, so its place stays empty and the others do not
        // shift.
        if (!star) continue;
        // With 4 stars and angle 30, star 1 stands at 360 / 4 x 1 + 30 = 120 degrees from up.
        engine::Vector2 p = at + LaunchDirections::TurnedUp(360.f / float(n) * float(i) + angle) * reach;
        star->transform().SetPosition({p.x, p.y, 0});
    }
}

}  // namespace Halcyon::Abilities

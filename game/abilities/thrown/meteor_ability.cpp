/*
 * Sends pooled meteors in timed bursts at points inside the camera's view. SetAbilityLevel starts
 * the coroutine that calls Launch; Launch fills in a meteor, lists it and passes Init the point
 * chosen by FindImpactPoint. Meteors leave the list through onFinished, or together when Disable
 * ends them on a level change or Clear.
 */
#include "game/abilities/thrown/meteor_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/projectiles/burst_loop.h"
#include "game/abilities/thrown/meteor_projectile_behavior.h"
#include "game/abilities/thrown/thrown_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/camera_manager.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

// Damage and the time between meteors may be 0; the cooldown and explosion radius may not.
void MeteorAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectilesCount, 1, path + ".projectilesCount");
    check.AtLeast(timeBetweenProjectiles, 0, path + ".timeBetweenProjectiles");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(explosionRadius, 0, path + ".explosionRadius");
}

MeteorAbilityBehavior::MeteorAbilityBehavior() = default;
// Defined here, where the pool's type is complete, as deleting through the unique_ptr requires.
MeteorAbilityBehavior::~MeteorAbilityBehavior() = default;

void MeteorAbilityBehavior::Awake() {
    if (!meteorTemplate) meteorTemplate = Catalogues::Get().templates.Get(kMeteorTemplate);
    meteorPool = std::make_unique<Pool::PoolComponent<MeteorProjectileBehavior>>("Meteor Ability Projectile", meteorTemplate, kPoolSize);
    aliveMeteors_.Reserve(kPoolSize);
}

void MeteorAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Stops the old loop and takes back its meteors, so the new level starts with a single loop
    // and an empty sky.
    if (abilityCoroutine) Disable();
    abilityCoroutine = StartCoroutine(BurstLoop(
        [this] {
            const MeteorAbilityLevel& l = AbilityLevel();
            return BurstTiming{l.projectilesCount, l.timeBetweenProjectiles, l.abilityCooldown};
        },
        [this] { Launch(); }));
}

// Draws points until one is at least kClosestToPlayer from the player and accepted by the stage
// field. The search starts on the player's own centre, at distance 0, so with a positive
// kClosestToPlayer the first test fails and a point is drawn.
engine::Vector2 MeteorAbilityBehavior::FindImpactPoint() {
    const StageFieldManager* field = StageFieldManager::instance.get();
    engine::Vector2 p = PlayerBehavior::CenterPosition();
    for (int redraws = 0;; ++redraws) {
        bool farEnough = engine::Vector2::Distance(p, PlayerBehavior::CenterPosition()) >= kClosestToPlayer;
        // The field is asked only about points far enough away; without a field manager, distance
        // alone decides.
        if (farEnough && (!field || field->ValidatePosition(p, {0, 0}, true))) return p;
        // Bounds the search. With a limit of 10, points are drawn while redraws runs from 0 to 10,
        // 11 in all, and the last is returned even if it fails the tests, so callers cannot rely
        // on either condition.
        if (redraws > kMostRedraws) return p;
        p = CameraManager::GetPointInsideCamera(0);
    }
}

void MeteorAbilityBehavior::Launch() {
    MeteorProjectileBehavior* meteor = meteorPool ? meteorPool->GetEntity() : nullptr;
    // Clear resets the pool, so a launch after it ends here, as does one for which the pool has no
    // meteor.
    if (!meteor) return;
    engine::Vector2 from = PlayerBehavior::CenterPosition();
    // The meteor is placed at the player's centre, not at the impact point, which it learns only
    // through Init.
    meteor->transform().SetPosition({from.x, from.y, 0});
    meteor->DamageMultiplier = AbilityLevel().damage;
    meteor->ExplosionRadius = AbilityLevel().explosionRadius;
    meteor->damageSource = DamageSourceId();
    // Subscribed and listed before Init, so it is already tracked once it is under way.
    aliveMeteors_.Add(*meteor, meteor->onFinished.Subscribe([this](MeteorProjectileBehavior& m) { OnFireballFinished(m); }));
    meteor->Init(FindImpactPoint());
    // Counts meteors actually sent; a launch that got none from the pool returned earlier.
    ++launched_;
}

void MeteorAbilityBehavior::OnFireballFinished(MeteorProjectileBehavior& meteor) { aliveMeteors_.Forget(meteor); }

void MeteorAbilityBehavior::Disable() {
    // The loop is stopped before the list is emptied, so no later burst from it can add to the
    // list.
    StopCoroutine(abilityCoroutine);
    aliveMeteors_.EndAll([](MeteorProjectileBehavior& m) { m.Clear(); });
}

void MeteorAbilityBehavior::Clear() {
    // Meteors still out are ended before the pool they came from is destroyed.
    Disable();
    if (meteorPool) meteorPool->Destroy();
    meteorPool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

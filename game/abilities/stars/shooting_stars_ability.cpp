/*
 * Runs an endless cycle in which stars are taken, circle for their lifetime, are hidden and then
 * pause until the next round. The coroutine decides when stars come and go, while LateUpdate turns
 * them every frame, both working on the shared orbit. Awake must give the orbit its pool before a
 * level starts the cycle.
 */
#include "game/abilities/stars/shooting_stars_ability.h"

#include <algorithm>

#include "engine/core/prefab_registry.h"
#include "engine/core/time.h"
#include "engine/data/design_checks.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/stars/stars_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"

namespace Halcyon::Abilities {

void ShootingStartAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(damage, 0.1f, path + ".damage");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
    check.AtLeast(projectilesCount, 1, path + ".projectilesCount");
    check.Above(radius, 0, path + ".radius");
}

void ShootingStarsAbilityBehavior::Awake() {
    if (!starTemplate) starTemplate = Catalogues::Get().templates.Get(kShootingStarTemplate);
    orbit.MakePool("Shooting Star Ability Projectile", starTemplate);
}

void ShootingStarsAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // The old cycle is stopped before its stars are cleared, so that just one cycle uses the
    // orbit.
    StopCoroutine(abilityCoroutine);
    orbit.ClearStars();
    abilityCoroutine = StartCoroutine(Cycle());
}

engine::Coroutine ShootingStarsAbilityBehavior::Cycle() {
    for (;;) {
        const ShootingStartAbilityLevel& level = AbilityLevel();
        // Level and factors are read anew each round, so a changed factor counts from the next
        // round on.
        float lifetime = level.projectileLifetime * PlayerMultipliers::Duration();
        float cooldown = level.abilityCooldown * PlayerMultipliers::Cooldown();
        orbit.TakeStars(level.projectilesCount, level.damage, DamageSourceId());
        orbit.Swell(0, 1);
        // Ends early by the swell time, which leaves the shrinking inside the lifetime.
        co_await engine::WaitSeconds(lifetime - StarOrbit::kSwellSeconds);
        orbit.HideAll();
        orbit.Swell(1, 0);
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(SHOOTING_STARS_LAUNCH_HASH);
        // A cooldown of 8 and a lifetime of 5 pause for 3 seconds; when the lifetime reaches the
        // cooldown, kLeastPause keeps the wait from falling to zero or below.
        co_await engine::WaitSeconds(std::max(cooldown - lifetime, kLeastPause));
        orbit.Forget();
    }
}

void ShootingStarsAbilityBehavior::LateUpdate() {
    // Until the ability has its data there is no level to read.
    if (!Data()) return;
    orbit.Orbit(transform(), AbilityLevel().angularSpeed, AbilityLevel().radius, engine::Time::deltaTime());
}

void ShootingStarsAbilityBehavior::Clear() {
    StopCoroutine(abilityCoroutine);
    orbit.Clear();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

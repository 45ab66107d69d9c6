/*
 * Keeps a permanent ring of stars round the player. Awake makes the pool, SetAbilityLevel fills
 * the ring and starts its swell, and LateUpdate turns it; no timer is involved, so a set stays
 * until the next level change or Clear.
 */
#include "game/abilities/stars/void_star_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/time.h"
#include "engine/data/design_checks.h"
#include "game/abilities/stars/stars_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"

namespace Halcyon::Abilities {

// angularSpeed has no bound here, as its sign picks the direction of turn.
void VoidStartAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(damage, 0.1f, path + ".damage");
    check.AtLeast(projectilesCount, 1, path + ".projectilesCount");
    check.Above(radius, 0, path + ".radius");
}

void VoidStarAbilityBehavior::Awake() {
    // A template assigned beforehand is kept.
    if (!starTemplate) starTemplate = Catalogues::Get().templates.Get(kVoidStarTemplate);
    orbit.MakePool("Void Star Ability Projectile", starTemplate);
}

void VoidStarAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    AbilityBehavior::Init(data, levelId);
    // Played here and not in SetAbilityLevel, so later level changes do not repeat it.
    if (Data() && Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(VOID_STARS_LAUNCH_HASH);
}

void VoidStarAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // TakeStars appends, so without this a step from 2 stars to 3 would leave 5 in the ring.
    orbit.ClearStars();
    orbit.TakeStars(AbilityLevel().projectilesCount, AbilityLevel().damage, DamageSourceId());
    orbit.Swell(0, 1);
}

void VoidStarAbilityBehavior::LateUpdate() {
    // Without data there is no level to read.
    if (!Data()) return;
    orbit.Orbit(transform(), AbilityLevel().angularSpeed, AbilityLevel().radius, engine::Time::deltaTime());
}

void VoidStarAbilityBehavior::Clear() {
    orbit.Clear();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

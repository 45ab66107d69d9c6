/*
 * Drives the amulet through one long-running coroutine. Awake prepares the effect pool, Init
 * starts the series on it, and the series calls Strike for each target it picks. Clear undoes this
 * in the opposite order. The level is reached through a callback, so the coroutine keeps no copy
 * of it.
 */
#include "game/abilities/lightning/lightning_amulet_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/lightning/lightning_templates.h"
#include "game/abilities/projectiles/area_damage.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void LightningAmuletAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(damage, 0.1f, path + ".damage");
    check.AtLeast(additionalDamage, 0.1f, path + ".additionalDamage");
    check.AtLeast(additionalDamageRadius, 0.01f, path + ".additionalDamageRadius");
    check.AtLeast(lightningsCount, 1, path + ".lightningsCount");
    // Strictly above zero, unlike the gap below: with a gap of 0 the cooldown alone spaces one
    // series from the next.
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.AtLeast(durationBetweenHits, 0, path + ".durationBetweenHits");
}

void LightningAmuletAbilityBehavior::Awake() {
    // A template assigned beforehand is kept; the catalogue only fills an empty one.
    if (!lightningTemplate) lightningTemplate = Catalogues::Get().templates.Get(kLightningStrikeTemplate);
    lightningPool.MakePool("Lightning ability particle", lightningTemplate);
}

void LightningAmuletAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    AbilityBehavior::Init(data, levelId);
    // Without level data no series starts, since the timing callback reads the level at once.
    if (!Data()) return;
    abilityCoroutine = StartCoroutine(StrikeSeries(
        [this] {
            const LightningAmuletAbilityLevel& l = AbilityLevel();
            return StrikeTiming{l.lightningsCount, l.durationBetweenHits, l.abilityCooldown};
        },
        lightningPool, [this](Enemy::EnemyBehavior& target) { Strike(target); }));
}

void LightningAmuletAbilityBehavior::Strike(Enemy::EnemyBehavior& target) {
    const LightningAmuletAbilityLevel& level = AbilityLevel();
    PlayerBehavior* player = PlayerBehavior::Player();
    // Read before the damage, so the splash stays centred where the target stood even if the hit
    // kills it.
    engine::Vector2 at = target.Position();
    target.TakeDamage((player ? player->Damage() : 0) * level.damage, DamageSourceId());
    // The target is passed along so that the splash leaves it out; it has already taken the main
    // hit.
    DamageEnemiesInRadius(at, level.additionalDamageRadius, level.additionalDamage, DamageSourceId(), &target);
    ++strikes_;
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(LIGHTNING_AMULET_HASH);
}

void LightningAmuletAbilityBehavior::Clear() {
    // The series stops first, so it cannot resume and ask for effects while the pool is being torn
    // down.
    StopCoroutine(abilityCoroutine);
    lightningPool.Clear();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

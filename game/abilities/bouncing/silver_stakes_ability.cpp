/*
 * Keeps the level's number of stakes in play through a ShardVolley. Awake builds the pool, each
 * level change re-arms the listed stakes and launches the shortfall, and Clear takes them off the
 * field before the pool goes. No timer runs here: stakes are launched from SetAbilityLevel alone,
 * so Awake has to run before it.
 */
#include "game/abilities/bouncing/silver_stakes_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/bouncing/bouncing_templates.h"
#include "game/abilities/bouncing/ice_shard_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

void SilverStakesAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(projectileSpeed, 0, path + ".projectileSpeed");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
    check.AtLeast(projectilesCount, 1, path + ".projectilesCount");
}

void SilverStakesAbilityBehavior::Awake() {
    // A template set beforehand is kept; the catalogue is the fallback.
    if (!silverShardTemplate) silverShardTemplate = Catalogues::Get().templates.Get(kSilverStakeTemplate);
    stakes_.CreatePool(silverShardTemplate, kPoolSize);
}

void SilverStakesAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    const SilverStakesAbilityLevel& level = AbilityLevel();
    for (const engine::Ref<IceShardProjectileBehavior>& s : stakes_.projectiles())
        if (IceShardProjectileBehavior* stake = s.get()) stake->SetData(level.projectileSize, level.damage, level.projectileSpeed);
    // With 3 stakes listed and a level of 5, two are launched. If a level asks for fewer, the
    // difference is negative, the loop does not run and the extra stakes stay in play.
    int missing = level.projectilesCount - int(stakes_.projectiles().size());
    for (int i = 0; i < missing; ++i) stakes_.Launch(level.projectileSize, level.damage, level.projectileSpeed, DamageSourceId());
    // One sound for the whole batch, and none when stakes were merely re-armed.
    if (missing > 0 && Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(SILVER_STAKES_LAUNCH_HASH);
}

void SilverStakesAbilityBehavior::Disable() { stakes_.RemoveAll(); }

void SilverStakesAbilityBehavior::Clear() {
    Disable();
    stakes_.DestroyPool();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

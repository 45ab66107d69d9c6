/*
 * Launches volleys of shards in a loop and takes each one back when its own timer runs out. The
 * shards belong to one shared pool, while volleys_ records which of them left together, so that
 * Expire can recall just those. A level change goes through Disable, which empties every volley
 * before the loop starts afresh.
 */
#include "game/abilities/bouncing/ice_shard_ability.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/bouncing/bouncing_templates.h"
#include "game/abilities/bouncing/ice_shard_projectile_behavior.h"
#include "game/abilities/player_multipliers.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

void IceShardAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(projectileSpeed, 0, path + ".projectileSpeed");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
    check.AtLeast(projectilesCount, 1, path + ".projectilesCount");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
}

void IceShardAbilityBehavior::Awake() {
    if (!iceShardTemplate) iceShardTemplate = Catalogues::Get().templates.Get(kIceShardTemplate);
    shards_.CreatePool(iceShardTemplate, kPoolSize);
    volleys_.reserve(4);
}

void IceShardAbilityBehavior::SetAbilityLevel(int levelId) {
    // The base call comes first, as the new loop reads AbilityLevel() for its first volley.
    AbilityBehavior::SetAbilityLevel(levelId);
    if (abilityCoroutine) Disable();
    abilityCoroutine = StartCoroutine(VolleyLoop());
}

engine::Coroutine IceShardAbilityBehavior::VolleyLoop() {
    for (;;) {
        LaunchVolley();
        // Worked out anew after each volley, so a changed cooldown factor counts from the next
        // wait: 2 seconds at factor 0.9 waits 1.8.
        co_await engine::WaitSeconds(AbilityLevel().abilityCooldown * PlayerMultipliers::Cooldown());
    }
}

void IceShardAbilityBehavior::LaunchVolley() {
    // Takes the first slot with no shards and no running timer. With a lifetime of 5 and a wait of
    // 2, launches at 0, 2 and 4 fill slots 0 to 2, and the one at 6 reuses slot 0, which expired
    // at 5.
    size_t slot = 0;
    while (slot < volleys_.size() && (!volleys_[slot].shards.empty() || volleys_[slot].projectileCoroutine.IsActive())) ++slot;
    if (slot == volleys_.size()) volleys_.emplace_back();
    Volley& volley = volleys_[slot];
    const IceShardAbilityLevel& level = AbilityLevel();
    for (int i = 0; i < level.projectilesCount; ++i)
        if (IceShardProjectileBehavior* shard = shards_.Launch(level.projectileSize, level.damage, level.projectileSpeed, DamageSourceId()))
            volley.shards.push_back(shard);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(ICE_SHARD_LAUNCH_HASH);
    // The timer keeps the slot's index, not a reference, because volleys_ may move its elements
    // when it grows.
    volley.projectileCoroutine =
        Easing::EasingManager::DoAfter(level.projectileLifetime * PlayerMultipliers::Duration(), [this, slot] { Expire(slot); });
    ++volleysLaunched_;
}

void IceShardAbilityBehavior::Expire(size_t slot) {
    Volley& volley = volleys_[slot];
    for (engine::Ref<IceShardProjectileBehavior>& s : volley.shards)
        if (IceShardProjectileBehavior* shard = s.get()) shards_.Remove(*shard);
    // Emptying the list is what lets LaunchVolley take this slot again.
    volley.shards.clear();
}

void IceShardAbilityBehavior::Disable() {
    // The slots themselves stay, emptied and with their timers stopped, ready for the next
    // launches.
    for (Volley& volley : volleys_) {
        Easing::EasingExtensions::StopIfExists(volley.projectileCoroutine);
        volley.shards.clear();
    }
    shards_.RemoveAll();
    StopCoroutine(abilityCoroutine);
}

void IceShardAbilityBehavior::Clear() {
    // Timers and loop must stop before the pool goes, since both still use its shards.
    Disable();
    shards_.DestroyPool();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

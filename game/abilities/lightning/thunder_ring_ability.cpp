/*
 * Runs the thunder ring: the coroutine made by StrikeSeries calls Strike for each target, which
 * damages it and shoots a ring of pooled balls from its position. Awake has to come before Init,
 * because the series draws on the pool made there, and Clear stops the series before it tears the
 * pools down.
 */
#include "game/abilities/lightning/thunder_ring_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/lightning/lightning_templates.h"
#include "game/abilities/projectiles/shot_ring.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

// The cooldown must be strictly above 0, while the time between hits may be exactly 0.
void ThunderRingAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(damage, 0.1f, path + ".damage");
    check.AtLeast(ballDamage, 0.1f, path + ".ballDamage");
    check.AtLeast(lightningsCount, 1, path + ".lightningsCount");
    check.AtLeast(ballLightningCount, 1, path + ".ballLightningCount");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.AtLeast(durationBetweenHits, 0, path + ".durationBetweenHits");
}

// Defaulted here because the header only forward-declares the projectile type, and unique_ptr
// needs the complete pool type to delete it.
ThunderRingAbilityBehavior::ThunderRingAbilityBehavior() = default;
ThunderRingAbilityBehavior::~ThunderRingAbilityBehavior() = default;

void ThunderRingAbilityBehavior::Awake() {
    const engine::PrefabRegistry& templates = Catalogues::Get().templates;
    // A template assigned beforehand is kept.
    if (!lightningTemplate) lightningTemplate = templates.Get(kThunderStrikeTemplate);
    if (!ballLightningTemplate) ballLightningTemplate = templates.Get(kBallLightningTemplate);
    lightningPool.MakePool("Ball Lightning ability particle", lightningTemplate);
    ballLightningPool = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>(
        "Ball Lightning Secondary Projectile", ballLightningTemplate, kPoolSize);
}

void ThunderRingAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    AbilityBehavior::Init(data, levelId);
    if (!Data()) return;
    abilityCoroutine = StartCoroutine(StrikeSeries(
        [this] {
            // Read on every call, so an upgrade changes the timing without restarting the
            // coroutine.
            const ThunderRingAbilityLevel& l = AbilityLevel();
            return StrikeTiming{l.lightningsCount, l.durationBetweenHits, l.abilityCooldown};
        },
        lightningPool, [this](Enemy::EnemyBehavior& target) { Strike(target); }));
}

void ThunderRingAbilityBehavior::Strike(Enemy::EnemyBehavior& target) {
    const ThunderRingAbilityLevel& level = AbilityLevel();
    PlayerBehavior* player = PlayerBehavior::Player();
    // Copied before the damage, so the ring starts where the enemy was struck even if the hit
    // kills it.
    engine::Vector2 at = target.Position();
    // Without a player the damage is 0.
    target.TakeDamage((player ? player->Damage() : 0) * level.damage, DamageSourceId());
    if (ballLightningPool) ShootRing(*ballLightningPool, at, level.ballLightningCount, level.ballDamage, DamageSourceId());
    ++strikes_;
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(THUNDER_RING_STRIKE_HASH);
}

void ThunderRingAbilityBehavior::Clear() {
    StopCoroutine(abilityCoroutine);
    lightningPool.Clear();
    if (ballLightningPool) ballLightningPool->Destroy();
    // Leaves the pointer null, so a repeated Clear skips Destroy.
    ballLightningPool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

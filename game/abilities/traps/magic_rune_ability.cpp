/*
 * Connects the magic rune's level data to the shared laying loop. Awake creates the mine pool, and
 * Init starts LayingLoop with two callbacks: one reports the current level's batch and sizes the
 * pool for it, the other takes a mine from the pool, places it and arms it. Awake has to run
 * before the loop lays anything, since without a pool the callback lays nothing.
 */
#include "game/abilities/traps/magic_rune_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/traps/magic_rune_mine_behavior.h"
#include "game/abilities/traps/mine_laying.h"
#include "game/abilities/traps/traps_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

// The lower bounds keep later divisions sound: the cooldown divides in MinesAtOnce, and mineSize
// is part of the scale that Arm divides the trigger radius by.
void MagicRuneAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(minesCount, 1, path + ".minesCount");
    check.AtLeast(abilityCooldown, 0.01f, path + ".abilityCooldown");
    check.AtLeast(mineSpawnRadius, 0, path + ".mineSpawnRadius");
    check.AtLeast(mineLifetime, 0.01f, path + ".mineLifetime");
    check.AtLeast(damage, 0.01f, path + ".damage");
    check.AtLeast(mineSize, 0.1f, path + ".mineSize");
    check.AtLeast(mineTriggerRadius, 0.1f, path + ".mineTriggerRadius");
    check.AtLeast(mineDamageRadius, 0.1f, path + ".mineDamageRadius");
}

MagicRuneAbilityBehavior::MagicRuneAbilityBehavior() = default;
MagicRuneAbilityBehavior::~MagicRuneAbilityBehavior() = default;

void MagicRuneAbilityBehavior::Awake() {
    // A template assigned before Awake is kept; the catalogue is the fallback.
    if (!runeMineTemplate) runeMineTemplate = Catalogues::Get().templates.Get(kRuneMineTemplate);
    minePool = std::make_unique<Pool::PoolComponent<MagicRuneMineBehavior>>("Magic Rune Ability", runeMineTemplate, kPoolSize);
}

void MagicRuneAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    AbilityBehavior::Init(data, levelId);
    if (!Data()) return;
    layingCoroutine = StartCoroutine(LayingLoop(
        [this] {
            // Read afresh on every call, so a level change reaches the running loop without
            // restarting it. The loop calls this several times a batch, so the Reserve below
            // repeats with the same figure and must stay cheap.
            const MagicRuneAbilityLevel& l = AbilityLevel();
            LayingRound round{l.minesCount, l.abilityCooldown, l.mineSpawnRadius};
            // Sized for the level's peak before laying, not grown as old mines outlast new batches.
            if (minePool) minePool->Reserve(MinesAtOnce(round, l.mineLifetime));
            return round;
        },
        [this](engine::Vector2 at) {
            MagicRuneMineBehavior* mine = minePool ? minePool->GetEntity() : nullptr;
            if (!mine) return;
            mine->transform().SetPosition({at.x, at.y, 0});
            // Set before SetData, which starts the timers that lead to an explosion using this
            // source.
            mine->damageSource = DamageSourceId();
            mine->SetData(AbilityLevel());
            ++laid_;
        },
        MAGIC_RUNE_SETUP_HASH));
}

void MagicRuneAbilityBehavior::OnDestroy() {
    if (minePool) minePool->Destroy();
}

}  // namespace Halcyon::Abilities

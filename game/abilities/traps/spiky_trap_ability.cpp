/*
 * Keeps two pools, one of mines and one of spikes, and runs the loop that lays the mines. Awake
 * makes the pools, Init starts the loop, and the loop calls back twice: once per batch to read the
 * level, once per mine to place and arm it. Each mine is handed the spike pool, from which its
 * explosion shoots.
 */
#include "game/abilities/traps/spiky_trap_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/traps/mine_laying.h"
#include "game/abilities/traps/spiky_trap_behavior.h"
#include "game/abilities/traps/traps_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
// Starting size of both pools; the mine pool is then reserved up to the level's peak before each
// batch.
constexpr int kPoolSize = 6;
}

void SpikyTrapAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(minesCount, 1, path + ".minesCount");
    check.AtLeast(spikesCount, 1, path + ".spikesCount");
    check.AtLeast(abilityCooldown, 0.01f, path + ".abilityCooldown");
    // Zero is allowed here: every drawn offset is then zero, and the mines fall at the player's
    // centre.
    check.AtLeast(mineSpawnRadius, 0, path + ".mineSpawnRadius");
    check.AtLeast(mineLifetime, 0.01f, path + ".mineLifetime");
    check.AtLeast(damage, 0.01f, path + ".damage");
    check.AtLeast(spikeDamage, 0.01f, path + ".spikeDamage");
    check.AtLeast(mineSize, 0.1f, path + ".mineSize");
    check.AtLeast(mineTriggerRadius, 0.1f, path + ".mineTriggerRadius");
    check.AtLeast(mineDamageRadius, 0.1f, path + ".mineDamageRadius");
}

// Defined here because the header only declares the pool type, and the unique_ptr members need it
// complete to delete it.
SpikyTrapAbilityBehavior::SpikyTrapAbilityBehavior() = default;
SpikyTrapAbilityBehavior::~SpikyTrapAbilityBehavior() = default;

void SpikyTrapAbilityBehavior::Awake() {
    const engine::PrefabRegistry& templates = Catalogues::Get().templates;
    // A template set beforehand is kept; only an empty one is looked up by name.
    if (!spikyTrapTemplate) spikyTrapTemplate = templates.Get(kSpikyTrapTemplate);
    if (!spikeBehavior) spikeBehavior = templates.Get(kTrapSpikeTemplate);
    trapPool = std::make_unique<Pool::PoolComponent<SpikyTrapBehavior>>("Spiky Trap Mine", spikyTrapTemplate, kPoolSize);
    spikePool = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>("Spiky Trap Mine Spike", spikeBehavior, kPoolSize);
}

void SpikyTrapAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    AbilityBehavior::Init(data, levelId);
    // Without data there is no level to read, so no loop is started.
    if (!Data()) return;
    layingCoroutine = StartCoroutine(LayingLoop(
        [this] {
            // Read again for each batch, so a new level takes hold with the next one, without
            // restarting the loop.
            const SpikyTrapAbilityLevel& l = AbilityLevel();
            LayingRound round{l.minesCount, l.abilityCooldown, l.mineSpawnRadius};
            // Sized for the level's peak before laying, not grown as old mines outlast new batches.
            if (trapPool) trapPool->Reserve(MinesAtOnce(round, l.mineLifetime));
            return round;
        },
        [this](engine::Vector2 at) {
            SpikyTrapBehavior* mine = trapPool ? trapPool->GetEntity() : nullptr;
            // With no mine to be had, or no spike pool to give it, the point is skipped and not
            // counted.
            if (!mine || !spikePool) return;
            // Place and damage source come before SetData, which arms the mine: a reused one must
            // not go live with those of its last use.
            mine->transform().SetPosition({at.x, at.y, 0});
            mine->damageSource = DamageSourceId();
            mine->SetData(AbilityLevel(), *spikePool);
            ++laid_;
        },
        SPIKY_TRAP_SET_UP_HASH));
}

// The mines first: one bursting while its spikes' pool goes would shoot from a pool no more.
void SpikyTrapAbilityBehavior::OnDestroy() {
    if (trapPool) trapPool->Destroy();
    if (spikePool) spikePool->Destroy();
}

}  // namespace Halcyon::Abilities

/*
 * Runs the slash attack and sends a wave after each slash taken from the pool. The slash loop
 * calls LaunchWave with the slash's origin and aim; LaunchWave takes a wave from a second pool and
 * lists it until Forget or Disable drops it. Awake makes both pools, without which a level's loop
 * would show nothing. SetAbilityLevel and Clear both go through Disable, so the old loop and what
 * it put on the field end first.
 */
#include "game/abilities/weapons/sacred_blade_ability.h"

#include <algorithm>

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/weapons/weapon_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
// Starting sizes of the two pools, and also the capacity reserved for their lists.
constexpr int kSlashPoolSize = 6, kWavePoolSize = 12;
}

void SacredBladeAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    SlashWeaponLevel::Validate(check, path);
    check.AtLeast(waveDamage, 0, path + ".waveDamage");
}

SacredBladeAbilityBehavior::SacredBladeAbilityBehavior() = default;
SacredBladeAbilityBehavior::~SacredBladeAbilityBehavior() = default;

void SacredBladeAbilityBehavior::Awake() {
    const engine::PrefabRegistry& templates = Catalogues::Get().templates;
    if (!slashTemplate) slashTemplate = templates.Get(kSacredBladeSlashTemplate);
    if (!waveTemplate) waveTemplate = templates.Get(kSacredBladeWaveTemplate);
    slashes_.CreatePool(slashTemplate, kSlashPoolSize);
    wavePool_ = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>("Blade Wave", waveTemplate, kWavePoolSize);
    waves_.reserve(kWavePoolSize);
}

void SacredBladeAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // The old loop is stopped while abilityCoroutine still holds its handle, and the damage source
    // is set before the new loop starts because its first slash already copies it.
    Disable();
    slashes_.damageSource = DamageSourceId();
    abilityCoroutine = StartCoroutine(
        slashes_.FiringLoop(AbilityLevel(), [this](engine::Vector2 from, engine::Vector2 aim) { LaunchWave(from, aim); }));
}

void SacredBladeAbilityBehavior::LaunchWave(engine::Vector2 from, engine::Vector2 aim) {
    SimplePlayerProjectileBehavior* wave = wavePool_ ? wavePool_->GetEntity() : nullptr;
    if (!wave) return;
    Forget(*wave);  // handed out again after it left the view unlisted
    wave->KickBack = false;
    wave->DamageMultiplier = AbilityLevel().waveDamage;
    wave->damageSource = DamageSourceId();
    wave->Init(from, aim);
    // Only x grows while y stays at 1; SineOut widens fast at first, reaching about 0.71 of the
    // width halfway through.
    wave->ScaleRotatingPart({0, 1, 0}, {1, 1, 0}).SetEasing(Easing::EasingType::SineOut);
    waves_.push_back({wave, wave->onFinished.Subscribe([this](SimplePlayerProjectileBehavior& w) { Forget(w); })});
}

void SacredBladeAbilityBehavior::Forget(const SimplePlayerProjectileBehavior& wave) {
    std::erase_if(waves_, [&](const Flight& f) { return f.wave.get() == &wave; });
}

void SacredBladeAbilityBehavior::Disable() {
    slashes_.Disable();
    for (Flight& f : waves_)
        if (SimplePlayerProjectileBehavior* wave = f.wave.get()) wave->Clear();
    waves_.clear();
    StopCoroutine(abilityCoroutine);
}

void SacredBladeAbilityBehavior::Clear() {
    // The loop stops before the pools it draws from are destroyed.
    Disable();
    slashes_.DestroyPool();
    if (wavePool_) wavePool_->Destroy();
    wavePool_.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities

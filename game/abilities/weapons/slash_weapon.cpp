/*
 * Shows slashes from a pool in timed bursts and lists them while they show. FiringLoop paces the
 * bursts and calls Slash, which places and sets up a slash, lists it, then runs the caller's
 * callback and plays the sound. An entry leaves the list when its slash raises onFinished, or with
 * all the others in Disable. The loop itself is stopped by whoever started it.
 */
#include "game/abilities/weapons/slash_weapon.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/weapons/sword_slash_behavior.h"
#include "game/abilities/weapons/weapon_aim.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {

void SlashWeaponLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.AtLeast(slashesCount, 1, path + ".slashesCount");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(slashSize, 0, path + ".slashSize");
    check.AtLeast(timeBetweenSlashes, 0, path + ".timeBetweenSlashes");
}

SlashWeapon::SlashWeapon(std::string poolName, int32_t attackSoundHash)
    : poolName_(std::move(poolName)), attackSoundHash_(attackSoundHash) {}
SlashWeapon::~SlashWeapon() = default;

void SlashWeapon::CreatePool(const engine::Prefab& slashTemplate, int startingSize) {
    pool_ = std::make_unique<Pool::PoolComponent<SwordSlashBehavior>>(poolName_, slashTemplate, startingSize);
    slashes_.reserve(size_t(startingSize));
}

void SlashWeapon::DestroyPool() {
    slashes_.clear();
    if (pool_) pool_->Destroy();
    pool_.reset();
}

// afterSlash is taken by value so that the coroutine owns it across waits; level is only
// referenced and must outlive the loop.
engine::Coroutine SlashWeapon::FiringLoop(const SlashWeaponLevel& level, AfterSlash afterSlash) {
    for (;;) {
        for (int i = 0; i < level.slashesCount; ++i) {
            Slash(level, afterSlash);
            co_await engine::WaitSeconds(level.timeBetweenSlashes * PlayerMultipliers::Cooldown());
        }
        float m = PlayerMultipliers::Cooldown();
        // The pause above also follows the last slash, so slashesCount pauses are subtracted, not
        // one fewer. Five slashes 0.5 s apart with a cooldown of 2 s and a multiplier of 1 give 2
        // - 2.5 = -0.5: the burst outlasts its cooldown and the next begins after about 2.5 s.
        co_await engine::WaitSeconds(level.abilityCooldown * m - level.timeBetweenSlashes * m * float(level.slashesCount));
    }
}

void SlashWeapon::Slash(const SlashWeaponLevel& level, const AfterSlash& afterSlash) {
    SwordSlashBehavior* slash = pool_ ? pool_->GetEntity() : nullptr;
    if (!slash) return;
    engine::Vector2 from = PlayerBehavior::CenterPosition(), aim = WeaponAim(from);
    slash->transform().SetPosition({from.x, from.y, 0});
    slash->transform().SetRotation(AimDegrees(aim));
    slash->KickBack = false;
    slash->DamageMultiplier = level.damage;
    slash->damageSource = damageSource;
    slash->Size = level.slashSize;
    // The count runs on across bursts and restarts, so the sides keep alternating: with three
    // slashes a burst, the second burst starts mirrored.
    slash->Mirrored = slashesMade_ % 2 == 1;
    // Init reads Size and Mirrored and clears the trail, so it comes after them and after the move
    // to the player.
    slash->Init();
    slashes_.push_back({slash, slash->onFinished.Subscribe([this](SwordSlashBehavior& s) {
                            std::erase_if(slashes_, [&](const Showing& shown) { return shown.slash.get() == &s; });
                        })});
    ++slashesMade_;
    if (afterSlash) afterSlash(from, aim);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(attackSoundHash_);
}

void SlashWeapon::Disable() {
    // The slash's Disable raises no onFinished, so the handler cannot erase from the list during
    // this walk.
    for (Showing& shown : slashes_)
        if (SwordSlashBehavior* slash = shown.slash.get()) slash->Disable();
    slashes_.clear();
}

}  // namespace Halcyon::Abilities

/*
 * Runs the player's avatar from frame to frame and from hit to hit. Awake picks the character,
 * seeds the health bar and only then derives the run's stats, because the Recalculate operations
 * read the character's data. Update first repeats the contact hits of the enemies that the trigger
 * callbacks put in enemiesInside, then turns input into a step checked against the field. Shots,
 * first contacts and repeated contacts all go through TakeDamage, which passes a lethal hit on to
 * Die. A health bar at zero is the dead state that both Update and TakeDamage test, so there is no
 * separate flag to keep in step with it.
 */
#include "game/world/player_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/enemies/enemy_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/vibration/vibration_manager.h"
#include "game/world/character_behavior.h"
#include "game/world/character_data.h"
#include "game/world/characters_save.h"
#include "game/world/healthbar_behavior.h"
#include "game/world/joystick_behavior.h"
#include "game/world/stage_field_manager.h"
#include "game/upgrades/upgrades_manager.h"

namespace Halcyon {

engine::Ref<PlayerBehavior> PlayerBehavior::instance;

namespace {
// Die and Revive both put the character at this order; it goes back to 0 when the revive's freeze
// ends.
constexpr int kOverlaySortingOrder = 102;
constexpr float kOverlayFade = 0.3f;
constexpr float kDiedEventDelay = 0.5f;
constexpr float kReviveFreeze = 1;
constexpr float kReviveInvincibility = 3;
constexpr float kLightVibrationSpacing = 0.05f;

void PlaySound(int32_t hash) {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(hash);
}

std::shared_ptr<CharactersSave> LoadCharactersSave() {
    if (Save::SaveManager::instance) return Save::SaveManager::instance->GetSave(Save::Keys::Characters);
    return std::make_shared<CharactersSave>();  // a scene opened without the services: a new player's record
}

float Axis(engine::KeyCode positive, engine::KeyCode positiveLetter, engine::KeyCode negative,
           engine::KeyCode negativeLetter) {
    using engine::Input::GetKey;
    // Opposite keys cancel to 0, and holding an arrow together with its letter still counts as 1,
    // so the result is -1, 0 or 1.
    return float(GetKey(positive) || GetKey(positiveLetter)) - float(GetKey(negative) || GetKey(negativeLetter));
}
}  // namespace

// Falls back to the player's own transform when no centre point is authored; the result is null
// only while no player is registered.
engine::Transform* PlayerBehavior::CenterTransform() {
    if (!instance) return nullptr;
    return instance->centerPoint ? instance->centerPoint.get() : &instance->transform();
}

// Gives (0, 0) when there is no player, which a caller cannot tell from a player standing at the
// origin.
engine::Vector2 PlayerBehavior::CenterPosition() {
    engine::Transform* centre = CenterTransform();
    return centre ? engine::Vector2(centre->position()) : engine::Vector2{};
}

void PlayerBehavior::Awake() {
    body_ = GetComponent<engine::Rigidbody2D>();
    charactersSave = LoadCharactersSave();
    characterId_ = charactersSave->SelectedCharacterId();
    if (!charactersDatabase || charactersDatabase->CharactersCount() == 0) {
        engine::Log::Error("The player has no character catalogue");
        return;
    }
    // The id was copied before this call, so it has to be read again when the save reports that it
    // changed the selection.
    if (charactersSave->KeepSelectionInRange(charactersDatabase->CharactersCount()))
        characterId_ = charactersSave->SelectedCharacterId();
    // A pointer to the catalogue's record, not a copy: the record has to outlive the player.
    // BuildCharacter and the Recalculate calls below depend on it being set.
    data_ = &charactersDatabase->GetCharacterData(characterId_);
    BuildCharacter();
    instance = this;

    // The bar must hold the base health before RecalculateMaxHP(1) runs, since that call scales HP
    // by new over old maximum. With a base of 100 and a health upgrade of 20, HP goes from 100 to
    // 100 * 120 / 100 = 120, so the run starts full.
    if (healthbar) {
        healthbar->MaxHP = healthbar->HP = data_->BaseHP();
        healthbar->Redraw();
        healthbar->SetAutoHideWhenMax(true);
        healthbar->SetAutoShowOnChanged(true);
    }
    RecalculateMagnetRadius(1);
    RecalculateMoveSpeed(1);
    RecalculateDamage(1);
    RecalculateMaxHP(1);
    // From here the plain multipliers are copied from their authored base, the same result as
    // calling their Recalculate operation with 1.
    xpMultiplier_ = xpMultiplier;
    cooldownMultiplier_ = cooldownMultiplier;
    RecalculateDamageReduction(0);
    projectileSpeedMultiplier_ = initialProjectileSpeedMultiplier;
    sizeMultiplier_ = initialSizeMultiplier;
    durationMultiplier_ = initialDurationMultiplier;
    goldMultiplier_ = initialGoldMultiplier;
    lookDirection_ = {1, 0};
    IsMovingAlowed = true;
}

// Without an authored visual character_ stays empty, which is why the code below tests it before
// each use. The local transform is reset so that the visual sits exactly on the player whatever
// the prefab had stored.
void PlayerBehavior::BuildCharacter() {
    if (!data_->visual) return;
    engine::GameObject& visual = data_->visual.Instantiate(&transform());
    visual.transform().SetLocalPosition({0, 0, 0});
    visual.transform().SetLocalRotation(0);
    visual.transform().SetLocalScale({1, 1, 1});
    character_ = visual.GetComponent<CharacterBehavior>();
}

void PlayerBehavior::OnDestroy() {
    // Cleared only while it still refers to this object, so destroying an old player does not
    // unregister one that has taken its place.
    if (instance.get() == this) instance = nullptr;
}

CharacterBehavior* PlayerBehavior::Character() const { return character_.get(); }
// A player without a health bar counts as alive although HP() gives 0; TakeDamage ignores hits in
// that case.
bool PlayerBehavior::IsAlive() const { return !healthbar || !healthbar->IsZero(); }
float PlayerBehavior::HP() const { return healthbar ? healthbar->HP : 0; }
float PlayerBehavior::MaxHP() const { return healthbar ? healthbar->MaxHP : 0; }

// --- stats -----------------------------------------------------------------------------------

void PlayerBehavior::RecalculateDamage(float damageMultiplier) {
    damage_ = (data_ ? data_->BaseDamage() : 1) * damageMultiplier;
    damage_ *= Upgrades::AcquiredUpgradeFactor(Upgrades::UpgradeType::Damage);
}

void PlayerBehavior::RecalculateMaxHP(float maxHPMultiplier) {
    if (!healthbar || !data_) return;
    // The upgrade is added before the multiplier, so abilities enlarge it too: (100 + 20) * 1.5 =
    // 180.
    float newMaxHP = (data_->BaseHP() + Upgrades::AcquiredUpgradeValue(Upgrades::UpgradeType::Health)) * maxHPMultiplier;
    float oldMaxHP = healthbar->MaxHP;
    healthbar->MaxHP = newMaxHP;
    // Keeps the filled share of the bar: 60 of 120 becomes 90 of 180. The test avoids dividing by
    // a maximum of 0.
    if (oldMaxHP > 0) healthbar->HP *= newMaxHP / oldMaxHP;
    healthbar->Redraw();
}

void PlayerBehavior::RecalculateDamageReduction(float damageReductionPercent) {
    // The two percentages add up before the armour factor multiplies the rest: 10 authored and 20
    // from abilities leave 0.7 of each hit.
    damageReductionMultiplier_ = (100 - float(initialDamageReductionPercent) - damageReductionPercent) / 100;
    damageReductionMultiplier_ *= Upgrades::AcquiredUpgradeFactor(Upgrades::UpgradeType::Armor);
}

// The character's own pace and reach are part of the base the abilities multiply.
void PlayerBehavior::RecalculateMoveSpeed(float moveSpeedMultiplier) {
    speed_ = speed * (data_ ? data_->MoveSpeedMultiplier() : 1) * moveSpeedMultiplier;
}

void PlayerBehavior::RecalculateMagnetRadius(float magnetRadiusMultiplier) {
    float radius = defaultMagnetRadius * (data_ ? data_->MagnetRadiusMultiplier() : 1) * magnetRadiusMultiplier;
    // Stored squared so that IsInsideMagnetRadius can compare without a square root; a radius of
    // 0.75 is kept as 0.5625, and doubling the radius makes it four times as large.
    magnetRadiusSqr_ = radius * radius;
}

void PlayerBehavior::RecalculateXPMuliplier(float multiplier) { xpMultiplier_ = xpMultiplier * multiplier; }
void PlayerBehavior::RecalculateCooldownMuliplier(float multiplier) { cooldownMultiplier_ = cooldownMultiplier * multiplier; }
void PlayerBehavior::RecalculateProjectileSpeedMultiplier(float multiplier) {
    projectileSpeedMultiplier_ = initialProjectileSpeedMultiplier * multiplier;
}
void PlayerBehavior::RecalculateSizeMultiplier(float multiplier) { sizeMultiplier_ = initialSizeMultiplier * multiplier; }
void PlayerBehavior::RecalculateDurationMultiplier(float multiplier) {
    durationMultiplier_ = initialDurationMultiplier * multiplier;
}
void PlayerBehavior::RecalculateGoldMultiplier(float multiplier) { goldMultiplier_ = initialGoldMultiplier * multiplier; }

// --- walking ---------------------------------------------------------------------------------

engine::Vector2 PlayerBehavior::InputDirection() const {
    using engine::KeyCode;
    engine::Vector2 input;
    if (joystick && joystick->Value().magnitude() > 0.01f) {
        input = joystick->Value();
    } else {
        input = {Axis(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A),
                 Axis(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S)};
        if (input.sqrMagnitude() == 0) input = engine::Input::gamepadStick();
    }
    // Scaling to length 1 keeps diagonals from being faster: keys giving (1, 1) become about
    // (0.71, 0.71). The tiny threshold avoids dividing by a zero length.
    return input.magnitude() > 0.00001f ? input.normalized() : engine::Vector2{};
}

void PlayerBehavior::Update() {
    if (!IsAlive()) return;
    // Comes before the movement test, so enemies in contact keep their timing while the player is
    // held still.
    DamageFromEnemiesInside();
    if (!IsMovingAlowed) return;
    engine::Vector2 direction = InputDirection();
    float length = direction.magnitude();
    // Called with 0 as well, before the early return, so that the character is told when walking
    // stops.
    if (character_) character_->SetSpeed(length);
    if (length < 0.5f) return;  // the direction is either of length 1 or none
    Move(direction);
}

// The target is reused only if no physics step has passed and the transform is still where it was
// when the walk was issued; if something else moved the player, the pending walk is dropped. At
// speed 2 with two frames of 0.01 s, the first asks for x + 0.02 and the second for x + 0.04.
engine::Vector2 PlayerBehavior::WalkStart() const {
    engine::Vector2 placed = transform().position();
    bool walkPending = walkIssuedAt_ == engine::Time::fixedTime() && placed == placedAt_;
    return walkPending ? walkTarget_ : placed;
}

void PlayerBehavior::Move(engine::Vector2 direction) {
    float step = speed_ * engine::Time::deltaTime();
    engine::Vector2 position = WalkStart();
    engine::Vector2 candidate = position + engine::Vector2{direction.x * step, 0};
    if (CanStandAt(candidate)) position = candidate;
    // Built on the x result, so when both axes pass, the combined point itself has been checked,
    // not just its two halves.
    candidate = position + engine::Vector2{0, direction.y * step};
    if (CanStandAt(candidate)) position = candidate;
    if (body_) {
        body_->MovePosition(position);
        // These three values are what WalkStart compares on the next frame and must be recorded
        // together with the MovePosition request.
        walkTarget_ = position;
        placedAt_ = transform().position();
        walkIssuedAt_ = engine::Time::fixedTime();
    } else {
        transform().SetPosition({position.x, position.y, transform().position().z});
    }
    if (character_) character_->SetLocalScale({direction.x > 0 ? 1.0f : -1.0f, 1, 1});
    lookDirection_ = direction;
}

// Without a field (a scene that has none) every point can be stood on.
bool PlayerBehavior::CanStandAt(engine::Vector2 position) const {
    StageFieldManager* field = StageController::FieldManager();
    return !field || field->ValidatePosition(position, fenceOffset, true);
}

// --- health and life -------------------------------------------------------------------------

void PlayerBehavior::TakeDamage(float damage) {
    // The test for being alive also keeps Die from running again on hits that arrive after the
    // lethal one.
    if (invincible || !IsAlive() || !healthbar) return;
    healthbar->Subtract(damageReductionMultiplier_ * damage);
    if (character_) character_->FlashHit();
    // A lethal hit leaves here, so Die's own sound and strong vibration replace the ordinary ones.
    if (healthbar->IsZero()) return Die();
    double now = engine::Time::time();
    // A negative stamp means no vibration yet. Hits within 0.05 s of the last vibration share it,
    // but each still plays its sound.
    if (lastTimeVibrated < 0 || now - lastTimeVibrated > kLightVibrationSpacing) {
        if (Vibration::VibrationManager::instance) Vibration::VibrationManager::instance->LightVibration();
        lastTimeVibrated = now;
    }
    PlaySound(RECEIVING_DAMAGE_HASH);
}

// The time stamp moves on even when the hit is ignored (during the revive's grace).
void PlayerBehavior::DamageFromEnemiesInside() {
    float now = float(engine::Time::time());
    for (size_t i = 0; i < enemiesInside.size(); ++i) {
        Enemy::EnemyBehavior* enemy = enemiesInside[i].enemy.get();
        // Skips entries whose enemy is gone. With an interval of 2, an enemy that touched at 10 s
        // hits again on the first frame after 12 s.
        if (!enemy || !(now - enemy->LastTimeDamagedPlayer > enemyInsideDamageInterval)) continue;
        enemy->LastTimeDamagedPlayer = now;
        TakeDamage(enemy->GetDamage());
    }
}

void PlayerBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* shot = other.GetComponent<Bossfight::SimpleEnemyProjectileBehavior>()) return TakeDamage(shot->Damage);
    auto* enemy = other.GetComponent<Enemy::EnemyBehavior>();
    if (!enemy || !enemy->IsAlive()) return;
    Forget(*enemy);  // an enter without its exit (the collider was switched off) is not doubled
    // Stamped on entry so that the next Update does not add a repeat to the hit dealt below.
    enemy->LastTimeDamagedPlayer = float(engine::Time::time());
    // The subscription is stored in the entry, so the two are removed together by Forget.
    enemiesInside.push_back({enemy, enemy->onEnemyDied.Subscribe([this](Enemy::EnemyBehavior& e) { Forget(e); })});
    TakeDamage(enemy->GetDamage());
}

void PlayerBehavior::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* enemy = other.GetComponent<Enemy::EnemyBehavior>()) Forget(*enemy);
}

// Also sweeps out entries whose enemy no longer exists, whichever enemy was asked for.
void PlayerBehavior::Forget(const Enemy::EnemyBehavior& enemy) {
    std::erase_if(enemiesInside, [&enemy](const EnemyInside& e) { return e.enemy.get() == &enemy || !e.enemy; });
}

void PlayerBehavior::Die() {
    if (character_) {
        character_->PlayDefeatAnimation();
        character_->SetSortingOrder(kOverlaySortingOrder);
    }
    engine::Vector3 here = transform().position();
    if (reviveBackgroundSpriteRenderer) {
        engine::Transform& backdrop = reviveBackgroundSpriteRenderer->transform();
        // Moves the backdrop under the player but keeps its own depth.
        backdrop.SetPosition({here.x, here.y, backdrop.position().z});
    }
    // With the default delays the backdrop is done at 0.3 s and the bottom overlay at 0.1 + 0.3 =
    // 0.4 s, both before onPlayerDied at 0.5 s.
    FadeOverlay(reviveBackgroundSpriteRenderer.get(), reviveBackgroundAlpha, reviveBackgroundSpawnDelay, false);
    FadeOverlay(reviveBottomSpriteRenderer.get(), reviveBottomAlpha, reviveBottomSpawnDelay, false);
    PlaySound(DEATH_HASH);
    // The delayed call may come after the player is destroyed, so it holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<PlayerBehavior> self(*this);
    Easing::EasingManager::DoAfter(kDiedEventDelay, [self] {
        if (self) self->onPlayerDied.Invoke();
    }, true);
    if (Vibration::VibrationManager::instance) Vibration::VibrationManager::instance->StrongVibration();
}

// The overlays fade on real time: they play on while the game is frozen behind the end screen.
void PlayerBehavior::FadeOverlay(engine::SpriteRenderer* overlay, float alpha, float delay, bool hideAfter) {
    if (!overlay) return;
    // A fade in needs its object active first, since an earlier fade out switched it off on
    // finishing.
    if (!hideAfter) overlay->gameObject().SetActive(true);
    engine::Ref<engine::SpriteRenderer> target(*overlay);
    Easing::EasingExtensions::DoAlpha(*overlay, alpha, kOverlayFade, delay)
        .SetUnscaledTime(true)
        .SetOnFinish([target, hideAfter] {
            if (hideAfter && target) target->gameObject().SetActive(false);
        });
}

void PlayerBehavior::Heal(float hp) {
    // The healing upgrade is added to every call, so many small heals gain more from it than one
    // large heal; RestoreHP does not use it.
    if (healthbar) healthbar->AddHP(hp + Upgrades::AcquiredUpgradeValue(Upgrades::UpgradeType::Healing));
}

void PlayerBehavior::RestoreHP(float hpPercent) {
    // The percentage is of the maximum, not of what is missing: 25 with a maximum of 200 adds 50.
    if (healthbar) healthbar->AddHP(healthbar->MaxHP * hpPercent / 100);
}

void PlayerBehavior::Revive() {
    if (character_) character_->PlayReviveAnimation();
    if (reviveParticle) reviveParticle->Play();
    IsMovingAlowed = false;
    invincible = true;
    if (healthbar) healthbar->ResetHP(1);
    if (character_) character_->SetSortingOrder(kOverlaySortingOrder);
    FadeOverlay(reviveBackgroundSpriteRenderer.get(), 0, reviveBackgroundHideDelay, true);
    FadeOverlay(reviveBottomSpriteRenderer.get(), 0, reviveBottomHideDelay, true);
    PlaySound(REVIVE_HASH);
    engine::Ref<PlayerBehavior> self(*this);
    Easing::EasingManager::DoAfter(kReviveFreeze, [self] {
        if (!self) return;
        self->IsMovingAlowed = true;
        if (self->character_) self->character_->SetSortingOrder(0);
    });
    // Runs from the same moment as the freeze above, so the player has about 3 - 1 = 2 s of
    // walking unhurt.
    Easing::EasingManager::DoAfter(kReviveInvincibility, [self] {
        if (self) self->invincible = false;
    });
}

bool PlayerBehavior::IsInsideMagnetRadius(const engine::Transform& target) const {
    engine::Vector3 d = target.position() - transform().position();
    // A target exactly on the radius counts as inside. The difference is taken on all three axes,
    // so a gap in z adds to the distance.
    return d.sqrMagnitude() <= magnetRadiusSqr_;
}

}  // namespace Halcyon

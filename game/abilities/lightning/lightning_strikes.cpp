/*
 * Times the strikes, picks their targets and animates their pooled effects. StrikeSeries takes an
 * effect, waits for a target, shows the effect there and then calls the ability's strike. Two
 * clocks run for each effect: its own fade, and the timer that switches its object off for reuse.
 * MakePool must come before Take can yield an effect, but a series without effects still strikes.
 */
#include "game/abilities/lightning/lightning_strikes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

void LightningStrikeEffect::Play() {
    playedAt_ = engine::Time::time();
    if (engine::ParticleSystem* p = sparks.get()) p->Play();
    // Resets the look at once, as a reused effect still has the faded colours and scale of its
    // last strike.
    Show(0);
}

void LightningStrikeEffect::Update() {
    float progress = fade > 0 ? float(engine::Time::time() - playedAt_) / fade : 1;
    // The clamp matters because the object outlives its fade: past 1, the flash's squared alpha
    // would climb again.
    Show(std::min(progress, 1.f));
}

// The bolt flickers at full strength for its first instants, then thins and fades; the flash
// on the ground swells and fades with it.
void LightningStrikeEffect::Show(float progress) {
    // The first 0.4 is cut into twelve steps alternating 1 and 0.8; after that the strength falls
    // evenly, to 0.5 at progress 0.7.
    float flicker = progress < 0.4f ? (int(progress * 30) % 2 ? 0.8f : 1.f) : 1 - (progress - 0.4f) / 0.6f;
    if (engine::SpriteRenderer* b = bolt.get()) {
        engine::Color c = b->color();
        c.a = std::max(flicker, 0.f);
        b->SetColor(c);
        b->transform().SetLocalScale({std::max(1 - progress * 0.6f, 0.2f), 1, 1});
    }
    if (engine::SpriteRenderer* f = flash.get()) {
        engine::Color c = f->color();
        c.a = std::pow(1 - progress, 2.f);
        f->SetColor(c);
        float s = 0.6f + 0.6f * progress;
        f->transform().SetLocalScale({s, s * 0.55f, 1});
    }
}

Enemy::EnemyBehavior* NearVisibleTarget() {
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    Enemy::EnemyBehavior* target = spawner ? spawner->GetRandomVisibleEnemy() : nullptr;
    if (!target) return nullptr;
    engine::Vector2 centre = PlayerBehavior::CenterPosition();
    // If a redraw finds nobody, the enemy drawn before it is kept, however far away.
    for (int i = 0; i < kNearStrikeRedraws && engine::Vector2::Distance(target->Position(), centre) > kNearStrikeDistance; ++i) {
        Enemy::EnemyBehavior* next = spawner->GetRandomVisibleEnemy();
        if (!next) break;
        target = next;
    }
    return target;
}

// Defined here, where PoolComponent is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
LightningStrikes::LightningStrikes() = default;
LightningStrikes::~LightningStrikes() = default;

void LightningStrikes::MakePool(std::string_view name, engine::Prefab effect) {
    pool_ = std::make_unique<Pool::PoolComponent<LightningStrikeEffect>>(name, std::move(effect), kPoolSize);
    easingCoroutines.reserve(kPoolSize * 2);
}

LightningStrikeEffect* LightningStrikes::Take() { return pool_ ? pool_->GetEntity() : nullptr; }

void LightningStrikes::Show(LightningStrikeEffect& effect, engine::Vector2 at) {
    effect.transform().SetPosition({at.x, at.y, 0});
    effect.Play();
    // Finished timers are dropped before each new one, so the list does not grow with every
    // strike.
    std::erase_if(easingCoroutines, [](const Easing::IEasingCoroutine& c) { return !c.IsActive(); });
    // The timer holds a Ref and checks it on firing, since the object may be gone by then.
    engine::Ref<engine::GameObject> object = &effect.gameObject();
    easingCoroutines.push_back(Easing::EasingManager::DoAfter(kStrikeEffectSeconds, [object] {
        if (engine::GameObject* o = object.get()) o->SetActive(false);
    }));
}

size_t LightningStrikes::PendingEffects() const {
    return size_t(std::count_if(easingCoroutines.begin(), easingCoroutines.end(), [](const Easing::IEasingCoroutine& c) { return c.IsActive(); }));
}

void LightningStrikes::Clear() {
    // Timers stop before the pool is destroyed, so none is left to fire for its effects.
    for (Easing::IEasingCoroutine& c : easingCoroutines)
        if (c.IsActive()) c.Stop();
    easingCoroutines.clear();
    if (pool_) pool_->Destroy();
    pool_.reset();
}

engine::Coroutine StrikeSeries(std::function<StrikeTiming()> timing, LightningStrikes& strikes,
                               std::function<void(Enemy::EnemyBehavior&)> strike) {
    for (;;) {
        // The count is read again before each strike: if it falls from 5 to 2 after the third, the
        // series ends there.
        for (int k = 0; k < timing().count; ++k) {
            co_await engine::WaitSeconds(timing().between);
            LightningStrikeEffect* effect = strikes.Take();
            Enemy::EnemyBehavior* target = NearVisibleTarget();
            while (!target) {
                co_await engine::WaitSeconds(kNoTargetRetrySeconds);
                target = NearVisibleTarget();
            }
            // Shown before the strike, which may kill the target. Nothing suspends between finding
            // the target and striking it, so the pointer cannot go stale on the way.
            if (effect) strikes.Show(*effect, target->Position());
            strike(*target);
        }
        // One reading gives both terms. With cooldown 2, factor 0.5 and gap 0.3 the wait is 0.7,
        // and the next series' opening gap completes the 1 s.
        StrikeTiming t = timing();
        co_await engine::WaitSeconds(t.cooldown * PlayerMultipliers::Cooldown() - t.between);
    }
}

}  // namespace Halcyon::Abilities

/*
 * Runs the fight as one looping coroutine that switches between standing attacks and walking, with
 * the attacks themselves running as separate coroutines beside it. Swords take a detour: Fight
 * sets the Charge trigger, the animation raises an event, and that event leads to SwordsAttack,
 * which starts the throw. Summon waves are started by Fight directly. The handles of these side
 * coroutines collect in running_, while swords and warningCircles hold what is still out in the
 * arena, so that Die can end all of it in one go.
 */
#include "game/bossfight/mega_slime/mega_slime_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/bossfight/boss_arena.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/mega_slime/mega_slime_sword_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/enemies/enemies_spawner.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/pool/pools_manager.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int CHARGE_HASH = engine::Animator::StringToHash("Charge");
const int SPAWN_HASH = engine::Animator::StringToHash("Spawn");
constexpr std::int32_t SUMMON_SOUND_HASH = Save::StringHash("Mega Slime Summon");

// Without a stage the factor is 1, so a sword deals its plain swordDamage.
float StageEnemyDamage() {
    const StageData* stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : 1;
}
}  // namespace

// Both are defined here because the header only forward-declares PoolComponent, and destroying the
// unique_ptr to it needs the complete type.
EnemyMegaSlimeBehavior::EnemyMegaSlimeBehavior() = default;
EnemyMegaSlimeBehavior::~EnemyMegaSlimeBehavior() = default;

void EnemyMegaSlimeBehavior::Awake() {
    EnemyBehavior::Awake();
    // Without a template swordsPool stays null: ThrowSwords then skips each point, and the rest of
    // the fight runs as usual.
    if (swordTemplate)
        swordsPool = std::make_unique<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>>(swordTemplate, kSwordPoolSize);
    else engine::Log::Error("EnemyMegaSlimeBehavior '" + gameObject().name() + "': no sword template; its charges throw nothing");
}

void EnemyMegaSlimeBehavior::Play() {
    EnemyBehavior::Play();
    // Stopping the old loop first keeps a repeated Play from running two fights on one slime.
    StopCoroutine(fight_);
    fight_ = StartCoroutine(Fight());
}

// With the plain slime's numbers a round lasts 3 x 1 + 3 + 2 x 1 + 3 = 11 s. IsAlive is tested
// only at the start of a round, so a death in mid-round relies on Die stopping this coroutine.
engine::Coroutine EnemyMegaSlimeBehavior::Fight() {
    while (IsAlive()) {
        running_.clear();  // the last phase's throws and waves are over by now
        IsMoving = false;
        for (int i = 0; i < swordsWavesCount; ++i) {
            Trigger(CHARGE_HASH);
            co_await engine::WaitSeconds(durationBetweenSwordWaves);
        }
        IsMoving = true;
        co_await engine::WaitSeconds(movingDuration);

        running_.clear();
        IsMoving = false;
        for (int i = 0; i < spawningWavesCount; ++i) {
            SummonWave();
            co_await engine::WaitSeconds(durationBetweenSpawning);
        }
        IsMoving = true;
        co_await engine::WaitSeconds(movingDuration);
    }
}

// Several handles can be live at once: the mutated slime needs 5 x 0.2 = 1 s for a throw but
// charges every 0.8 s, so a single handle would lose the earlier throw.
void EnemyMegaSlimeBehavior::Keep(engine::CoroutineHandle handle) { running_.push_back(handle); }

// The call comes from an animation event, which may still fire after death, hence the check.
void EnemyMegaSlimeBehavior::SwordsAttack() {
    if (IsAlive()) Keep(StartCoroutine(ThrowSwords()));
}

engine::Coroutine EnemyMegaSlimeBehavior::ThrowSwords() {
    for (const engine::Ref<engine::Transform>& ref : swordSpawnPoints) {
        engine::Transform* point = ref.get();
        // A missing point, pool or sword skips that throw without its pause, so the remaining
        // swords move up in time.
        EnemyMegaSlimeProjectileBehavior* sword = point && swordsPool ? swordsPool->GetEntity() : nullptr;
        if (!sword) continue;
        sword->Init(Vector2(point->position()), {});
        sword->Damage = StageEnemyDamage() * swordDamage;
        sword->onFinished = [this](EnemyMegaSlimeProjectileBehavior& s) { SwordFinished(s); };
        swords.emplace_back(*sword);
        co_await engine::WaitSeconds(kBetweenSwords);
    }
}

void EnemyMegaSlimeBehavior::SwordFinished(EnemyMegaSlimeProjectileBehavior& sword) {
    sword.onFinished = {};
    std::erase_if(swords, [&sword](const engine::Ref<EnemyMegaSlimeProjectileBehavior>& s) { return !s || s.get() == &sword; });
}

// The wave runs beside Fight, so durationBetweenSpawning is counted from the start of one wave to
// the start of the next, not from its end.
void EnemyMegaSlimeBehavior::SummonWave() {
    if (IsAlive()) Keep(StartCoroutine(Summon()));
}

engine::Coroutine EnemyMegaSlimeBehavior::Summon() {
    if (engine::ParticleSystem* p = spawningParticle.get()) p->Play();
    Trigger(SPAWN_HASH);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(SUMMON_SOUND_HASH);
    Pool::PoolsManager* pools = StageController::PoolsManager();
    std::vector<engine::Ref<WarningCircleBehavior>> marks;
    for (int i = 0; i < spawnedEnemiesCount && pools; ++i) {
        WarningCircleBehavior* circle = pools->GetEntity<WarningCircleBehavior>(kWarningCirclePool);
        // The wave goes on with the marks it already has; enemies come only where a circle was
        // placed.
        if (!circle) break;
        Vector2 at = BossArena::RandomPointInside(kMarkOffset, Position());
        circle->transform().SetPosition({at.x, at.y, circle->transform().position().z});
        circle->Play(kMarkSize, kMarkGrowth, kMarkStay, {});
        // The local list tells this wave which marks to turn into enemies; the member list is
        // there for Die, which must reach the marks of all waves.
        marks.emplace_back(*circle);
        warningCircles.emplace_back(*circle);
    }
    co_await engine::WaitSeconds(durationBetweenWarningAndSpawning);

    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    for (engine::Ref<WarningCircleBehavior>& mark : marks) {
        WarningCircleBehavior* circle = mark.get();
        if (!circle) continue;
        if (spawner && !spawnedEnemyTypes.empty()) {
            // The index relies on Range leaving out its upper bound: with two kinds it has to
            // yield 0 or 1.
            int k = engine::Random::gameplay().Range(0, int(spawnedEnemyTypes.size()));
            spawner->Spawn(spawnedEnemyTypes[size_t(k)], Vector2(circle->transform().position()));
        }
        circle->gameObject().SetActive(false);
        std::erase_if(warningCircles, [circle](const engine::Ref<WarningCircleBehavior>& c) { return !c || c.get() == circle; });
    }
    if (engine::ParticleSystem* p = spawningParticle.get()) p->Stop();
}

void EnemyMegaSlimeBehavior::Die(bool flash) {
    EnemyBehavior::Die(flash);
    for (engine::Ref<EnemyMegaSlimeProjectileBehavior>& ref : swords)
        if (EnemyMegaSlimeProjectileBehavior* sword = ref.get()) {
            // The callback captures this slime, so it is dropped before the sword is put away and
            // can't reach a slime that is gone.
            sword->onFinished = {};
            sword->Clear();
        }
    swords.clear();
    for (engine::Ref<WarningCircleBehavior>& ref : warningCircles)
        if (WarningCircleBehavior* circle = ref.get()) circle->gameObject().SetActive(false);
    warningCircles.clear();
    StopCoroutine(fight_);
    // A wave still waiting on its marks would otherwise wake up and spawn enemies after the death.
    for (engine::CoroutineHandle handle : running_) StopCoroutine(handle);
    running_.clear();
    if (engine::ParticleSystem* p = spawningParticle.get()) p->Stop();
}

// A dead slime's dissolve ends by deactivating it; a boss is never reused, so it goes.
void EnemyMegaSlimeBehavior::OnDisable() {
    // An object without max HP has not died and is left alone, and one already being destroyed is
    // not destroyed a second time.
    if (!IsAlive() && MaxHP() > 0 && !gameObject().isDestroying()) engine::Object::Destroy(&gameObject());
}

void EnemyMegaSlimeBehavior::OnDestroy() {
    EnemyBehavior::OnDestroy();
    // The pool belongs to this slime rather than to the stage, so it is taken down along with it.
    if (swordsPool) swordsPool->Destroy();
}

void EnemyMegaSlimeBehavior::Trigger(int hash) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(hash);
}

}  // namespace Halcyon::Bossfight

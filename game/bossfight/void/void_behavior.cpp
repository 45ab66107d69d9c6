/*
 * Runs the boss as two coroutines that Play starts and Die stops: one opens holes, summons shades
 * from them and closes them, the other teleports the boss and makes the open holes fire. They
 * share blackHoles and two flags: IsHolesActive permits a charge, and IsCharging holds off the
 * closing. With the default numbers the holes are active from about 0.5 s, the first charge runs
 * from 9 s to 10.8 s, and the holes, whose last shade came at 10.5 s, wait for it before they
 * hide. Holes and projectiles come from pools that Awake builds and OnDestroy releases.
 */
#include "game/bossfight/void/void_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/bossfight/boss_arena.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/bossfight/void/void_black_hole_behavior.h"
#include "game/enemies/enemies_spawner.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int TELEPORT_HASH = engine::Animator::StringToHash("Teleport");
const int IS_CHARGING_HASH = engine::Animator::StringToHash("Is Charging");

float StageEnemyDamage() {
    const StageData* stage = StageController::Stage();
    // Without a stage the factor is 1, so blackHoleDamage applies unscaled.
    return stage ? stage->EnemyDamage() : 1;
}

// Bounds overlapping, edges touching counting.
bool Touches(const engine::Rect& a, const engine::Rect& b) {
    // Inclusive comparisons: spans 0 to 2 and 2 to 4 count as touching, so two holes cannot share
    // an edge.
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

bool Holds(const engine::Rect& r, Vector2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

void PlaySound(std::int32_t hash) {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(hash);
}
}  // namespace

VoidBehavior::VoidBehavior() = default;
VoidBehavior::~VoidBehavior() = default;

void VoidBehavior::Awake() {
    EnemyBehavior::Awake();
    const std::string& name = gameObject().name();
    // A missing template is logged and leaves its pool null; OpenHoles and the charge loop test
    // for that and do nothing.
    if (blackHoleTemplate)
        blackHolesPool = std::make_unique<Pool::PoolComponent<VoidBlackHoleBehavior>>(blackHoleTemplate, kBlackHolePoolSize);
    else engine::Log::Error("VoidBehavior '" + name + "': no black hole template; it opens no holes");
    if (projectileTemplate)
        projectilesPool =
            std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(projectileTemplate, kProjectilePoolSize);
    else engine::Log::Error("VoidBehavior '" + name + "': no projectile template; its holes fire nothing");
}

void VoidBehavior::Play() {
    EnemyBehavior::Play();
    IsMoving = false;  // the void never walks
    // Stops any earlier run first, so a second Play does not leave two copies of a loop working on
    // the same holes and flags.
    StopCoroutine(holeSequence_);
    StopCoroutine(teleportSequence_);
    holeSequence_ = StartCoroutine(HoleSequence());
    teleportSequence_ = StartCoroutine(TeleportSequence());
}

Vector2 VoidBehavior::FindPoint() const {
    Vector2 p = BossArena::RandomPointInside(1, Position());
    BossFenceBehavior* fence = BossArena::Fence();
    // Without a fence the walk heads for the boss's own position instead.
    Vector2 center = fence ? fence->Center() : Position();
    // From a draw at (10, 0) towards a centre at (0, 0), step 50 tests (5, 0) and the last, step
    // 99, tests (0.1, 0). The centre itself is not tested.
    for (int j = 0; j < kSpotSteps; ++j) {
        Vector2 at = p + (center - p) * (float(j) / float(kSpotSteps));
        if (BossArena::Accepts(at)) return at;
    }
    return p;
}

// Looks only at the holes of the current cycle, since HideHoles empties the list as soon as they
// start to close.
bool VoidBehavior::InAnyHole(Vector2 point) const {
    return std::any_of(blackHoles.begin(), blackHoles.end(), [point](const engine::Ref<VoidBlackHoleBehavior>& h) {
        return h && Holds(h->Area(), point);
    });
}

engine::Coroutine VoidBehavior::HoleSequence() {
    while (IsAlive()) {
        // The gap follows each hole, the last included, so five holes take 0.5 s before the flag
        // goes up.
        for (int k = 0; k < blackHoleAmount; ++k) {
            OpenHoles();
            co_await engine::WaitSeconds(kHoleGap);
        }
        IsHolesActive = true;
        for (int i = 0; i < blackHoleAmount; ++i) {
            // The wait comes first, so the first shade appears one full interval after the holes
            // become active.
            co_await engine::WaitSeconds(timeBetweenShadeSpawn);
            SpawnShade(i);
        }
        while (IsCharging) co_await engine::NextFrame();
        // Lowered before the holes go, so a teleport cycle that reaches its check during the rest
        // skips the charge.
        IsHolesActive = false;
        HideHoles();
        co_await engine::WaitSeconds(kHolesRest);
    }
}

void VoidBehavior::OpenHoles() {
    VoidBlackHoleBehavior* hole = blackHolesPool ? blackHolesPool->GetEntity() : nullptr;
    if (!hole) return;
    // The pool hands the same holes out again in later cycles; the search keeps each one listed
    // once, so the list does not grow with every cycle.
    if (std::none_of(everyHole_.begin(), everyHole_.end(), [hole](const engine::Ref<VoidBlackHoleBehavior>& h) { return h.get() == hole; }))
        everyHole_.emplace_back(*hole);
    hole->Damage = blackHoleDamage * StageEnemyDamage();
    hole->Open();
    // Only a placed hole joins blackHoles, so while TryPlace runs the list holds its neighbours
    // and not the hole itself.
    if (TryPlace(*hole)) {
        blackHoles.emplace_back(*hole);
        PlaySound(VOID_HOLE_HASH);
    } else {
        hole->gameObject().SetActive(false);  // no free spot: one hole fewer this cycle
    }
}

bool VoidBehavior::TryPlace(VoidBlackHoleBehavior& hole) {
    Vector2 player = StageFieldManager::PlayerPosition();
    for (int attempt = 0; attempt < kHoleTries; ++attempt) {
        Vector2 at = FindPoint();
        // The hole is moved before Area() is read, so the overlap tests measure it at the
        // candidate spot. Its depth is kept.
        hole.transform().SetPosition({at.x, at.y, hole.transform().position().z});
        engine::Rect area = hole.Area();
        bool overlaps = std::any_of(blackHoles.begin(), blackHoles.end(), [&area](const engine::Ref<VoidBlackHoleBehavior>& h) {
            return h && Touches(h->Area(), area);
        });
        if (!overlaps && !Holds(area, Position()) && !Holds(area, player)) return true;
    }
    return false;
}

// A shade refused at the spawner's cap, or a cycle that opened no hole, summons nothing.
void VoidBehavior::SpawnShade(int index) {
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (!spawner || blackHoles.empty() || spawnedEnemyTypes.empty()) return;
    // The remainder spreads shades over fewer holes: with three open, indices 0 to 4 use holes 0,
    // 1, 2, 0, 1. The empty check above also keeps this from dividing by zero.
    VoidBlackHoleBehavior* hole = blackHoles[size_t(index) % blackHoles.size()].get();
    if (!hole) return;
    Enemy::EnemyType type = spawnedEnemyTypes[size_t(engine::Random::gameplay().Range(0, int(spawnedEnemyTypes.size())))];
    // The callback holds a Ref instead of a bare this, so a shade that dies after the boss is gone
    // finds it empty and does nothing.
    engine::Ref<VoidBehavior> self(*this);
    Enemy::EnemyBehavior* shade = spawner->Spawn(type, Vector2(hole->transform().position()), [self](Enemy::EnemyBehavior& e) {
        if (self) self->OnShadeDied(e);
    });
    if (shade) shades.emplace_back(*shade);
}

void VoidBehavior::OnShadeDied(Enemy::EnemyBehavior& shade) {
    // Also sweeps out entries whose shade no longer exists.
    std::erase_if(shades, [&shade](const engine::Ref<Enemy::EnemyBehavior>& s) { return s.get() == &shade || !s; });
}

void VoidBehavior::HideHoles() {
    for (engine::Ref<VoidBlackHoleBehavior>& ref : blackHoles)
        if (VoidBlackHoleBehavior* hole = ref.get()) hole->Hide();
    blackHoles.clear();
}

engine::Coroutine VoidBehavior::TeleportSequence() {
    while (IsAlive()) {
        co_await engine::WaitSeconds(kTeleportEvery);
        for (int attempt = 0; attempt < kTeleportTries; ++attempt) {
            Vector2 at = FindPoint();
            // A spot in an open hole costs one attempt. If all 50 fail, nothing is armed and the
            // cycle goes on to its wait without a jump.
            if (InAnyHole(at)) continue;
            teleportDestination = at;
            // Armed before either path below, because Teleport returns at once when this flag is
            // down.
            isTeleporting = true;
            if (engine::Animator* a = animator.get()) a->SetTrigger(TELEPORT_HASH);
            else Teleport();
            PlaySound(VOID_TELEPORT_HASH);
            if (engine::ParticleSystem* p = teleportParticle.get()) p->Play();
            break;
        }
        co_await engine::WaitSeconds(kTeleportWait);
        // Going back to the top means the next charge chance comes only after another teleport
        // delay and wait.
        if (!IsHolesActive) continue;
        IsCharging = true;
        SetAnimatorBool(IS_CHARGING_HASH, true);
        for (int charge = 0; charge < kCharges; ++charge) {
            if (projectilesPool)
                for (engine::Ref<VoidBlackHoleBehavior>& ref : blackHoles)
                    if (VoidBlackHoleBehavior* hole = ref.get()) hole->Charge(*projectilesPool);
            // The pause also follows the last charge, so IsCharging stays up for 3 x 0.6 = 1.8 s
            // and the holes remain at least 0.6 s after their final charge.
            co_await engine::WaitSeconds(kChargeGap);
        }
        SetAnimatorBool(IS_CHARGING_HASH, false);
        IsCharging = false;
    }
}

void VoidBehavior::Teleport() {
    // Lowering the flag on the first call makes a repeated animation event harmless, as is one
    // that arrives after Die has cleared it.
    if (!isTeleporting) return;
    isTeleporting = false;
    transform().SetPosition({teleportDestination.x, teleportDestination.y, transform().position().z});
    if (engine::ParticleSystem* p = teleportParticle.get()) p->Play();
}

void VoidBehavior::Die(bool flash) {
    // The sequences stop before the cleanup, so neither can open a hole, summon a shade or raise a
    // flag afterwards.
    StopCoroutine(holeSequence_);
    StopCoroutine(teleportSequence_);
    isTeleporting = false;
    IsCharging = IsHolesActive = false;
    SetAnimatorBool(IS_CHARGING_HASH, false);
    for (engine::Ref<VoidBlackHoleBehavior>& ref : everyHole_)
        if (VoidBlackHoleBehavior* hole = ref.get()) hole->Clear();
    blackHoles.clear();
    // Moved out first: each kill calls back into OnShadeDied.
    std::vector<engine::Ref<Enemy::EnemyBehavior>> summoned = std::move(shades);
    // A moved-from vector is valid but its contents are unspecified; clearing it makes it surely
    // empty before the kills call back.
    shades.clear();
    for (engine::Ref<Enemy::EnemyBehavior>& ref : summoned)
        if (Enemy::EnemyBehavior* shade = ref.get(); shade && shade->IsAlive()) shade->Kill();
    EnemyBehavior::Die(flash);
}

// A dead void's dissolve ends by deactivating it; a boss is never reused, so it goes.
void VoidBehavior::OnDisable() {
    // The health test spares an object deactivated with no maximum health set, and the last test
    // avoids a second Destroy while one is under way.
    if (!IsAlive() && MaxHP() > 0 && !gameObject().isDestroying()) engine::Object::Destroy(&gameObject());
}

void VoidBehavior::OnDestroy() {
    EnemyBehavior::OnDestroy();
    // Either pool may be null here if its template was missing in Awake.
    if (blackHolesPool) blackHolesPool->Destroy();
    if (projectilesPool) projectilesPool->Destroy();
}

void VoidBehavior::SetAnimatorBool(int hash, bool value) {
    if (engine::Animator* a = animator.get()) a->SetBool(hash, value);
}

}  // namespace Halcyon::Bossfight

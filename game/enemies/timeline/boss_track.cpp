/*
 * Runs a boss fight as a chain of steps: OnClipStart, StartFight, KillEnemiesAndRaiseFence,
 * LandBoss and, when the boss dies or is refused, EndFight. The steps run on the easing scheduler
 * and on callbacks, not on clip frames, so the chain keeps going while the director is paused.
 * StartFight pauses the director and EndFight resumes it, so a path that skips EndFight leaves the
 * timeline standing. arenaCenter_ carries the place from the fence step to the landing, and self_
 * lets late callbacks find out that the state is gone.
 */
#include "game/enemies/timeline/boss_track.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "engine/timeline/playable_director.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/pool/pools_manager.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight {

namespace {
constexpr engine::EnumName kBossTypeNames[] = {
    {"Mask", 0}, {"MegaSlime", 1}, {"QueenWasp", 2}, {"Crab", 3}, {"Void", 4}, {"Bell", 5},
    {"Mask_Strong", 6}, {"MegaSlime_Strong", 7}, {"QueenWasp_Strong", 8}, {"Crab_Strong", 9}, {"Void_Strong", 10},
    {"Bell_Strong", 11}, {"Mask_Mutated", 12}, {"MegaSlime_Mutated", 13}, {"QueenWasp_Mutated", 14},
    {"Crab_Mutated", 15}, {"Void_Mutated", 16}, {"Bell_Mutated", 17}};
}

std::span<const engine::EnumName> EnumNames(BossType) { return kBossTypeNames; }

// A value outside the table comes back as its number, so 18 gives "18" and a message can still say
// which type it met.
std::string NameOf(BossType type) {
    for (const engine::EnumName& e : kBossTypeNames)
        if (e.value == int32_t(type)) return e.name;
    return std::to_string(int32_t(type));
}

}  // namespace Halcyon::Bossfight

namespace Halcyon::Timeline::Bossfight {

void Boss::Fields(engine::FieldVisitor& f) {
    f.Field("bossType", bossType);
    f.Field("bossUIWarningDuration", bossUIWarningDuration);
    f.Field("bossRedCircleSpawnDuration", bossRedCircleSpawnDuration);
    f.Field("bossRedCircleStayDuration", bossRedCircleStayDuration);
    f.Field("bossSpawnOffsetFromPlayer", bossSpawnOffsetFromPlayer);
    f.Field("shouldSpawnChest", shouldSpawnChest);
}

// A fight's opening shorter than a second gives the player no time to read the warning.
void Boss::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(bossUIWarningDuration, 1, path + ".bossUIWarningDuration");
    check.AtLeast(bossRedCircleSpawnDuration, 1, path + ".bossRedCircleSpawnDuration");
    check.AtLeast(bossRedCircleStayDuration, 1, path + ".bossRedCircleStayDuration");
}

}  // namespace Halcyon::Timeline::Bossfight

namespace Halcyon::Timeline::Bossfight {

namespace {
constexpr float kHealthbarDelay = 0.3f;  // after the fence rises
constexpr float kRedCircleSize = 2;
}  // namespace

std::unique_ptr<engine::TimelineClipState> Boss::CreateState(engine::TrackAsset&, engine::TimelineClip&) {
    return std::make_unique<BossBehavior>(*this);
}

// The clip orders the circle's growth before its stay; the state the other way round.
BossBehavior::BossBehavior(const Boss& clip)
    : BossType(clip.bossType),
      ShouldSpawnChest(clip.shouldSpawnChest),
      WarningDuration(clip.bossUIWarningDuration),
      BossRedCircleStayDuration(clip.bossRedCircleStayDuration),
      BossRedCircleSpawnDuration(clip.bossRedCircleSpawnDuration),
      BossSpawnOffset(clip.bossSpawnOffsetFromPlayer),
      self_(std::make_shared<BossBehavior*>(this)) {}

// A callback may hold a locked copy of self_ past this point; the null tells it that the state is
// gone.
BossBehavior::~BossBehavior() { *self_ = nullptr; }

// The job holds only a weak pointer, so it neither keeps the state alive nor calls into a
// destroyed one: a step whose state has gone is dropped silently.
void BossBehavior::After(float seconds, void (BossBehavior::*step)()) {
    std::weak_ptr<BossBehavior*> self = self_;
    auto run = [self, step] {
        if (auto alive = self.lock(); alive && *alive) ((*alive)->*step)();
    };
    if (seconds > 0) Easing::EasingManager::DoAfter(seconds, run);
    else Easing::EasingManager::DoNextFrame().SetOnFinish(run);
}

void BossBehavior::OnClipStart() {
    if (hasStarted) return;
    // Set before the checks below, so a clip started again neither repeats the fight nor retries a
    // refused boss.
    hasStarted = true;
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (!spawner || !spawner->CanSpawnBoss(BossType)) return;  // the spawner has said why
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) screen->ShowBossfightWarning();
    After(WarningDuration, &BossBehavior::StartFight);
}

void BossBehavior::StartFight() {
    if (engine::PlayableDirector* director = StageController::Director()) director->Pause();
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) screen->HideBossFightWarning();
    After(0, &BossBehavior::KillEnemiesAndRaiseFence);
}

void BossBehavior::KillEnemiesAndRaiseFence() {
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (spawner) spawner->KillEveryEnemy();
    StageFieldManager* field = StageController::FieldManager();
    // Without a field the arena is worked out here: a player at (3, 4) and the default offset of
    // (0, 1.5) give (3, 5.5). LandBoss uses the same point, so the boss lands where the circle
    // was.
    arenaCenter_ = field ? field->SpawnFence(BossType, BossSpawnOffset) : StageFieldManager::PlayerPosition() + BossSpawnOffset;
    // Growth and stay are checked to be at least 1 s each, so a circle takes 2 s or more and the
    // bar, due after 0.3 s, is up before LandBoss links the boss to it.
    After(kHealthbarDelay, &BossBehavior::ShowHealthbar);
    Pool::PoolsManager* pools = StageController::PoolsManager();
    auto* circle = pools ? pools->GetEntity<Halcyon::Bossfight::WarningCircleBehavior>("Warning Circle") : nullptr;
    if (!circle) {
        engine::Log::Error("The boss fight of " + Halcyon::Bossfight::NameOf(BossType) +
                           " found no pool \"Warning Circle\"; the boss lands unannounced");
        // The director is already paused, and only the chain through LandBoss to EndFight resumes
        // it, so the fight goes on without its circle instead of stopping here.
        LandBoss();
        return;
    }
    circle->transform().SetPosition({arenaCenter_.x, arenaCenter_.y, 0});
    std::weak_ptr<BossBehavior*> self = self_;
    circle->Play(kRedCircleSize, BossRedCircleSpawnDuration, BossRedCircleStayDuration, [self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->LandBoss();
    });
}

void BossBehavior::ShowHealthbar() {
    UI::GameScreenBehavior* screen = StageController::GameScreen();
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    const Halcyon::Bossfight::BossfightData* data = spawner ? spawner->GetBossData(BossType) : nullptr;
    if (screen && data) screen->ShowBossHealthBar(*data);
}

// The boss's death comes back through the callback given to SpawnBoss, which checks self_ first
// because the boss may outlive this state.
void BossBehavior::LandBoss() {
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    std::weak_ptr<BossBehavior*> self = self_;
    Enemy::EnemyBehavior* boss = spawner ? spawner->SpawnBoss(BossType, arenaCenter_, [self](Enemy::EnemyBehavior&) {
        if (auto alive = self.lock(); alive && *alive) (*alive)->EndFight();
    }) : nullptr;
    if (!boss) {  // refused with its error: no fight to wait for
        EndFight();
        return;
    }
    boss->ShouldSpawnChestOnDeath = ShouldSpawnChest;
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) screen->LinkBossToHealthbar(*boss);
}

// Each part is looked up afresh and skipped when absent, so a missing screen or field does not
// stop the director from resuming.
void BossBehavior::EndFight() {
    if (UI::GameScreenBehavior* screen = StageController::GameScreen()) screen->HideBossHealthbar();
    if (StageFieldManager* field = StageController::FieldManager()) field->RemoveFence();
    if (engine::PlayableDirector* director = StageController::Director()) director->Resume();
}

}  // namespace Halcyon::Timeline::Bossfight

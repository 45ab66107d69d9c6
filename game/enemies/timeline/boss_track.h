#pragma once
// The boss clips of a stage timeline: a BossTrack holds Boss clips, each naming its boss and the
// timings of the fight's opening. The run controller reads their spans (a run continued inside a
// fight restarts it from the clip's start) and the field makes each boss type's fence from them.
//
// A clip's run-time state, BossBehavior, runs the fight once per built timeline: at the clip's
// start the warning shows; WarningDuration later the stage timeline pauses (clock, waves and
// camera clips stand still), the warning fades with the top bar, the next frame every enemy dies,
// the fence rises around the arena, 0.3 s later the boss's named bar shows full, and a red circle
// grows at the arena's centre; when it has stayed its time the boss lands there. The boss's death
// (after the spawner has dropped its chest, magnet and food) hides the bar, takes the fence down
// and resumes the timeline where it stood. A boss that cannot be spawned (no entry, no class yet)
// is refused with an error at the clip's start and the timeline plays on. A player who dies in
// the fight leaves the timeline paused for the defeat.

#include <memory>
#include <span>
#include <string>

#include "engine/core/vector_math.h"
#include "engine/serialization/record_text.h"
#include "engine/timeline/timeline.h"

namespace Halcyon::Bossfight {

enum class BossType : int32_t {
    Mask = 0, MegaSlime = 1, QueenWasp = 2, Crab = 3, Void = 4, Bell = 5,
    Mask_Strong = 6, MegaSlime_Strong = 7, QueenWasp_Strong = 8, Crab_Strong = 9, Void_Strong = 10, Bell_Strong = 11,
    Mask_Mutated = 12, MegaSlime_Mutated = 13, QueenWasp_Mutated = 14, Crab_Mutated = 15, Void_Mutated = 16,
    Bell_Mutated = 17,
};
std::span<const engine::EnumName> EnumNames(BossType);
std::string NameOf(BossType type);

}  // namespace Halcyon::Bossfight

namespace Halcyon::Timeline::Bossfight {

using Halcyon::Bossfight::BossType;

class Boss;

class BossBehavior : public engine::TimelineClipState {
public:
    explicit BossBehavior(const Boss& clip);
    ~BossBehavior() override;

    Halcyon::Bossfight::BossType BossType;
    bool ShouldSpawnChest;
    float WarningDuration;
    float BossRedCircleStayDuration;
    float BossRedCircleSpawnDuration;
    engine::Vector2 BossSpawnOffset;
    bool hasStarted = false;

    void OnClipStart() override;

private:
    void StartFight();
    void KillEnemiesAndRaiseFence();
    void ShowHealthbar();
    void LandBoss();
    // The boss died (or never came): bar out, fence down, the timeline on.
    void EndFight();
    // Runs the step on the scheduler after `seconds` (0: the next frame), while this state lives.
    void After(float seconds, void (BossBehavior::*step)());

    engine::Vector2 arenaCenter_;
    std::shared_ptr<BossBehavior*> self_;  // the scheduled steps' way back; null once destroyed
};

class Boss : public engine::ClipAsset {
public:
    BossType bossType = BossType::Mask;
    float bossUIWarningDuration = 2;       // s, at least 1
    float bossRedCircleSpawnDuration = 1;  // s, at least 1
    float bossRedCircleStayDuration = 2;   // s, at least 1
    engine::Vector2 bossSpawnOffsetFromPlayer = {0, 1.5f};
    bool shouldSpawnChest = false;

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const override;
    std::unique_ptr<engine::TimelineClipState> CreateState(engine::TrackAsset&, engine::TimelineClip&) override;
};

class BossTrack : public engine::TrackAsset {
public:
    void Fields(engine::FieldVisitor&) {}
};

}  // namespace Halcyon::Timeline::Bossfight

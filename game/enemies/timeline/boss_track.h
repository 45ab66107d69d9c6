#pragma once
// The boss clips of a stage timeline, as design data: a BossTrack holds Boss clips, each naming
// its boss and the timings of the fight's opening. The run controller reads their spans (a run
// continued inside a fight restarts it from the clip's start) and the field raises each boss
// type's fence from them. The fight itself, which pauses the timeline until the boss dies,
// comes with the bosses; until then a boss clip has no run-time state and the timeline plays
// through it.

#include <span>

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

}  // namespace Halcyon::Bossfight

namespace Halcyon::Timeline::Bossfight {

using Halcyon::Bossfight::BossType;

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
    std::unique_ptr<engine::TimelineClipState> CreateState(engine::TrackAsset&, engine::TimelineClip&) override {
        return nullptr;
    }
};

class BossTrack : public engine::TrackAsset {
public:
    void Fields(engine::FieldVisitor&) {}
};

}  // namespace Halcyon::Timeline::Bossfight

#include "game/enemies/timeline/boss_track.h"

#include "engine/data/design_checks.h"

namespace Halcyon::Bossfight {

namespace {
constexpr engine::EnumName kBossTypeNames[] = {
    {"Mask", 0}, {"MegaSlime", 1}, {"QueenWasp", 2}, {"Crab", 3}, {"Void", 4}, {"Bell", 5},
    {"Mask_Strong", 6}, {"MegaSlime_Strong", 7}, {"QueenWasp_Strong", 8}, {"Crab_Strong", 9}, {"Void_Strong", 10},
    {"Bell_Strong", 11}, {"Mask_Mutated", 12}, {"MegaSlime_Mutated", 13}, {"QueenWasp_Mutated", 14},
    {"Crab_Mutated", 15}, {"Void_Mutated", 16}, {"Bell_Mutated", 17}};
}

std::span<const engine::EnumName> EnumNames(BossType) { return kBossTypeNames; }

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

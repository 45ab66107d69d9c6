#include "game/flow/stage_save.h"

namespace Halcyon {

void StageSave::SetSelectedStageId(int id) {
    selectedStageId = id;
    onSelectedStageChanged.Invoke(id);
}

void StageSave::Fields(engine::FieldVisitor& f) {
    // The stored member names are the record's field names.
    f.Field("maxReachedStageId", maxReachedStageId);
    f.Field("selectedStageId", selectedStageId);
    f.Field("isPlaying", IsPlaying);
    f.Field("time", Time);
    f.Field("resetAbilities", ResetStageData);
    f.Field("xpLevel", XPLEVEL);
    f.Field("xp", XP);
    f.Field("enemiesKilled", EnemiesKilled);
}

}  // namespace Halcyon

/*
 * Announces stage selections, brings stored stage ids into the catalogue's range and lists the
 * fields that are saved.
 */
#include "game/flow/stage_save.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Halcyon {

void StageSave::SetSelectedStageId(int id) {
    // Stored before the event, so a listener that reads SelectedStageId sees the new id.
    selectedStageId = id;
    onSelectedStageChanged.Invoke(id);
}

bool StageSave::KeepStagesInRange(int stagesCount) {
    // With 5 stages, 7 becomes 4 and -1 becomes 0. An empty catalogue gives 0, which keeps the
    // clamp's bounds in order.
    int last = std::max(0, stagesCount - 1);
    auto clamp = [last](int& id, const char* what) {
        if (id >= 0 && id <= last) return false;
        engine::Log::Warning(std::string("The saved ") + what + " " + std::to_string(id) + " is not a stage of this game; using " +
                             std::to_string(std::clamp(id, 0, last)));
        id = std::clamp(id, 0, last);
        return true;
    };
    bool changed = clamp(maxReachedStageId, "furthest stage");
    // The |= runs the second clamp even when the first changed something; a short-circuiting ||
    // would skip it.
    changed |= clamp(selectedStageId, "selected stage");
    return changed;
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

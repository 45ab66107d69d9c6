#pragma once
// StageSave: stage progress and the state of a run that may be continued after the process
// ends (save key "Stage"). A new record has stage 0 selected and unlocked and no run to continue.

#include "engine/core/event.h"
#include "game/foundation/save/i_save.h"

namespace Halcyon {

class StageSave : public Save::ISave {
public:
    int MaxReachedStageId() const { return maxReachedStageId; }
    void SetMaxReachedStageId(int id) { maxReachedStageId = id; }
    int SelectedStageId() const { return selectedStageId; }
    // Raises onSelectedStageChanged even when the id stays the same.
    void SetSelectedStageId(int id);

    bool IsFirstStageSelected() const { return selectedStageId == 0; }
    bool IsMaxReachedStageSelected() const { return maxReachedStageId == selectedStageId; }

    engine::Event<int> onSelectedStageChanged;

    // Brings stage ids read from a save into the catalogue's range (logged): a save from another
    // build or a damaged one must not index past the stages. True when something changed.
    bool KeepStagesInRange(int stagesCount);

    void Fields(engine::FieldVisitor& f) override;

    // The run's state, read and written directly by the parts of a run.
    int maxReachedStageId = 0;
    int selectedStageId = 0;
    bool IsPlaying = false;
    float Time = 0;               // timeline time reached by the current run
    bool ResetStageData = false;  // the next stage load starts a new run
    int XPLEVEL = 0;              // counted from 0
    float XP = 0;                 // toward the next level
    int EnemiesKilled = 0;
};

}  // namespace Halcyon

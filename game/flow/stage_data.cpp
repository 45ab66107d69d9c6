/*
 * Reads the stage catalogue and loads the timeline and field layout that each stage names. Load
 * fills every stage's pointers; CheckReferences then dereferences the layouts, so it must run only
 * after a successful load. The table of type names also supplies the text under which a stage's
 * type is looked up among the field kinds.
 */
#include "game/flow/stage_data.h"

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline_loader.h"
#include "game/world/stage_field_data.h"

namespace Halcyon {

namespace {
constexpr engine::EnumName kStageTypeNames[] = {
    {"Endless", 0}, {"VerticalEndless", 1}, {"HorizontalEndless", 2}, {"Rect", 3}};
}

std::span<const engine::EnumName> EnumNames(StageType) { return kStageTypeNames; }

const char* NameOf(StageType type) {
    for (const engine::EnumName& n : kStageTypeNames)
        if (n.value == static_cast<std::int32_t>(type)) return n.name;
    // A value outside the table still gives a string, never null, so callers can build text from
    // it directly.
    return "?";
}

void StageData::Fields(engine::FieldVisitor& f) {
    f.Field("stagePreview", stagePreview);
    f.Field("displayName", displayName);
    f.Field("timeline", timeline);
    f.Field("stageType", stageType);
    f.Field("stageFieldData", stageFieldData);
    f.Field("spotlightColor", spotlightColor);
    f.Field("spotlightShadowColor", spotlightShadowColor);
    f.Field("enemyDamage", enemyDamage);
    f.Field("enemyHP", enemyHP);
}

void StagesDatabase::Load(const engine::TimelineLoader& timelines) {
    engine::LoadDesignData("stages.json", *this);
    // Stage id 0, the selection of a new save, has to exist.
    if (stages.empty()) throw engine::DesignDataError("data/stages.json", "stages", "expected at least one stage");
    for (StageData& stage : stages) {
        stage.timelineAsset = timelines.Load(stage.timeline);
        auto layout = std::make_shared<StageFieldData>();
        layout->Load(stage.stageFieldData);
        stage.fieldData = std::move(layout);
    }
}

void StagesDatabase::CheckReferences(const engine::NameReference& sprites, const engine::NameReference& fieldKinds) const {
    engine::DesignChecks check("data/stages.json");
    for (size_t i = 0; i < stages.size(); ++i) {
        // Locates the entry in a message: the third stage's sprite is reported as
        // "stages[2].stagePreview".
        std::string at = "stages[" + std::to_string(i) + "]";
        check.Refers(sprites, stages[i].stagePreview, at + ".stagePreview");
        check.Refers(fieldKinds, NameOf(stages[i].stageType), at + ".stageType");
        stages[i].GetStageFieldData().CheckReferences(sprites, "data/" + stages[i].stageFieldData);
    }
}

}  // namespace Halcyon

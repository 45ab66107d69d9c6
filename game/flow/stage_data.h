#pragma once
// The stage catalogue: one design record per stage, identified by its position (stage id 0 is
// the first). Each stage names its timeline file and its field layout file; both are read with
// the catalogue, so a bad one stops start-up like any other bad design data.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/vector_math.h"
#include "engine/serialization/record_text.h"

namespace engine {
class TimelineAsset;
class TimelineLoader;
struct NameReference;
}  // namespace engine

namespace Halcyon {

class StageFieldData;

// The kind of playing field a stage uses.
enum class StageType : int32_t { Endless = 0, VerticalEndless = 1, HorizontalEndless = 2, Rect = 3 };
std::span<const engine::EnumName> EnumNames(StageType);
// The design's name ("VerticalEndless").
const char* NameOf(StageType type);

class StageData {
public:
    const std::string& StagePreview() const { return stagePreview; }
    const std::string& DisplayName() const { return displayName; }
    const std::shared_ptr<engine::TimelineAsset>& Timeline() const { return timelineAsset; }
    StageType GetStageType() const { return stageType; }
    const StageFieldData& GetStageFieldData() const { return *fieldData; }
    engine::Color SpotlightColor() const { return spotlightColor; }
    engine::Color SpotlightShadowColor() const { return spotlightShadowColor; }
    float EnemyDamage() const { return enemyDamage; }
    float EnemyHP() const { return enemyHP; }

    void Fields(engine::FieldVisitor& f);

    std::string stagePreview;  // sprite shown in the lobby
    std::string displayName;
    std::string timeline;      // file under data/
    StageType stageType = StageType::Endless;
    std::string stageFieldData;  // field layout file under data/
    engine::Color spotlightColor;
    engine::Color spotlightShadowColor;
    float enemyDamage = 1;  // multiplies every enemy attack of the stage
    float enemyHP = 1;      // multiplies every enemy's health

    std::shared_ptr<engine::TimelineAsset> timelineAsset;
    std::shared_ptr<const StageFieldData> fieldData;
};

class StagesDatabase {
public:
    int StagesCount() const { return int(stages.size()); }
    // No range check: callers keep the id in range.
    const StageData& GetStage(int stageId) const { return stages[size_t(stageId)]; }

    // Reads data/stages.json, every stage's timeline and field layout; throws engine::DesignDataError.
    void Load(const engine::TimelineLoader& timelines);
    // Every stage's preview and its field's pieces are sprites that exist, and its type has a
    // field kind.
    void CheckReferences(const engine::NameReference& sprites, const engine::NameReference& fieldKinds) const;

    void Fields(engine::FieldVisitor& f) { f.Field("stages", stages); }

    std::vector<StageData> stages;
};

}  // namespace Halcyon

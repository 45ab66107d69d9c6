#pragma once
// The stage catalogue: one design record per stage, identified by its position (stage id 0 is
// the first). Each stage names its timeline file; the timelines are read with the catalogue, so
// a bad one stops start-up like any other bad design data.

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

// The kind of playing field a stage uses.
enum class StageType : int32_t { Endless = 0, VerticalEndless = 1, HorizontalEndless = 2, Rect = 3 };
std::span<const engine::EnumName> EnumNames(StageType);

class StageData {
public:
    const std::string& StagePreview() const { return stagePreview; }
    const std::string& DisplayName() const { return displayName; }
    const std::shared_ptr<engine::TimelineAsset>& Timeline() const { return timelineAsset; }
    StageType GetStageType() const { return stageType; }
    engine::Color SpotlightColor() const { return spotlightColor; }
    engine::Color SpotlightShadowColor() const { return spotlightShadowColor; }
    float EnemyDamage() const { return enemyDamage; }
    float EnemyHP() const { return enemyHP; }

    void Fields(engine::FieldVisitor& f);

    std::string stagePreview;  // sprite shown in the lobby
    std::string displayName;
    std::string timeline;      // file under data/
    StageType stageType = StageType::Endless;
    engine::Color spotlightColor;
    engine::Color spotlightShadowColor;
    float enemyDamage = 1;  // multiplies every enemy attack of the stage
    float enemyHP = 1;      // multiplies every enemy's health

    std::shared_ptr<engine::TimelineAsset> timelineAsset;
};

class StagesDatabase {
public:
    int StagesCount() const { return int(stages.size()); }
    // No range check: callers keep the id in range.
    const StageData& GetStage(int stageId) const { return stages[size_t(stageId)]; }

    // Reads data/stages.json and every stage's timeline; throws engine::DesignDataError.
    void Load(const engine::TimelineLoader& timelines);
    // Every stage's preview is a sprite that exists.
    void CheckReferences(const engine::NameReference& sprites) const;

    void Fields(engine::FieldVisitor& f) { f.Field("stages", stages); }

    std::vector<StageData> stages;
};

}  // namespace Halcyon

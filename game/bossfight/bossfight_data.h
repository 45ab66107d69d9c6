#pragma once
// The boss catalogue (data/bossfights.json): per BossType the name its health bar shows, the
// template of the boss (its root carries an EnemyBehavior subclass) and the template of its fence
// (its root carries a BossFenceBehavior). Every variant of a boss is an entry of its own.
//
// A boss joins the game by registering the builder of its template by BossType
// (Catalogues::BossClasses()); an entry whose boss has no class yet still loads, and spawning it
// is refused with an error naming the boss and its template (EnemiesSpawner::SpawnBoss).

#include <string>
#include <vector>

#include "engine/serialization/record_text.h"
#include "game/enemies/timeline/boss_track.h"

namespace engine {
class TimelineAsset;
struct NameReference;
}  // namespace engine

namespace Halcyon::Bossfight {

class BossfightData {
public:
    Bossfight::BossType BossType() const { return bossType; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& BossTemplate() const { return bossTemplate; }
    const std::string& FenceTemplate() const { return fenceTemplate; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("bossType", bossType);
        f.Field("displayName", displayName);
        f.Field("bossTemplate", bossTemplate);
        f.Field("fenceTemplate", fenceTemplate);
    }

    Bossfight::BossType bossType = Bossfight::BossType::Mask;
    std::string displayName;
    std::string bossTemplate;
    std::string fenceTemplate;
};

class BossfightDatabase {
public:
    int BossfightsCount() const { return int(bossfights.size()); }
    // The first entry of that type in list order, or null.
    const BossfightData* GetBossfight(BossType type) const;

    // Reads data/bossfights.json and validates it. Throws engine::DesignDataError.
    void Load();
    // One entry per type, with a name and both templates named; `file` is only used in errors.
    void Validate(const std::string& file) const;
    // Every entry's fence names a template; `file` is only used in errors.
    void CheckReferences(const engine::NameReference& templates, const std::string& file = "data/bossfights.json") const;
    // Every boss clip of the timeline names a type of this catalogue; `file` is the timeline's.
    void CheckBossClips(const engine::TimelineAsset& timeline, const std::string& file) const;

    void Fields(engine::FieldVisitor& f) { f.Field("bossfights", bossfights); }

    std::vector<BossfightData> bossfights;
};

}  // namespace Halcyon::Bossfight

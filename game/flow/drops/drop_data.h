#pragma once
// DropData and DropDatabase: the pickup catalogue (assets/data/drops.json), one entry per kind
// of pickup the game drops: its template, whether a magnet pulls it in, and the least game time
// between two drops of the kind.

#include <string>
#include <vector>

#include "engine/serialization/record_text.h"
#include "game/flow/drop_type.h"

namespace engine {
struct NameReference;
}

namespace Halcyon::Drop {

class DropData {
public:
    Drop::DropType DropType() const { return dropType; }
    bool AffectedByMagnet() const { return affectedByMagnet; }
    float DropCooldown() const { return dropCooldown; }
    const std::string& Template() const { return templateName; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("dropType", dropType);
        f.Field("template", templateName);
        f.Field("affectedByMagnet", affectedByMagnet);
        f.Field("dropCooldown", dropCooldown);
    }

    Drop::DropType dropType = Drop::DropType::SmallGem;
    std::string templateName;  // a registered template whose root carries a DropBehavior
    bool affectedByMagnet = false;
    float dropCooldown = 0;  // game seconds, 0 or more
};

class DropDatabase {
public:
    std::vector<DropData> gems;  // every kind of pickup, not only gems

    int GemsCount() const { return static_cast<int>(gems.size()); }
    const DropData& GetGemData(int index) const { return gems.at(static_cast<size_t>(index)); }
    // The first entry of the kind, or null.
    const DropData* GetGemData(Drop::DropType dropType) const;

    void Fields(engine::FieldVisitor& f) { f.Field("gems", gems); }
    void Load();
    // Cooldowns of 0 or more, and every kind of pickup present: the spawner may drop any of
    // them, and a kind without an entry would have nowhere to come from.
    void Validate(const std::string& file) const;
    void CheckReferences(const engine::NameReference& templates) const;
};

}  // namespace Halcyon::Drop

#pragma once
// PresetData: a testing preset for development runs, read-only design data. With a preset the
// run starts at StartTime, the experience manager at XPLevel and the ability manager grants
// Abilities instead of the weapon choice; it replaces the saved run state. Shipped builds carry
// none (the command line's --preset gives one).

#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/record_text.h"

namespace Halcyon {

namespace Abilities {
class AbilitiesDatabase;
}

// One granted ability: its AbilityType by number and its level, an index into its level table
// (0 is the level of a fresh acquisition); both are checked against the ability catalogue.
struct AbilityDev {
    int32_t abilityType = 0;
    int32_t level = 0;

    void Fields(engine::FieldVisitor& f) {
        f.Field("abilityType", abilityType);
        f.Field("level", level);
    }
};

class PresetData {
public:
    float StartTime() const { return startTime; }
    int XPLevel() const { return xpLevel; }
    const std::vector<AbilityDev>& Abilities() const { return abilities; }

    void Fields(engine::FieldVisitor& f);

    // Reads a preset file as strictly as all design data; throws engine::DesignDataError
    // naming the file and the JSON path, also for a start time or level below 0 and for an
    // ability the catalogue lacks or a level past its last.
    static std::shared_ptr<const PresetData> Load(const std::string& path, const Abilities::AbilitiesDatabase& catalogue);

    float startTime = 0;  // seconds of timeline time
    int xpLevel = 0;      // counted from 0
    std::vector<AbilityDev> abilities;
};

}  // namespace Halcyon

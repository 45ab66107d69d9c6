/*
 * Reads a testing preset from a file and checks it against the ability catalogue before handing it
 * out. The text is parsed into a fresh object through Fields, then the start time, level and each
 * ability are checked in turn. The first problem throws, so a caller receives either a fully
 * checked, read-only preset or none.
 */
#include "game/flow/preset_data.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/data/design_data.h"
#include "game/abilities/abilities_database.h"

namespace Halcyon {

void PresetData::Fields(engine::FieldVisitor& f) {
    f.Field("startTime", startTime);
    f.Field("xpLevel", xpLevel);
    f.Field("abilities", abilities);
}

std::shared_ptr<const PresetData> PresetData::Load(const std::string& path, const Abilities::AbilitiesDatabase& catalogue) {
    std::ifstream in(path);
    if (!in) throw engine::DesignDataError(path, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    auto preset = std::make_shared<PresetData>();
    engine::ReadDesignData(text.str(), path, *preset);
    // Written as a negation so that NaN is rejected too.
    if (!(preset->startTime >= 0)) throw engine::DesignDataError(path, "startTime", "expected 0 or more seconds");
    if (preset->xpLevel < 0) throw engine::DesignDataError(path, "xpLevel", "expected a level of 0 or more");
    for (size_t i = 0; i < preset->abilities.size(); ++i) {
        const AbilityDev& granted = preset->abilities[i];
        std::string at = "abilities[" + std::to_string(i) + "]";
        std::optional<Abilities::AbilityType> type = Abilities::AbilityTypeOf(granted.abilityType);
        // An unknown number and a known type without a catalogue record both end as null and share
        // one error.
        const Abilities::AbilityData* record = type ? catalogue.GetAbility(*type) : nullptr;
        if (!record)
            throw engine::DesignDataError(path, at + ".abilityType",
                                          "expected the number of an ability of data/abilities.json, found " + std::to_string(granted.abilityType));
        // Levels are indices: with a LevelsCount of 5, levels 0 to 4 pass and 5 throws, naming for
        // example abilities[1].level.
        if (granted.level < 0 || granted.level >= record->LevelsCount())
            throw engine::DesignDataError(path, at + ".level", "expected a level of " + Abilities::NameOf(*type) + ", 0 to " +
                                                                std::to_string(record->LevelsCount() - 1) + ", found " +
                                                                std::to_string(granted.level));
    }
    return preset;
}

}  // namespace Halcyon

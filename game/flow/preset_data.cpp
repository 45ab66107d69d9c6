#include "game/flow/preset_data.h"

#include <fstream>
#include <sstream>

#include "engine/data/design_data.h"

namespace Halcyon {

void PresetData::Fields(engine::FieldVisitor& f) {
    f.Field("startTime", startTime);
    f.Field("xpLevel", xpLevel);
    f.Field("abilities", abilities);
}

std::shared_ptr<const PresetData> PresetData::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw engine::DesignDataError(path, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    auto preset = std::make_shared<PresetData>();
    engine::ReadDesignData(text.str(), path, *preset);
    if (!(preset->startTime >= 0)) throw engine::DesignDataError(path, "startTime", "expected 0 or more seconds");
    if (preset->xpLevel < 0) throw engine::DesignDataError(path, "xpLevel", "expected a level of 0 or more");
    for (size_t i = 0; i < preset->abilities.size(); ++i)
        if (preset->abilities[i].level < 1)
            throw engine::DesignDataError(path, "abilities[" + std::to_string(i) + "].level", "expected 1 or more");
    return preset;
}

}  // namespace Halcyon

/*
 * Loads the pickup catalogue and finds entries by kind with a linear search. Load checks the
 * entries themselves, while template names are checked separately by CheckReferences, once the
 * known templates can be passed in.
 */
#include "game/flow/drops/drop_data.h"

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"

namespace Halcyon::Drop {
namespace {
constexpr const char* kFile = "data/drops.json";
std::string EntryPath(size_t i) { return "gems[" + std::to_string(i) + "]"; }
}  // namespace

const DropData* DropDatabase::GetGemData(Drop::DropType dropType) const {
    for (const DropData& entry : gems)
        if (entry.DropType() == dropType) return &entry;
    return nullptr;
}

void DropDatabase::Load() {
    engine::LoadDesignData("drops.json", *this);
    Validate(kFile);
}

void DropDatabase::Validate(const std::string& file) const {
    engine::DesignChecks check(file);
    for (size_t i = 0; i < gems.size(); ++i) {
        check.AtLeast(gems[i].DropCooldown(), 0, EntryPath(i) + ".dropCooldown");
        // Kinds are compared by name, so a second Coin entry at index 7 is reported at
        // gems[7].dropType.
        check.Unique(std::string(NameOf(gems[i].DropType())), EntryPath(i) + ".dropType");
    }
    // Goes from the kinds to the entries to find gaps. DropType{} only picks the overload, and its
    // value is not used.
    for (const engine::EnumName& kind : EnumNames(DropType{}))
        if (!GetGemData(static_cast<DropType>(kind.value)))
            check.Fail("gems", "expected an entry for " + std::string(kind.name));
}

void DropDatabase::CheckReferences(const engine::NameReference& templates) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < gems.size(); ++i) check.Refers(templates, gems[i].Template(), EntryPath(i) + ".template");
}

}  // namespace Halcyon::Drop

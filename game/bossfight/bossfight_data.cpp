/*
 * Loads the boss catalogue and checks it in three steps that need different knowledge. Validate
 * looks at the entries alone, CheckReferences needs the registered template names, and
 * CheckBossClips needs a timeline to compare with the entries. Each step reports to a DesignChecks
 * of its own, giving the path of the field at fault.
 */
#include "game/bossfight/bossfight_data.h"

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline.h"

namespace Halcyon::Bossfight {

namespace {
constexpr const char* kFile = "data/bossfights.json";
std::string EntryPath(size_t i) { return "bossfights[" + std::to_string(i) + "]"; }
}  // namespace

// The pointer leads into the vector, so it holds only until bossfights is changed or loaded again.
const BossfightData* BossfightDatabase::GetBossfight(BossType type) const {
    for (const BossfightData& entry : bossfights)
        if (entry.bossType == type) return &entry;
    return nullptr;
}

void BossfightDatabase::Load() {
    engine::LoadDesignData("bossfights.json", *this);
    Validate(kFile);
}

void BossfightDatabase::Validate(const std::string& file) const {
    engine::DesignChecks check(file);
    for (size_t i = 0; i < bossfights.size(); ++i) {
        const BossfightData& entry = bossfights[i];
        std::string at = EntryPath(i);
        // A second entry of the same type could never be reached, since GetBossfight stops at the
        // first match.
        check.Unique(NameOf(entry.bossType), at + ".bossType");
        if (entry.displayName.empty()) check.Fail(at + ".displayName", "expected the name the boss health bar shows, found an empty text");
        if (entry.bossTemplate.empty()) check.Fail(at + ".bossTemplate", "expected the name of the boss's template, found an empty text");
        if (entry.fenceTemplate.empty()) check.Fail(at + ".fenceTemplate", "expected the name of a fence template, found an empty text");
    }
}

void BossfightDatabase::CheckReferences(const engine::NameReference& templates, const std::string& file) const {
    engine::DesignChecks check(file);
    // Only the fence is looked up; bossTemplate is left out because an entry whose boss has no
    // class yet must still load.
    for (size_t i = 0; i < bossfights.size(); ++i)
        check.Refers(templates, bossfights[i].fenceTemplate, EntryPath(i) + ".fenceTemplate");
}

void BossfightDatabase::CheckBossClips(const engine::TimelineAsset& timeline, const std::string& file) const {
    engine::DesignChecks check(file);
    for (size_t t = 0; t < timeline.tracks.size(); ++t) {
        const engine::TrackAsset& track = *timeline.tracks[t];
        for (size_t c = 0; c < track.clips.size(); ++c) {
            // The cast gives null for clips of other kinds, which are passed over.
            auto* boss = dynamic_cast<const Timeline::Bossfight::Boss*>(track.clips[c].asset.get());
            if (boss && !GetBossfight(boss->bossType))
                check.Fail("tracks[" + std::to_string(t) + "].clips[" + std::to_string(c) + "].bossType",
                           "expected a boss of " + std::string(kFile) + ", found \"" + NameOf(boss->bossType) + "\", which has no entry");
        }
    }
}

}  // namespace Halcyon::Bossfight

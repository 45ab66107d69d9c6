// The boss catalogue: the shipped one and what its checks refuse.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/application.h"
#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline_loader.h"
#include "game/bossfight/bossfight_data.h"
#include "game/content/catalogues.h"

namespace Halcyon::Bossfight {
namespace {

// Checks the boss catalogue from two sides: the shipped data is read through the loaded
// catalogues, and small hand-built databases show how lookups and checks treat duplicates, empty
// fields, unknown fences and timeline clips without an entry. The refusal tests share one pattern:
// a call that returns normally is recorded as a failure, and a thrown DesignDataError is compared
// with the expected path or text. This helper fills in a valid boss and fence by default, so a
// test spells out just the field it wants to break. The last test leaves the catalogue and checks
// how a timeline clip is copied into its running state.
BossfightData Entry(BossType type, std::string name, std::string boss = "Crab Boss", std::string fence = "Round Boss Fence") {
    BossfightData entry;
    entry.bossType = type;
    entry.displayName = std::move(name);
    entry.bossTemplate = std::move(boss);
    entry.fenceTemplate = std::move(fence);
    return entry;
}

class BossfightDataTest : public ::testing::Test {
protected:
    // The assets path has to be set before Load, which reads the catalogues from it. The IsLoaded
    // guard keeps an earlier suite's catalogues when several suites run in one process.
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
};

// Six bosses in three variants: every type once, each with a name and a fence that exists.
TEST_F(BossfightDataTest, TheShippedCatalogueHasEveryBossTypeOnceWithAFence) {
    const BossfightDatabase& bosses = Catalogues::Get().bossfights;
    EXPECT_EQ(bosses.BossfightsCount(), 18);
    std::set<int> types;
    for (const BossfightData& entry : bosses.bossfights) {
        // The set drops repeats and sorts, and the checks after the loop rely on both.
        types.insert(int(entry.BossType()));
        EXPECT_FALSE(entry.DisplayName().empty()) << NameOf(entry.BossType());
        EXPECT_TRUE(Catalogues::Get().templates.Contains(entry.FenceTemplate())) << NameOf(entry.BossType());
        // Compares addresses, not contents. A lookup yields the first entry of a type, so a second
        // entry of the same type would get the earlier one's address and fail here.
        EXPECT_EQ(bosses.GetBossfight(entry.BossType()), &entry);
    }
    // Eighteen distinct whole numbers with a lowest of 0 and a highest of 17 leave no gap, so
    // together these three checks prove that each value from 0 to 17 occurs.
    EXPECT_EQ(types.size(), 18u);
    EXPECT_EQ(*types.begin(), 0);
    EXPECT_EQ(*types.rbegin(), 17);
}

TEST_F(BossfightDataTest, ALookupTakesTheFirstEntryOfTheTypeOrNone) {
    BossfightDatabase bosses;
    // The two Crab entries stand apart with Mask between them, so the lookup has to settle on
    // index 0 rather than index 2. Bell is left out to get the null answer.
    bosses.bossfights = {Entry(BossType::Crab, "FIRST"), Entry(BossType::Mask, "MASK"), Entry(BossType::Crab, "SECOND")};
    ASSERT_NE(bosses.GetBossfight(BossType::Crab), nullptr);
    EXPECT_EQ(bosses.GetBossfight(BossType::Crab)->DisplayName(), "FIRST");
    EXPECT_EQ(bosses.GetBossfight(BossType::Bell), nullptr);
}

TEST_F(BossfightDataTest, BadEntriesAreRefusedWithTheirPath) {
    // Each row breaks one rule and keeps the other fields valid. The says text is searched for
    // inside the message, so it pins the file, the zero-based entry index and the field name. For
    // a repeated type the error points at the later entry, [1], and names the earlier one, [0].
    struct Case {
        const char* name;
        std::vector<BossfightData> entries;
        const char* says;
    } cases[] = {
        {"type twice", {Entry(BossType::Crab, "A"), Entry(BossType::Crab, "B")}, "x.json: bossfights[1].bossType: \"Crab\" is already used at bossfights[0].bossType"},
        {"no name", {Entry(BossType::Void, "")}, "x.json: bossfights[0].displayName: expected the name the boss health bar shows"},
        {"no boss template", {Entry(BossType::Void, "V", "")}, "x.json: bossfights[0].bossTemplate: expected the name of the boss's template"},
        {"no fence template", {Entry(BossType::Void, "V", "Void Boss", "")}, "x.json: bossfights[0].fenceTemplate: expected the name of a fence template"},
    };
    for (const Case& c : cases) {
        BossfightDatabase bosses;
        bosses.bossfights = c.entries;
        try {
            bosses.Validate("x.json");
            // Reached when Validate returns without throwing. It records the failure and lets the
            // loop go on to the remaining rows.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::DesignDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(BossfightDataTest, AFenceThatIsNoTemplateIsRefused) {
    BossfightDatabase bosses;
    // Entry 0 keeps the default fence and must pass, so the index 1 in the expected path shows
    // that the check walks on past good entries.
    bosses.bossfights = {Entry(BossType::Crab, "C"), Entry(BossType::Bell, "B", "Bell Boss", "Triangle Boss Fence")};
    try {
        bosses.CheckReferences(Catalogues::Get().Templates(), "x.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::DesignDataError& e) {
        EXPECT_EQ(e.path(), "bossfights[1].fenceTemplate");
        EXPECT_NE(std::string(e.what()).find("\"Triangle Boss Fence\""), std::string::npos) << e.what();
    }
}

TEST_F(BossfightDataTest, ABossClipOfATypeWithoutAnEntryIsRefusedWithItsPath) {
    // Two clips on one track: the first type will have an entry in the database below, the second
    // will not.
    auto timeline = Catalogues::Timelines().Parse(
        R"({"tracks": [{"type": "BossTrack", "name": "Bosses", "clips": [
            {"type": "Boss", "start": 10, "duration": 5, "bossType": "Crab", "bossUIWarningDuration": 2,
             "bossRedCircleSpawnDuration": 1, "bossRedCircleStayDuration": 2,
             "bossSpawnOffsetFromPlayer": {"x": 0, "y": 1.5}, "shouldSpawnChest": false},
            {"type": "Boss", "start": 40, "duration": 5, "bossType": "Bell_Mutated", "bossUIWarningDuration": 2,
             "bossRedCircleSpawnDuration": 1, "bossRedCircleStayDuration": 2,
             "bossSpawnOffsetFromPlayer": {"x": 0, "y": 1.5}, "shouldSpawnChest": false}]}]})",
        "t.json");
    BossfightDatabase bosses;
    bosses.bossfights = {Entry(BossType::Crab, "C")};
    try {
        bosses.CheckBossClips(*timeline, "data/timelines/t.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::DesignDataError& e) {
        // The error carries the path handed to CheckBossClips, not the shorter name the timeline
        // was parsed under.
        EXPECT_EQ(e.file(), "data/timelines/t.json");
        EXPECT_EQ(e.path(), "tracks[0].clips[1].bossType");
        EXPECT_NE(std::string(e.what()).find("Bell_Mutated"), std::string::npos) << e.what();
    }
    // Adding the one absent type makes the same timeline pass, which shows that nothing else in it
    // caused the refusal.
    bosses.bossfights.push_back(Entry(BossType::Bell_Mutated, "B"));
    EXPECT_NO_THROW(bosses.CheckBossClips(*timeline, "data/timelines/t.json"));
}

// The clip's state copies the two circle durations by meaning, not by position.
TEST_F(BossfightDataTest, TheFightsStateTakesEachTimingByItsMeaning) {
    Timeline::Bossfight::Boss clip;
    clip.bossType = BossType::Crab_Mutated;
    clip.bossUIWarningDuration = 3;
    // The spawn and stay times differ, 1.25 and 4.5, so swapping them in the copy would fail both
    // checks below.
    clip.bossRedCircleSpawnDuration = 1.25f;
    clip.bossRedCircleStayDuration = 4.5f;
    clip.bossSpawnOffsetFromPlayer = {2, -1};
    clip.shouldSpawnChest = true;
    Timeline::Bossfight::BossBehavior state(clip);
    EXPECT_EQ(state.BossType, BossType::Crab_Mutated);
    EXPECT_FLOAT_EQ(state.WarningDuration, 3);
    EXPECT_FLOAT_EQ(state.BossRedCircleSpawnDuration, 1.25f);
    EXPECT_FLOAT_EQ(state.BossRedCircleStayDuration, 4.5f);
    EXPECT_FLOAT_EQ(state.BossSpawnOffset.x, 2);
    EXPECT_FLOAT_EQ(state.BossSpawnOffset.y, -1);
    EXPECT_TRUE(state.ShouldSpawnChest);
    // A state built from a clip has not begun its fight yet.
    EXPECT_FALSE(state.hasStarted);
}

}  // namespace
}  // namespace Halcyon::Bossfight

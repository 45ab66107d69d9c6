// Wave and camera clips as the game reads them from a stage timeline file: their fields, and the
// values that stop start-up with the file and the JSON path.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/design_checks.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/catalogues.h"
#include "game/enemies/timeline/burst_wave.h"
#include "game/enemies/timeline/camera_track.h"
#include "game/enemies/timeline/continuous_wave.h"
#include "game/enemies/timeline/maintain_wave.h"

namespace Halcyon::Timeline {
namespace {

// Holds the "waveOverride" key as well as its object, so it can be pasted straight in as a member
// of a clip. With every flag off the numbers have no effect on an enemy, but they still have to
// pass the loader's range checks.
const std::string kNoOverride = R"("waveOverride": {"useDamageOverride": false, "damageOverride": 1, "useHPOverride": false,
    "hpOverride": 1, "useSpeedOverride": false, "speedOverride": 1, "useDropOverride": false, "dropOverride": []})";

// Builds the JSON of one wave clip. The caller's fields are bare members without braces and come
// last, so they must not be empty or end in a comma. std::to_string writes 10 as 10.000000, which
// is still a valid JSON number.
std::string Clip(const std::string& type, const std::string& fields, double start = 0, double duration = 10,
                 const std::string& override = kNoOverride) {
    return R"({"type": ")" + type + R"(", "start": )" + std::to_string(start) + R"(, "duration": )" +
           std::to_string(duration) + ", " + override + R"(, "circularSpawn": false, )" + fields + "}";
}

// Wraps clips in a single wave track, which is why the error paths of the cases built with it
// begin at tracks[0]. Several clips are passed as one string joined by commas. The kind is always
// quoted, so a numeric kind needs its own text.
std::string Timeline(const std::string& enemyType, const std::string& clips) {
    return R"({"tracks": [{"type": "WaveTrack", "name": "Waves", "enemyType": ")" + enemyType + R"(", "clips": [)" +
           clips + "]}]}";
}

TEST(WaveDataTest, ReadsEveryWaveKindWithItsOverrideAndTheCameraClips) {
    // Kinds and easings are given here both by name and by number, so one parse covers both
    // spellings: 28 must read as Mutated_Eye and 26 as BackOut.
    std::string text = R"({"tracks": [
        {"type": "WaveTrack", "name": "Bats", "enemyType": "ShadeBat", "clips": [
          {"type": "BurstWave", "start": 5, "duration": 20, "circularSpawn": true, "enemiesCount": 10, "burstCount": 3,
           "waveOverride": {"useDamageOverride": true, "damageOverride": 2.5, "useHPOverride": true, "hpOverride": 50,
                            "useSpeedOverride": false, "speedOverride": 9, "useDropOverride": true,
                            "dropOverride": [{"dropType": "Chest", "chance": 100}]}},
          )" + Clip("ContinuousWave", R"("continuousSpawnPerSecond": 0.5)", 30, 60) + R"(]},
        {"type": "WaveTrack", "name": "Eyes", "enemyType": 28, "clips": [)" +
                       Clip("MaintainWave", R"("enemiesCount": 40)") + R"(]},
        {"type": "CameraTrack", "name": "Zoom", "clips": [
          {"type": "CameraControl", "start": 60, "duration": 4, "targetCameraSize": 6.5, "easingType": "SineInOut"},
          {"type": "CameraControl", "start": 90, "duration": 4, "targetCameraSize": 5, "easingType": 26}]}]})";
    // The second argument is just the name used in error messages; the text itself comes from the
    // string.
    auto timeline = Catalogues::Timelines().Parse(text, "t.json");
    ASSERT_EQ(timeline->tracks.size(), 3u);
    // Casting to a reference makes a wrong type throw std::bad_cast and fail the test, where a
    // pointer cast would give null and then be read through.
    auto& bats = dynamic_cast<WaveTrack&>(*timeline->tracks[0]);
    EXPECT_EQ(bats.enemyType, Enemy::EnemyType::ShadeBat);
    auto& burst = dynamic_cast<BurstWave&>(*bats.clips[0].asset);
    EXPECT_TRUE(burst.circularSpawn);
    EXPECT_EQ(burst.enemiesCount, 10);
    EXPECT_EQ(burst.burstCount, 3);
    const WaveOverride& o = burst.waveOverride;
    // The fractions in this test (2.5, 0.5, 6.5) are exact in a float, so plain equality is
    // enough.
    EXPECT_EQ(o.ApplyDamageOverride(1), 2.5f);
    // Passing 7 and getting 50 shows that the health is replaced, not multiplied or added to.
    EXPECT_EQ(o.ApplyHPOverride(7), 50);
    // The file gives a speed of 9 with its flag off, so a result of 9 would mean the flag was
    // ignored.
    EXPECT_EQ(o.ApplySpeedOverride(1.5f), 1.5f) << "the flag is off: the enemy's own speed";
    // Two drops of the enemy's own go in. A result of one means they were dropped; appending the
    // override would have given three.
    std::vector<Enemy::EnemyDropData> own(2);
    ASSERT_EQ(o.ApplyDropOverride(own).size(), 1u) << "the whole table is replaced";
    EXPECT_EQ(o.ApplyDropOverride(own)[0].dropType, Drop::DropType::Chest);
    EXPECT_EQ(dynamic_cast<ContinuousWave&>(*bats.clips[1].asset).continuousSpawnPerSecond, 0.5f);
    EXPECT_EQ(dynamic_cast<WaveTrack&>(*timeline->tracks[1]).enemyType, Enemy::EnemyType::Mutated_Eye);
    EXPECT_EQ(dynamic_cast<MaintainWave&>(*timeline->tracks[1]->clips[0].asset).enemiesCount, 40);
    auto& zoom = dynamic_cast<CameraControl&>(*timeline->tracks[2]->clips[0].asset);
    EXPECT_EQ(zoom.targetCameraSize, 6.5f);
    EXPECT_EQ(zoom.easingType, Easing::EasingType::SineInOut);
    EXPECT_EQ(dynamic_cast<CameraControl&>(*timeline->tracks[2]->clips[1].asset).easingType, Easing::EasingType::BackOut);
}

// Each case breaks one value of an otherwise valid file, so the error can come from that value
// alone. The second clip of the "keep alive" case carries the fault to prove that the path counts
// clips: clips[1], not clips[0]. Ranges are tried just outside their limit where that matters,
// such as a burst count of 0 or a drop chance of 101.
TEST(WaveDataTest, BadWavesAndZoomsStopTheLoadWithFileAndPath) {
    // The label names the case in a failure, and expected is the beginning of the message, not all
    // of it.
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    } cases[] = {
        {"an enemy kind that does not exist", Timeline("Ghost", Clip("MaintainWave", R"("enemiesCount": 3)")),
         "t.json: tracks[0].enemyType: expected one of Pumpkin, Bat,"},
        {"a negative burst size", Timeline("Bat", Clip("BurstWave", R"("enemiesCount": -5, "burstCount": 2)")),
         "t.json: tracks[0].clips[0].enemiesCount: expected a number of at least 1, found -5"},
        {"no bursts", Timeline("Bat", Clip("BurstWave", R"("enemiesCount": 5, "burstCount": 0)")),
         "t.json: tracks[0].clips[0].burstCount: expected a number of at least 1, found 0"},
        {"a negative count to keep alive",
         Timeline("Bat", Clip("MaintainWave", R"("enemiesCount": 2)") + "," + Clip("MaintainWave", R"("enemiesCount": -1)", 20)),
         "t.json: tracks[0].clips[1].enemiesCount: expected a number of at least 1, found -1"},
        {"a rate below one in a hundred seconds",
         Timeline("Bat", Clip("ContinuousWave", R"("continuousSpawnPerSecond": 0.001)")),
         "t.json: tracks[0].clips[0].continuousSpawnPerSecond: expected a number of at least 0.01, found 0.001"},
        {"a wave of no length", Timeline("Bat", Clip("ContinuousWave", R"("continuousSpawnPerSecond": 1)", 30, 0)),
         "t.json: tracks[0].clips[0].duration: expected seconds (a number > 0), found 0"},
        {"a wave without its override", Timeline("Bat", R"({"type": "MaintainWave", "start": 0, "duration": 5, "circularSpawn": false, "enemiesCount": 1})"),
         "t.json: tracks[0].clips[0].waveOverride: missing"},
        {"an override's health of zero",
         Timeline("Bat", Clip("MaintainWave", R"("enemiesCount": 1)", 0, 10, R"("waveOverride": {"useDamageOverride": false,
             "damageOverride": 1, "useHPOverride": true, "hpOverride": 0, "useSpeedOverride": false, "speedOverride": 1,
             "useDropOverride": false, "dropOverride": []})")),
         "t.json: tracks[0].clips[0].waveOverride.hpOverride: expected a number above 0, found 0"},
        {"an override's drop chance over 100",
         Timeline("Bat", Clip("MaintainWave", R"("enemiesCount": 1)", 0, 10, R"("waveOverride": {"useDamageOverride": false,
             "damageOverride": 1, "useHPOverride": false, "hpOverride": 1, "useSpeedOverride": false, "speedOverride": 1,
             "useDropOverride": true, "dropOverride": [{"dropType": "Coin", "chance": 10}, {"dropType": "Food", "chance": 101}]})")),
         "t.json: tracks[0].clips[0].waveOverride.dropOverride[1].chance: expected a number from 0 to 100, found 101"},
        {"a negative override speed",
         Timeline("Bat", Clip("MaintainWave", R"("enemiesCount": 1)", 0, 10, R"("waveOverride": {"useDamageOverride": false,
             "damageOverride": 1, "useHPOverride": false, "hpOverride": 1, "useSpeedOverride": true, "speedOverride": -2,
             "useDropOverride": false, "dropOverride": []})")),
         "t.json: tracks[0].clips[0].waveOverride.speedOverride: expected a number of at least 0, found -2"},
        {"a zoom to nothing",
         R"({"tracks": [{"type": "CameraTrack", "clips": [{"type": "CameraControl", "start": 0, "duration": 2, "targetCameraSize": 0, "easingType": 0}]}]})",
         "t.json: tracks[0].clips[0].targetCameraSize: expected a number above 0, found 0"},
        {"an easing that does not exist",
         R"({"tracks": [{"type": "CameraTrack", "clips": [{"type": "CameraControl", "start": 0, "duration": 2, "targetCameraSize": 6, "easingType": "Wobble"}]}]})",
         "t.json: tracks[0].clips[0].easingType: expected one of Linear, QuadIn,"},
    };
    for (const Case& c : cases) {
        try {
            // Must throw DesignDataError. An exception of another type is not caught here and
            // would end the test with the remaining cases unchecked.
            Catalogues::Timelines().Parse(c.text, "t.json");
            // Records the failure without leaving the loop, so one wrongly accepted file does not
            // hide the results of the others.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::DesignDataError& e) {
            // Compares only as many characters as the case gives. The messages that list valid
            // names are cut after the first few, so a kind or easing added later in the list does
            // not break the test. A message shorter than expected still fails, as substr stops at
            // its end.
            EXPECT_EQ(std::string(e.what()).substr(0, c.expected.size()), c.expected) << c.what;
        }
    }
}

// A kind can be a valid enum name, and so pass the parser, yet have no entry in the enemy
// catalogue. CheckWaveTracks is the separate step that finds this once the timeline is parsed.
TEST(WaveDataTest, AWaveTrackMustNameAKindOfTheEnemyCatalogue) {
    // The camera track in front has no enemy kind, so the check must step over it and still count
    // it: the bad track is reported as tracks[2], although it is the second wave track.
    auto timeline = Catalogues::Timelines().Parse(
        R"({"tracks": [{"type": "CameraTrack", "clips": []},
                       {"type": "WaveTrack", "enemyType": "Bat", "clips": []},
                       {"type": "WaveTrack", "enemyType": "Special_Shade", "clips": []}]})",
        "t.json");
    // Pairs the wording for the error message with the test for a known name. Accepting just "Bat"
    // makes tracks[1] pass and tracks[2] fail.
    engine::NameReference batsOnly{"an enemy of data/enemies.json", [](std::string_view name) { return name == "Bat"; }};
    try {
        CheckWaveTracks(*timeline, "data/timelines/t.json", batsOnly);
        ADD_FAILURE() << "a kind missing from the catalogue was accepted";
    } catch (const engine::DesignDataError& e) {
        // The whole message is compared. Its file part is the path handed to CheckWaveTracks, not
        // the shorter name given to the parser.
        EXPECT_STREQ(e.what(), "data/timelines/t.json: tracks[2].enemyType: expected the name of an enemy of data/enemies.json, "
                               "found \"Special_Shade\"");
    }
    // The same timeline passes once every name is known, which shows that the error above came
    // from the reference and not from the timeline's shape.
    engine::NameReference every{"an enemy", [](std::string_view) { return true; }};
    EXPECT_NO_THROW(CheckWaveTracks(*timeline, "t.json", every));
}

}  // namespace
}  // namespace Halcyon::Timeline

/*
 * Parses timeline JSON with a loader that knows one track type and one clip type, then checks the
 * objects built and the wording of the errors. The "type" member selects the registered class,
 * Fields reads its own members, and Validate checks a clip's bounds. Errors begin with the name
 * given to Parse and the path of the offending member.
 */
#include "engine/timeline/timeline_loader.h"

#include <gtest/gtest.h>

#include "engine/data/design_checks.h"

namespace engine {
namespace {

// The default of 1 doesn't make the member optional: a track without "multiplier" is refused as
// missing.
struct CountTrack : TrackAsset {
    int multiplier = 1;
    void Fields(FieldVisitor& f) { f.Field("multiplier", multiplier); }
};

struct CountClip : ClipAsset {
    int count = 0;
    void Fields(FieldVisitor& f) { f.Field("count", count); }
    std::unique_ptr<TimelineClipState> CreateState(TrackAsset&, TimelineClip&) override {
        // Timelines are only loaded here, not played, so the plain base state is enough.
        return std::make_unique<TimelineClipState>();
    }
    // The path passed in is the clip's own, such as tracks[0].clips[1], so only the member's name
    // is added.
    void Validate(const DesignChecks& check, const std::string& path) const override {
        check.AtLeast(count, 0, path + ".count");
    }
};

// The names registered here are the ones "type" must match, and the error for an unknown track
// type lists them.
TimelineLoader MakeLoader() {
    TimelineLoader loader;
    loader.RegisterTrack<CountTrack>("CountTrack");
    loader.RegisterClip<CountClip>("CountClip");
    return loader;
}

TEST(TimelineLoaderTest, BuildsTypedTracksAndClipsInOrder) {
    auto timeline = MakeLoader().Parse(R"({"tracks": [
        {"type": "CountTrack", "name": "first", "multiplier": 3, "clips": [
            {"type": "CountClip", "start": 0, "duration": 10, "count": 5},
            {"type": "CountClip", "start": 12.5, "duration": 2, "count": 1}]},
        {"type": "CountTrack", "multiplier": 1, "clips": []}]})", "t.json");
    ASSERT_EQ(timeline->tracks.size(), 2u);
    // The cast is unchecked and relies on CountTrack being the only track type registered.
    auto& first = static_cast<CountTrack&>(*timeline->tracks[0]);
    EXPECT_EQ(first.name, "first");
    EXPECT_EQ(first.multiplier, 3);
    ASSERT_EQ(first.clips.size(), 2u);
    EXPECT_DOUBLE_EQ(first.clips[1].start, 12.5);
    EXPECT_EQ(static_cast<CountClip&>(*first.clips[1].asset).count, 1);
    // The end of the latest clip counts: 12.5 + 2 = 14.5.
    EXPECT_DOUBLE_EQ(timeline->duration(), 14.5);
}

TEST(TimelineLoaderTest, RejectsUnknownTypesAndBadClipsWithTheirPath) {
    TimelineLoader loader = MakeLoader();
    // Compares only the beginning of the message, so a case may leave out whatever follows.
    auto expectError = [&](const char* text, const std::string& start) {
        try {
            loader.Parse(text, "t.json");
            // Reached only if Parse returned without throwing.
            ADD_FAILURE() << "accepted " << text;
        } catch (const DesignDataError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start);
        }
    };
    expectError(R"({"tracks": [{"type": "Nope", "clips": []}]})",
                "t.json: tracks[0].type: expected a track type (CountTrack), found \"Nope\"");
    // A start of 0 is allowed, while a duration has to be above 0.
    expectError(R"({"tracks": [{"type": "CountTrack", "multiplier": 1, "clips": [{"type": "CountClip", "start": -1, "duration": 1, "count": 1}]}]})",
                "t.json: tracks[0].clips[0].start: expected seconds (a number >= 0), found -1");
    expectError(R"({"tracks": [{"type": "CountTrack", "multiplier": 1, "clips": [{"type": "CountClip", "start": 0, "duration": 1}]}]})",
                "t.json: tracks[0].clips[0].count: missing");
    // A clip of no length would never play; one without a length at all is refused the same way.
    expectError(R"({"tracks": [{"type": "CountTrack", "multiplier": 1, "clips": [{"type": "CountClip", "start": 4, "duration": 0, "count": 1}]}]})",
                "t.json: tracks[0].clips[0].duration: expected seconds (a number > 0), found 0");
    expectError(R"({"tracks": [{"type": "CountTrack", "multiplier": 1, "clips": [{"type": "CountClip", "start": 4, "count": 1}]}]})",
                "t.json: tracks[0].clips[0].duration: missing");
    // The clip's own bounds, under the clip's path.
    expectError(R"({"tracks": [{"type": "CountTrack", "multiplier": 1, "clips": [
                      {"type": "CountClip", "start": 0, "duration": 1, "count": 1},
                      {"type": "CountClip", "start": 1, "duration": 1, "count": -2}]}]})",
                "t.json: tracks[0].clips[1].count: expected a number of at least 0, found -2");
    expectError(R"({"tracks": [{"type": "CountTrack", "clips": []}]})", "t.json: tracks[0].multiplier: missing");
    // With the key misspelt, the error names the member that was expected.
    expectError(R"({"track": []})", "t.json: tracks: missing");
}

}  // namespace
}  // namespace engine

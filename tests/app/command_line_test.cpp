/*
 * Feeds made-up argument lists to the command-line parser in-process and checks the status it
 * returns, the text it prints and the options it fills in. The parsing tests go through Parse,
 * which captures both output streams around the call. An empty status means the arguments were
 * accepted, 0 that help or the version was printed, and kExitBadInput that they were refused. The
 * last test instead checks the scene list against the scenes registered with a runtime.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace app {
namespace {

struct Parsed {
    std::optional<int> status;
    std::string out, err;
    AppOptions options;
};

Parsed Parse(std::vector<const char*> args) {
    // The parser gets a program name first, as main would; args is a copy, so the insertion leaves
    // the caller's table of cases unchanged.
    args.insert(args.begin(), "halcyon");
    Parsed p;
    // GoogleTest allows one capture per stream at a time, so both are ended below before another
    // Parse can begin.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.status = ParseCommandLine(int(args.size()), args.data(), p.options);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(CommandLineTest, BadValuesAreRefusedNamingTheOptionAndWhy) {
    struct Case {
        std::vector<const char*> args;
        // Matched as a substring of the error output, so a case may give just the part that
        // matters to it.
        const char* message;
    };
    // Several values sit just past a limit: seed 4294967296 is one above the largest accepted, and
    // screenshot frame 3601 is one after the headless default of 3600.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames: expected a whole number from 0 to 1099511627776, found 'abc', which is not a whole number"},
        {{"--frames", "12x"}, "found '12x', which is not a whole number"},
        {{"--frames", "-3"}, "--frames: expected a whole number from 0 to 1099511627776, found -3"},
        {{"--seed", "4294967296"}, "--seed: expected a whole number from 0 to 4294967295, found 4294967296"},
        {{"--frame-time", "nan"}, "--frame-time: expected seconds from 0.0001 to 1, found 'nan', which is not a finite number"},
        {{"--frame-time", "inf"}, "found 'inf', which is not a finite number"},
        {{"--frame-time", "2"}, "--frame-time: expected seconds from 0.0001 to 1, found 2"},
        {{"--scene", "Nowhere"}, "no scene is called 'Nowhere' (scenes: Main Menu, Game, Loading Screen"},
        {{"--headless", "--screenshot", "x.png", "--screenshot-frame", "50", "--frames", "10"},
         "--screenshot-frame: frame 50 comes after the run's last frame, 10 (--frames)"},
        {{"--headless", "--screenshot", "x.png", "--screenshot-frame", "3601"},
         "frame 3601 comes after the run's last frame, 3600 (the headless default)"},
        {{"--screenshot-frame", "5"}, "--screenshot-frame: needs --screenshot FILE"},
        {{"--window-size", "960"}, "--window-size: expected WIDTHxHEIGHT in pixels, each from 64 to 8192, found '960'"},
        {{"--window-size", "960x"}, "found '960x'"},
        {{"--window-size", "960x540px"}, "found '960x540px'"},
        {{"--window-size", "32x540"}, "found '32x540'"},
        {{"--window-size", "960x9000"}, "found '960x9000'"},
        {{"--autoplay-seed", "3"}, "--autoplay-seed requires --autoplay"},
        {{"--autoplay", "--autoplay-seed", "-1"}, "--autoplay-seed"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.args);
        // An empty status compares unequal to the code, so a bad value that gets accepted fails
        // here without the optional being dereferenced.
        EXPECT_EQ(p.status, kExitBadInput) << c.message;
        EXPECT_NE(p.err.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in:\n" << p.err;
    }
}

TEST(CommandLineTest, GoodValuesAreTakenAsGiven) {
    Parsed p = Parse({"--headless", "--frames", "10", "--frame-time", "0.02", "--seed", "4294967295", "--screenshot",
                      "x.png", "--screenshot-frame", "10", "--scene", "Core Demo", "--window-size", "1280x720"});
    // Screenshot frame 10 with 10 frames is the upper edge: the last frame itself is still
    // allowed.
    ASSERT_FALSE(p.status) << p.err;
    EXPECT_EQ(p.options.frames, 10);
    EXPECT_DOUBLE_EQ(p.options.frameTime, 0.02);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.screenshotFrame, 10);
    EXPECT_EQ(p.options.scene, "Core Demo");
    EXPECT_EQ(p.options.windowWidth, 1280);
    EXPECT_EQ(p.options.windowHeight, 720);
    EXPECT_EQ(p.options.autoplaySeed, -1) << "cards by the fixed rule unless a seed is given";
    Parsed seeded = Parse({"--autoplay", "--autoplay-seed", "4294967295", "--frame-stats"});
    ASSERT_FALSE(seeded.status) << seeded.err;
    // The field must tell -1 (no seed) from the largest 32-bit seed, so it has to be wider than 32
    // bits.
    EXPECT_EQ(seeded.options.autoplaySeed, 4294967295);
    EXPECT_TRUE(seeded.options.frameStats);
}

TEST(CommandLineTest, HelpListsVersionScenesAndExitStatuses) {
    Parsed p = Parse({"--help"});
    EXPECT_EQ(p.status, 0);
    for (const char* expected : {"--version", "--list-objects", "Scenes: Main Menu, Game, Loading Screen, Core Demo, Render Sandbox",
                                 "Exit status:"})
        EXPECT_NE(p.out.find(expected), std::string::npos) << expected << " missing from:\n" << p.out;

    Parsed version = Parse({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, making this a prefix
    // test that leaves the version number open.
    EXPECT_EQ(version.out.rfind("Halcyon ", 0), 0u) << version.out;
}

TEST(CommandLineTest, ListObjectsAndAScriptExcludeEachOther) {
    std::filesystem::path script = std::filesystem::temp_directory_path() / "command_line_test_script.txt";
    // The temporary stream is destroyed at the end of this statement, so the script is written and
    // closed before Parse runs.
    std::ofstream(script) << "quit\n";
    Parsed p = Parse({"--list-objects", "--script", script.c_str()});
    EXPECT_EQ(p.status, kExitBadInput);
    EXPECT_NE(p.err.find("excludes"), std::string::npos) << p.err;
    std::filesystem::remove(script);
}

TEST(CommandLineTest, EveryListedSceneIsRegistered) {
    engine::Runtime runtime;
    RegisterScenes(runtime.sceneManager());
    for (const std::string& name : SceneNames()) EXPECT_TRUE(runtime.sceneManager().IsRegistered(name)) << name;
}

}  // namespace
}  // namespace app

/*
 * Checks the script driver in two stages: parsing, where a bad line yields an exact message with
 * its line number, and running, where scripts are stepped against a real runtime. The running
 * tests replace the outside world with hooks that record their calls; a hook returns an empty
 * string for success or an error text, which ends the script. Script time is the runtime's own, so
 * waits and key holds are checked by counting frames of a tenth of a second.
 */
#include "app/script_driver.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace app {
namespace {

TEST(ScriptDriverTest, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"wait", "s.txt:1: expected `wait SECONDS`"},
                   {"# comment\n\nwait -1", "s.txt:3: expected `wait SECONDS`"},
                   {"key Left", "s.txt:1: expected `key NAME SECONDS`"},
                   {"click", "s.txt:1: expected `click NAME`"},
                   {"quit now", "s.txt:1: `quit` takes nothing after it"},
                   {"hold Up", "s.txt:1: expected `hold NAME SECONDS`"},
                   {"dump", "s.txt:1: expected `dump FILE`"},
                   {"list-objects Canvas", "s.txt:1: `list-objects` takes nothing after it"},
                   {"jump 3", "s.txt:1: unknown command `jump` (known: wait, click, key, hold, expect-scene, "
                              "expect-text, screenshot, dump, list-objects, quit)"}}) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// Opens an empty scene called Main Menu, which gives expect-scene something to find. The hooks
// start unset, and each test fills in those its script needs.
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_.sceneManager().RegisterScene("Main Menu", [](engine::Scene&) {});
        runtime_.sceneManager().LoadScene("Main Menu");
    }
    // Runs the script to its end at 10 frames a second; returns the frames stepped.
    int Play(ScriptDriver& script) {
        int frames = 0;
        // BeforeFrame runs before each step, so commands that need no time add no frames to the
        // count.
        while (script.BeforeFrame(runtime_, hooks_)) {
            runtime_.Step(0.1);
            ++frames;
        }
        return frames;
    }
    ScriptDriver Parse(const char* text) {
        std::string error;
        auto s = ScriptDriver::Parse(text, "s.txt", error);
        EXPECT_TRUE(s) << error;
        return *s;
    }

    engine::Runtime runtime_;
    ScriptHooks hooks_;
    std::vector<std::string> clicks_;
};

TEST_F(ScriptRunTest, WaitsAdvanceRealTimeAndCommandsRunInOrder) {
    hooks_.click = [this](const std::string& name) {
        clicks_.push_back(name);
        return std::string();
    };
    ScriptDriver s = Parse("click playButton\nwait 0.5\nexpect-scene Main Menu\nclick Canvas/back button\nquit\nclick never");
    // Only the wait costs frames: 0.5 seconds at 0.1 a step makes 5. The click after quit must not
    // be recorded, and the second name shows that a target may contain spaces.
    EXPECT_EQ(Play(s), 5);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"playButton", "Canvas/back button"}));
    EXPECT_TRUE(s.failure().empty());
}

TEST_F(ScriptRunTest, FailedExpectationsStopTheRunWithTheirLine) {
    hooks_.readText = [](const std::string&, std::string& text) {
        text = "Stage 1";
        return std::string();
    };
    ScriptDriver scene = Parse("wait 0.1\nexpect-scene Game\nquit");
    Play(scene);
    EXPECT_EQ(scene.failure(), "s.txt:2: expected scene 'Game' to be open; open scenes: [Main Menu]");

    ScriptDriver text = Parse("expect-text stageLabel \"Stage 2\"");
    Play(text);
    EXPECT_EQ(text.failure(), "s.txt:1: expected 'stageLabel' to show \"Stage 2\", it shows \"Stage 1\"");

    // No screenshot hook is set here, so the command itself fails with a message instead of being
    // skipped.
    ScriptDriver missing = Parse("screenshot out.png");
    Play(missing);
    EXPECT_EQ(missing.failure(), "s.txt:1: taking screenshots is not available in this build");
}

// A held key stays down while the script goes on, so two keys can be held at once; each is
// released when its own time is up, and `key` still holds the script until its release.
TEST_F(ScriptRunTest, HeldKeysOverlapAndReleaseOnTheirOwn) {
    std::vector<std::string> events;
    hooks_.pressKey = [&](const std::string& key, bool down) {
        // Times are noted in tenths of a second, that is, in frames. Adding 0.5 before the cast
        // rounds to the nearest, so a sum slightly below 0.3 still reads as 3.
        events.push_back(key + (down ? " down at " : " up at ") + std::to_string(int(runtime_.time().unscaledTime * 10 + 0.5)));
        return std::string();
    };
    ScriptDriver s = Parse("hold Up 0.3\nkey Left 0.5\nwait 0.2");
    Play(s);
    // Both keys go down before the first step, since hold does not block the script. Up is
    // released after 3 frames while key is still waiting for Left, which follows at 5.
    EXPECT_EQ(events, (std::vector<std::string>{"Up down at 0", "Left down at 0", "Up up at 3", "Left up at 5"}));
}

TEST_F(ScriptRunTest, DumpsGoToTheirFile) {
    std::vector<std::string> files;
    hooks_.dump = [&](const std::string& file) {
        files.push_back(file);
        return file == "bad.json" ? std::string("the state dump 'bad.json' could not be written") : std::string();
    };
    ScriptDriver s = Parse("dump a.json\nwait 0.1\ndump bad.json\ndump never.json");
    Play(s);
    EXPECT_EQ(files, (std::vector<std::string>{"a.json", "bad.json"}));
    EXPECT_EQ(s.failure(), "s.txt:3: the state dump 'bad.json' could not be written");
}

TEST_F(ScriptRunTest, ListObjectsPrintsTheListingWhereTheScriptStands) {
    int listed = 0;
    hooks_.listObjects = [&listed](std::string& listing) {
        listing = "playButton  (Main Menu: Canvas/playButton)\n";
        ++listed;
        return std::string();
    };
    ScriptDriver s = Parse("wait 0.2\nlist-objects\nquit");
    testing::internal::CaptureStdout();
    // The two frames come from the wait of 0.2. The listing must reach standard output exactly as
    // the hook wrote it, with nothing added.
    EXPECT_EQ(Play(s), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "playButton  (Main Menu: Canvas/playButton)\n");
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(s.failure().empty());
}

}  // namespace
}  // namespace app

// The development frame-rate display and screenshot key.
#include <gtest/gtest.h>

#include <regex>

#include "app/screenshot_capture.h"
#include "game/services/cheats/fps_counter.h"

namespace {

// A frame time of 0.021 is 47.6 frames a second and shows as 48; a frame time of 0 gives 0 instead
// of a division by zero.
TEST(DevToolsTest, TheFrameRateIsTheSmoothedFrameTimeRoundedUp) {
    struct Case {
        float frameTime;
        int fps;
    };
    for (Case c : {Case{1.0f / 60, 60}, Case{1.0f / 120, 120}, Case{0.021f, 48}, Case{0.5f, 2}, Case{0, 0}})
        EXPECT_EQ(FPSCounter::RoundedUp(c.frameTime), c.fps) << c.frameTime;
}

// The folder is a sibling of the data directory, with or without a trailing slash. Only the name's
// shape is matched, so the time zone does not matter.
TEST(DevToolsTest, ScreenshotsGoBesideTheDataDirectoryNamedByTheirTime) {
    const std::regex name(R"(screenshot_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png)");
    for (const char* data : {"/home/p/.local/share/halcyon", "/home/p/.local/share/halcyon/"}) {
        std::string path = app::ScreenshotPath(data, 1766600000);
        const std::string folder = "/home/p/.local/share/Screenshots/";
        ASSERT_EQ(path.rfind(folder, 0), 0u) << path;
        EXPECT_TRUE(std::regex_match(path.substr(folder.size()), name)) << path;
    }
}

}  // namespace

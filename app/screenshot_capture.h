#pragma once
// The development screenshot key: while the left Control key is held, C saves the frame as
// "screenshot_YYYY-MM-DD_HH-MM-SS.png" (local time) in the folder "Screenshots" beside the data
// directory, made when missing, and logs where it went. Only runs started with --dev have it.

#include <ctime>
#include <string>

namespace engine {
class RenderSystem;
}

namespace app {

// Where a screenshot taken at that moment goes for that data directory.
std::string ScreenshotPath(const std::string& dataDirectory, std::time_t when);
// Call once a frame, after it is drawn.
void ScreenshotCaptureAfterFrame(engine::RenderSystem& render);

}  // namespace app

/*
 * Checks the key chord after a frame, builds a timestamped path and writes the picture there,
 * logging either outcome.
 */
#include "app/screenshot_capture.h"

#include <filesystem>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace app {

std::string ScreenshotPath(const std::string& dataDirectory, std::time_t when) {
    char name[64];
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(name, sizeof name, "screenshot_%Y-%m-%d_%H-%M-%S.png", &local);
    std::filesystem::path data = std::filesystem::path(dataDirectory).lexically_normal();
    // Without this step "run/data/" would yield "run/data/Screenshots" instead of
    // "run/Screenshots".
    if (!data.has_filename()) data = data.parent_path();  // "dir/" names the same folder as "dir"
    return (data.parent_path() / "Screenshots" / name).string();
}

void ScreenshotCaptureAfterFrame(engine::RenderSystem& render) {
    // C must go down in this frame while Control is held, so keeping both down takes one picture.
    if (!engine::Input::GetKey(engine::KeyCode::LeftControl) || !engine::Input::GetKeyDown(engine::KeyCode::C)) return;
    std::string path = ScreenshotPath(engine::Application::persistentDataPath(), std::time(nullptr));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // A failed directory skips the write, and only that failure has a message to add.
    if (error || !render.SaveScreenshotPng(path)) {
        engine::Log::Error("The screenshot could not be saved to " + path + (error ? ": " + error.message() : ""));
        return;
    }
    engine::Log::Info("📸 Screenshot saved to: " + path);
}

}  // namespace app

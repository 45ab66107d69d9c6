#pragma once
// RenderSystem: draws every frame of one Runtime, in its Render hook (after LateUpdate).
//
// Each frame: renderers advance their effects (particles, trails) by the frame's game time;
// every enabled camera, by ascending depth, makes a pass of the renderers of its culling mask
// that overlap its view (those set isVisible) and of the DrawSources; the overlay pass follows
// with the DrawSources alone; the sorted list goes to the backend (render_backend.h).
//
// Headless, the frame is rasterised in software at the configured size when it is read
// (lastFrame, screenshots), so frames nobody looks at cost only their draw list. With a window, the
// system opens it and draws with OpenGL, or, when no GL context can be had, with the software
// rasteriser shown through an SDL texture. SDL's video subsystem must be up for a window.
//
//   engine::RenderSystem render(runtime, {.headless = true, .width = 540, .height = 960});
//   runtime.Step(1.0 / 60);
//   render.SaveScreenshotPng("frame.png");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"

struct SDL_Window;

namespace engine {

class RenderBackend;
class Camera;

struct RenderConfig {
    bool headless = true;             // = true  off-screen software frames; false opens a window
    int width = 540;                  // = 540  pixels (a window's initial size, in points)
    int height = 960;                 // = 960  portrait, as on a phone
    std::string title = "Halcyon";    // = "Halcyon"  window title
    bool vsync = true;                // = true  windows wait for the display
    bool useOpenGL = true;            // = true  false shows the software rasteriser in the window
    int softwareThreads = 0;          // = 0  software bands: one per core, at most 8
};

struct RenderStats {
    size_t items = 0;    // draw-list items of the last frame
    size_t quads = 0;
    size_t batches = 0;  // backend draw calls (software: items drawn)
};

class RenderSystem final : public Subsystem {
public:
    // Joins the runtime's frame; a window that cannot be opened at all leaves the system
    // headless (logged) so the game still runs.
    RenderSystem(Runtime& runtime, RenderConfig config = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the current runtime, if any.
    static RenderSystem* current();

    void Render() override;

    bool isHeadless() const { return window_ == nullptr; }
    // "software", "opengl" or "software-window".
    const char* backendName() const;
    SDL_Window* window() const { return window_; }

    // The last rendered frame in straight alpha (read back from the window on demand).
    const Image& lastFrame();
    // Writes the last rendered frame; false (logged) if nothing was rendered or on I/O errors.
    bool SaveScreenshotPng(const std::string& path);
    // Saves at the end of the next rendered frame (what game code asks for).
    void RequestScreenshot(std::string path);

    const DrawList& drawList() const { return list_; }
    const RenderStats& stats() const { return stats_; }

private:
    void BuildFrame(int width, int height);
    void ApplyFullScreen();

    Runtime& runtime_;
    RenderConfig config_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    std::vector<Camera*> cameras_;
    Image frame_;
    bool frameRead_ = false;
    bool rendered_ = false;
    bool windowFullScreen_ = false;
    std::vector<std::string> pendingScreenshots_;
    RenderStats stats_;
    RenderSystem* previous_ = nullptr;
};

// Game-facing shortcut: the current render system saves a PNG at the end of the next frame.
namespace ScreenCapture {
// False (logged) when there is no render system.
bool CaptureScreenshot(const std::string& path);
}  // namespace ScreenCapture

}  // namespace engine

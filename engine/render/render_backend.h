#pragma once
// The render system's backends (internal to engine/render): each presents a sorted DrawList.
//   software  headless: rasterises into an Image, nothing shown
//   opengl    a window with an OpenGL 3.3 core (or GLES 3) context: one shader, batches of
//             consecutive items that share texture, blend mode and clip
//   software in a window: the software rasteriser's frame shown through an SDL texture, for
//             machines without a GL driver

#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

struct SDL_Window;

namespace engine {

struct RenderConfig;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // The drawable size in pixels now (a window may have been resized).
    virtual void GetTargetSize(int& width, int& height) = 0;
    virtual void Present(const DrawList& list) = 0;
    // The last presented frame in straight alpha.
    virtual void ReadFrame(Image& out) = 0;
    // Draw calls of the last frame.
    virtual size_t batchCount() const = 0;
    virtual SDL_Window* window() const { return nullptr; }
};

std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height, int threads);
// Null (logged) if no GL context can be made in the window; the window stays with the caller.
std::unique_ptr<RenderBackend> CreateOpenGLBackend(SDL_Window* window, bool vsync);
// Null (logged) if SDL cannot make a renderer for the window.
std::unique_ptr<RenderBackend> CreateSoftwareWindowBackend(SDL_Window* window, bool vsync, int threads);

}  // namespace engine

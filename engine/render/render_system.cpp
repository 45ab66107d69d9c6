/*
 * Turns cameras, renderers and draw sources into one sorted draw list per frame and hands it to a
 * backend picked once, in the constructor. Render asks the backend for its size, publishes it
 * through Screen, builds the list, presents it and only then serves queued screenshots. Pixels are
 * read back lazily: rendered_ says that a frame exists, frameRead_ that frame_ already holds it. A
 * file-level pointer names the current system, and each system remembers the one it displaced.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

RenderSystem* g_current = nullptr;

SDL_Window* OpenWindow(const RenderConfig& c, bool openGL) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (openGL ? SDL_WINDOW_OPENGL : 0);
    return SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height, flags);
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, RenderConfig config) : runtime_(runtime), config_(std::move(config)) {
    if (!config_.headless) {
        if (config_.useOpenGL && (window_ = OpenWindow(config_, true))) {
            backend_ = CreateOpenGLBackend(window_, config_.vsync);
            if (!backend_) {
                // SDL fixes a window's OpenGL flag at creation, so the software fallback starts
                // again with a fresh window.
                SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        }
        if (!backend_ && (window_ = OpenWindow(config_, false))) {
            backend_ = CreateSoftwareWindowBackend(window_, config_.vsync, config_.softwareThreads);
            if (!backend_) {
                SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        }
        if (!backend_) Log::Error(std::string("Couldn't open a window to draw in (") + SDL_GetError() +
                                  "); drawing off screen");
    }
    // Reached both when headless was asked for and when no window backend came up; window_ is null
    // in either case, which is what isHeadless tests.
    if (!backend_) backend_ = CreateHeadlessBackend(config_.width, config_.height, config_.softwareThreads);
    Log::Info(std::string("Renderer: ") + backend_->name());
    runtime_.AddSubsystem(this);
    previous_ = g_current;
    g_current = this;
}

RenderSystem::~RenderSystem() {
    runtime_.RemoveSubsystem(this);
    // Systems nest like a stack, so they must be destroyed in the reverse order of their creation
    // for this to restore the right one.
    g_current = previous_;
    // The backend draws into the window, so it has to go first.
    backend_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

RenderSystem* RenderSystem::current() { return g_current; }

const char* RenderSystem::backendName() const { return backend_->name(); }

// Asked for by the game through Screen::SetFullScreen; the window follows at the next frame.
void RenderSystem::ApplyFullScreen() {
    if (!window_ || windowFullScreen_ == Screen::fullScreen()) return;
    // Recorded before the attempt, so a switch that fails is logged once and not retried every
    // frame.
    windowFullScreen_ = Screen::fullScreen();
    if (SDL_SetWindowFullscreen(window_, windowFullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Couldn't switch the window ") + (windowFullScreen_ ? "to" : "from") +
                     " full screen: " + SDL_GetError());
}

void RenderSystem::Render() {
    ApplyFullScreen();
    int width = 0, height = 0;
    backend_->GetTargetSize(width, height);
    // Queued screenshots survive this return and wait for the next frame that has a size.
    if (width <= 0 || height <= 0) return;  // a minimised window shows nothing
    Screen::SetSize(width, height);
    BuildFrame(width, height);
    backend_->Present(list_);
    stats_ = {list_.items().size(), list_.quadCount(), backend_->batchCount()};
    rendered_ = true;
    // Must come before the screenshots: they go through lastFrame, which would otherwise hand out
    // the previous frame's pixels.
    frameRead_ = false;
    for (const std::string& path : pendingScreenshots_) SaveScreenshotPng(path);
    pendingScreenshots_.clear();
}

void RenderSystem::BuildFrame(int width, int height) {
    const std::vector<Renderer*>& renderers = detail::LiveRenderers();
    // Effects may enable or disable renderers; index walk keeps that safe.
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->PrepareFrame();
    // Cleared once for all cameras, since the loop below only ever sets visible_: one camera that
    // draws the renderer is enough.
    for (Renderer* r : renderers) r->visible_ = false, r->judged_ = true;

    list_.Reset(width, height);
    Camera::GetAllCameras(cameras_);
    for (Camera* camera : cameras_) {
        PixelRect viewport = camera->pixelRect();
        list_.BeginPass({viewport, camera->clearFlags() == CameraClearFlags::SolidColor, camera->backgroundColor()});
        DrawContext context(list_, camera, camera->worldToScreen(), viewport.Intersect({0, 0, width, height}));
        Rect view = camera->viewRect();
        uint32_t mask = camera->cullingMask();
        for (Renderer* r : renderers) {
            // The mask holds one bit per layer: layer 3 is drawn only if bit value 8 is set.
            if (!(mask & (1u << r->gameObject().layer()))) continue;
            Rect b = r->bounds();
            // Edges count as inside, so a sprite just touching the view is still drawn.
            if (b.x > view.xMax() || b.xMax() < view.x || b.y > view.yMax() || b.yMax() < view.y) continue;
            // Only a box without extent in both directions is skipped; a level line of height 0
            // still draws.
            if (b.width <= 0 && b.height <= 0) continue;
            r->Draw(context);
            r->visible_ = true;
        }
        DrawSources::DrawAll(context);
    }
    // Without a camera nothing of the world shows; the overlay still does, over black.
    list_.BeginPass({{0, 0, width, height}, cameras_.empty(), Color::black()});
    DrawContext overlay(list_, nullptr, Affine2D{}, {0, 0, width, height});
    DrawSources::DrawAll(overlay);
    // The software rasteriser walks the items once, pass by pass, and relies on them standing in
    // pass order.
    list_.Sort();
}

// Reads back at most once per rendered frame. The reference is to a member that the next read-back
// overwrites, and before the first frame it is a default Image.
const Image& RenderSystem::lastFrame() {
    if (rendered_ && !frameRead_) {
        backend_->ReadFrame(frame_);
        frameRead_ = true;
    }
    return frame_;
}

bool RenderSystem::SaveScreenshotPng(const std::string& path) {
    if (!rendered_) {
        Log::Error("Couldn't save the screenshot '" + path + "': no frame has been rendered yet");
        return false;
    }
    if (!lastFrame().SavePng(path)) return false;
    Log::Info("Screenshot saved to " + path);
    return true;
}

void RenderSystem::RequestScreenshot(std::string path) { pendingScreenshots_.push_back(std::move(path)); }

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    RenderSystem* r = RenderSystem::current();
    if (!r) {
        Log::Error("Couldn't take the screenshot '" + path + "': nothing is being rendered");
        return false;
    }
    r->RequestScreenshot(path);
    return true;
}

}  // namespace engine

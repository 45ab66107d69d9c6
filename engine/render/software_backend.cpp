// The software backends: headless (the frame stays in memory) and windowed (the frame is
// copied into a streaming SDL texture and shown).

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"
#include "engine/render/software_rasterizer.h"

namespace engine {
namespace {

class HeadlessBackend : public RenderBackend {
public:
    // A floor of 1 pixel, because Render skips a frame whose size is not positive.
    HeadlessBackend(int width, int height, int threads)
        : width_(std::max(1, width)), height_(std::max(1, height)), rasterizer_({.threads = threads}) {}
    const char* name() const override { return "software"; }
    void GetTargetSize(int& width, int& height) override { width = width_, height = height_; }
    // Nobody sees a headless frame until it is read, so it is rasterised then: a headless run
    // pays for the pixels of its screenshots only. The list stays the render system's latest
    // until its next frame, which presents again.
    void Present(const DrawList& list) override {
        // Only the address is kept, so the list must still exist, unchanged, when ReadFrame is
        // called.
        pending_ = &list;
        batches_ = list.items().size();
    }
    // frame_ stays premultiplied and only the copy is converted, so a second read of the same
    // frame gives the same pixels instead of dividing by alpha twice.
    void ReadFrame(Image& out) override {
        if (pending_) Rasterize(*pending_);
        out = frame_;
        Unpremultiply(out);
    }
    size_t batchCount() const override { return batches_; }

protected:
    void Rasterize(const DrawList& list) {
        rasterizer_.Draw(list, frame_);
        batches_ = list.items().size();
        // Marks the frame as drawn, so further reads copy it without rasterising again.
        pending_ = nullptr;
    }

    int width_, height_;
    SoftwareRasterizer rasterizer_;
    Image frame_;
    size_t batches_ = 0;
    const DrawList* pending_ = nullptr;
};

class SoftwareWindowBackend final : public HeadlessBackend {
public:
    // The 1 by 1 size is a filler: GetTargetSize is overridden to ask the SDL renderer, whose
    // output follows the window.
    SoftwareWindowBackend(SDL_Window* window, SDL_Renderer* renderer, int threads)
        : HeadlessBackend(1, 1, threads), window_(window), renderer_(renderer) {}
    ~SoftwareWindowBackend() override {
        // The texture belongs to the renderer and has to go first; the window is left to its
        // owner.
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }
    const char* name() const override { return "software-window"; }
    SDL_Window* window() const override { return window_; }
    void GetTargetSize(int& width, int& height) override { SDL_GetRendererOutputSize(renderer_, &width, &height); }

    // Rasterises at once, unlike the headless base, since the frame is shown now; this also clears
    // pending_, so ReadFrame just copies.
    void Present(const DrawList& list) override {
        Rasterize(list);
        // The texture is remade when the frame's size changes. After a failed creation texture_ is
        // null, so the next Present tries again.
        if (!texture_ || textureWidth_ != frame_.width() || textureHeight_ != frame_.height()) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         frame_.width(), frame_.height());
            textureWidth_ = frame_.width(), textureHeight_ = frame_.height();
            if (!texture_) {
                Log::Error(std::string("Couldn't make the window's frame texture: ") + SDL_GetError());
                return;
            }
        }
        // The pitch is in bytes: 4 per pixel, so a row of 540 pixels takes 2160.
        SDL_UpdateTexture(texture_, nullptr, frame_.pixels().data(), frame_.width() * 4);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height, int threads) {
    return std::make_unique<HeadlessBackend>(width, height, threads);
}

std::unique_ptr<RenderBackend> CreateSoftwareWindowBackend(SDL_Window* window, bool vsync, int threads) {
    // -1 lets SDL pick the first driver that supports the flags. The backend takes over the
    // renderer and destroys it.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        Log::Error(std::string("Couldn't make an SDL renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SoftwareWindowBackend>(window, renderer, threads);
}

}  // namespace engine

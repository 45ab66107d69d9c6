#pragma once
// Textures: RGBA images the renderer draws from, held by generation-checked handles.
//
// The store is process-wide (main thread) and keeps the pixels on the CPU, premultiplied by
// alpha, so that the software rasteriser samples them directly and the window backend uploads
// them (again after every Update) on first use. Callers hand in straight, non-premultiplied
// RGBA8 rows, top row first, the layout SDL_ttf and PNG decoders produce. A destroyed or empty
// handle samples as transparent; an empty handle in a draw call means "solid colour".

#include <cstdint>
#include <vector>

namespace engine {

struct TextureHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TextureHandle&) const = default;
};

enum class TextureFilter : uint8_t { Linear, Nearest };

// What the backends read: premultiplied RGBA8, rows top first, and a version that moves on
// with every change so uploaded copies know when they are stale.
struct TextureImage {
    int width = 0;
    int height = 0;
    TextureFilter filter = TextureFilter::Linear;
    uint32_t version = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, premultiplied
};

// Straight RGBA8 texels to premultiplied ones, in place, as the store keeps them: for pictures
// prepared off the main thread and handed over with Textures::Adopt.
void PremultiplyAlpha(std::vector<uint8_t>& rgba);

namespace Textures {
// Empty handle (logged) when the size is not positive or the pixels are missing.
TextureHandle Create(int width, int height, const uint8_t* straightRgba, TextureFilter filter = TextureFilter::Linear);
// Takes texels already premultiplied, without a copy. Empty handle (logged) for a bad size or
// when there are not width * height * 4 bytes.
TextureHandle Adopt(int width, int height, std::vector<uint8_t>&& premultipliedRgba,
                    TextureFilter filter = TextureFilter::Linear);
// Replaces the contents; the size may change. False (logged) for a dead handle or bad size.
bool Update(TextureHandle texture, int width, int height, const uint8_t* straightRgba);
void Destroy(TextureHandle texture);
bool IsAlive(TextureHandle texture);
// Null for a dead or empty handle; valid for the duration of a call only.
const TextureImage* Get(TextureHandle texture);
// Largest index ever handed out plus one, for backends that mirror the store.
uint32_t capacity();
}  // namespace Textures

}  // namespace engine

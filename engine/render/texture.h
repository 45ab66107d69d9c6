#pragma once
// Textures: RGBA images the renderer draws from, held by generation-checked handles.
//
// The store is process-wide (main thread) and keeps the pixels on the CPU, premultiplied by
// alpha, so that the software rasteriser samples them directly and the window backend uploads
// them (again after every Update) on first use. Callers hand in straight, non-premultiplied
// RGBA8 rows, top row first, the layout SDL_ttf and PNG decoders produce. A destroyed or empty
// handle samples as transparent; an empty handle in a draw call means "solid colour".

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct TextureHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TextureHandle&) const = default;
};

enum class TextureFilter : uint8_t { Linear, Nearest };

// A texture's texels: bytes of its own, or a read-only view of bytes that `keeper` holds (a
// mapped file) for as long as the texels live, so that a large page costs no copy.
class Texels {
public:
    Texels() = default;
    Texels(std::vector<uint8_t>&& owned) : owned_(std::move(owned)) {}  // implicit: what Adopt always took
    Texels(std::shared_ptr<const void> keeper, std::span<const uint8_t> view) : keeper_(std::move(keeper)), view_(view) {}

    const uint8_t* data() const { return keeper_ ? view_.data() : owned_.data(); }
    size_t size() const { return keeper_ ? view_.size() : owned_.size(); }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size(); }
    const uint8_t& operator[](size_t i) const { return data()[i]; }
    const uint8_t& at(size_t i) const;  // throws std::out_of_range past the end
    bool operator==(const std::vector<uint8_t>& bytes) const { return std::equal(begin(), end(), bytes.begin(), bytes.end()); }

    // Bytes of their own to write new texels into, keeping their buffer (a view is let go, not
    // copied: every texel is written anew).
    std::vector<uint8_t>& Replace();

private:
    std::vector<uint8_t> owned_;
    std::shared_ptr<const void> keeper_;  // empty for texels of their own
    std::span<const uint8_t> view_;
};

// What the backends read: premultiplied RGBA8, rows top first, and a version that moves on
// with every change so uploaded copies know when they are stale.
struct TextureImage {
    int width = 0;
    int height = 0;
    TextureFilter filter = TextureFilter::Linear;
    uint32_t version = 0;
    Texels pixels;  // width * height * 4, premultiplied
};

// Straight RGBA8 texels to premultiplied ones, in place, as the store keeps them: for pictures
// prepared off the main thread and handed over with Textures::Adopt.
void PremultiplyAlpha(std::vector<uint8_t>& rgba);

namespace Textures {
// Empty handle (logged) when the size is not positive or the pixels are missing.
TextureHandle Create(int width, int height, const uint8_t* straightRgba, TextureFilter filter = TextureFilter::Linear);
// Takes texels already premultiplied, without a copy (a view stays a view). Empty handle
// (logged) for a bad size or when there are not width * height * 4 bytes.
TextureHandle Adopt(int width, int height, Texels&& premultipliedRgba, TextureFilter filter = TextureFilter::Linear);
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

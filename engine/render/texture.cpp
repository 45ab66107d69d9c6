#include "engine/render/texture.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Slot {
    TextureImage image;
    uint32_t generation = 1;
    bool alive = false;
};

std::vector<Slot> g_slots;
std::vector<uint32_t> g_free;

// Premultiplying once here keeps filtering free of dark fringes around transparent texels.
// Most texels of a sprite page are clear or opaque, which need no arithmetic (dst starts zeroed).
void Premultiply(const uint8_t* src, size_t pixelCount, std::vector<uint8_t>& dst) {
    dst.assign(pixelCount * 4, 0);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* s = src + i * 4;
        uint8_t* d = dst.data() + i * 4;
        uint32_t a = s[3];
        if (a == 0) continue;
        if (a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * a + 127) / 255);
        d[3] = uint8_t(a);
    }
}

bool ValidSize(int width, int height, const uint8_t* pixels, const char* what) {
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384 && pixels) return true;
    Log::Error(std::string(what) + ": a texture needs pixels and a size of 1 to 16384 per side, got " +
               std::to_string(width) + "x" + std::to_string(height));
    return false;
}

Slot* Resolve(TextureHandle t) {
    if (t.index >= g_slots.size()) return nullptr;
    Slot& s = g_slots[t.index];
    return s.alive && s.generation == t.generation ? &s : nullptr;
}

}  // namespace

TextureHandle Textures::Create(int width, int height, const uint8_t* straightRgba, TextureFilter filter) {
    if (!ValidSize(width, height, straightRgba, "Textures::Create")) return {};
    uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = uint32_t(g_slots.size());
        g_slots.emplace_back();
    }
    Slot& s = g_slots[index];
    s.alive = true;
    s.image.width = width;
    s.image.height = height;
    s.image.filter = filter;
    ++s.image.version;
    Premultiply(straightRgba, size_t(width) * size_t(height), s.image.pixels);
    return {index, s.generation};
}

bool Textures::Update(TextureHandle texture, int width, int height, const uint8_t* straightRgba) {
    Slot* s = Resolve(texture);
    if (!s) {
        Log::Error("Textures::Update: the texture no longer exists");
        return false;
    }
    if (!ValidSize(width, height, straightRgba, "Textures::Update")) return false;
    s->image.width = width;
    s->image.height = height;
    ++s->image.version;
    Premultiply(straightRgba, size_t(width) * size_t(height), s->image.pixels);
    return true;
}

void Textures::Destroy(TextureHandle texture) {
    Slot* s = Resolve(texture);
    if (!s) return;
    s->alive = false;
    s->image.pixels = {};
    ++s->image.version;
    if (++s->generation == 0) s->generation = 1;
    g_free.push_back(texture.index);
}

bool Textures::IsAlive(TextureHandle texture) { return Resolve(texture) != nullptr; }

const TextureImage* Textures::Get(TextureHandle texture) {
    Slot* s = Resolve(texture);
    return s ? &s->image : nullptr;
}

uint32_t Textures::capacity() { return uint32_t(g_slots.size()); }

}  // namespace engine

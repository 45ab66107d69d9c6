/*
 * Keeps a process-wide table of textures and hands out handles made of a slot index and a
 * generation. Create premultiplies a copy of straight pixels and passes it to Adopt, which fills a
 * recycled or appended slot; Update rewrites a live slot in place. Handles coming back in go
 * through Resolve, which turns away those whose slot has since been destroyed or reused.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Generations start at 1 and skip 0, so a default handle, whose generation is 0, matches no slot.
struct Slot {
    TextureImage image;
    uint32_t generation = 1;
    bool alive = false;
};

// Never destroyed: at exit the system takes the pages' texels back at once, where freeing them one
// by one costs the start-to-quit of a short run several milliseconds.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>;
    return *slots;
}
// Indices of destroyed slots, the latest on top; NewSlot takes from here before it grows the
// table.
std::vector<uint32_t> g_free;

bool ValidSize(int width, int height, const uint8_t* pixels, const char* what) {
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384 && pixels) return true;
    Log::Error(std::string(what) + ": a texture needs pixels and a size of 1 to 16384 per side, got " +
               std::to_string(width) + "x" + std::to_string(height));
    return false;
}

// The pointer goes stale once NewSlot appends, since the vector may move its slots.
Slot* Resolve(TextureHandle t) {
    if (t.index >= Slots().size()) return nullptr;
    Slot& s = Slots()[t.index];
    return s.alive && s.generation == t.generation ? &s : nullptr;
}

Slot& NewSlot(int width, int height, TextureFilter filter) {
    uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = uint32_t(Slots().size());
        Slots().emplace_back();
    }
    Slot& s = Slots()[index];
    s.alive = true;
    s.image.width = width;
    s.image.height = height;
    s.image.filter = filter;
    // The count carries on from the slot's previous texture instead of restarting, so a copy kept
    // by index still sees a change after reuse.
    ++s.image.version;
    return s;
}

// The index comes from pointer distance, so the slot must be an element of the table, not a copy.
TextureHandle HandleOf(const Slot& s) { return {uint32_t(&s - Slots().data()), s.generation}; }

}  // namespace

// Premultiplying once keeps filtering free of dark fringes around transparent texels. Most
// texels of a sprite page are clear or opaque: opaque ones stay as they are, clear ones only
// lose their colour.
void PremultiplyAlpha(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        uint8_t* p = rgba.data() + i;
        const uint32_t a = p[3];
        if (a == 255) continue;
        if (a == 0) {
            std::memset(p, 0, 4);
            continue;
        }
        // Adding 127 rounds to the nearest value: colour 100 at alpha 10 gives 1127 / 255 = 4,
        // where plain division would give 3.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * a + 127) / 255);
    }
}

TextureHandle Textures::Create(int width, int height, const uint8_t* straightRgba, TextureFilter filter) {
    if (!ValidSize(width, height, straightRgba, "Textures::Create")) return {};
    std::vector<uint8_t> pixels(straightRgba, straightRgba + size_t(width) * size_t(height) * 4);
    PremultiplyAlpha(pixels);
    return Adopt(width, height, std::move(pixels), filter);
}

const uint8_t& Texels::at(size_t i) const {
    if (i >= size()) throw std::out_of_range("Texels::at: " + std::to_string(i) + " is past " + std::to_string(size()));
    return data()[i];
}

std::vector<uint8_t>& Texels::Replace() {
    // With the keeper gone, data() and size() switch from the view to the owned bytes.
    keeper_.reset();
    view_ = {};
    return owned_;
}

TextureHandle Textures::Adopt(int width, int height, Texels&& premultipliedRgba, TextureFilter filter) {
    if (!ValidSize(width, height, premultipliedRgba.data(), "Textures::Adopt")) return {};
    if (premultipliedRgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("Textures::Adopt: " + std::to_string(premultipliedRgba.size()) + " bytes are not " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA texels");
        return {};
    }
    // A slot is taken only after both checks pass, so a refused call uses up no index.
    Slot& s = NewSlot(width, height, filter);
    s.image.pixels = std::move(premultipliedRgba);
    return HandleOf(s);
}

bool Textures::Update(TextureHandle texture, int width, int height, const uint8_t* straightRgba) {
    Slot* s = Resolve(texture);
    if (!s) {
        Log::Error("Textures::Update: the texture no longer exists");
        return false;
    }
    // Checked before anything is written, so a refused update leaves the old picture whole.
    if (!ValidSize(width, height, straightRgba, "Textures::Update")) return false;
    s->image.width = width;
    s->image.height = height;
    ++s->image.version;
    std::vector<uint8_t>& pixels = s->image.pixels.Replace();
    pixels.assign(straightRgba, straightRgba + size_t(width) * size_t(height) * 4);
    PremultiplyAlpha(pixels);
    return true;
}

void Textures::Destroy(TextureHandle texture) {
    Slot* s = Resolve(texture);
    if (!s) return;
    s->alive = false;
    s->image.pixels = {};
    ++s->image.version;
    // Outdates every handle to this slot before its index is offered again; a wrap from 4294967295
    // lands on 1, not 0.
    if (++s->generation == 0) s->generation = 1;
    g_free.push_back(texture.index);
}

bool Textures::IsAlive(TextureHandle texture) { return Resolve(texture) != nullptr; }

const TextureImage* Textures::Get(TextureHandle texture) {
    Slot* s = Resolve(texture);
    return s ? &s->image : nullptr;
}

// Destroyed slots stay in the table, so this never shrinks and counts dead ones too.
uint32_t Textures::capacity() { return uint32_t(Slots().size()); }

}  // namespace engine
